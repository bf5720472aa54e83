#include "platform/render/font.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "platform/log/log.h"

namespace platform::render {
namespace {

constexpr int kPadding = 3;  // keeps neighbours apart in the smaller mip levels
// Outlines drawn as they are: hinting would run the font's own programs
// and bend the shapes away from what the game has always shown.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

std::string CodePoint(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

struct Font::Library {
  FT_Library library = nullptr;
  Library() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Library() {
    if (library) FT_Done_FreeType(library);
  }
};

struct Font::Face {
  std::string name;            // the file, for log lines
  FT_Face face = nullptr;
  float unitsToEm = 0;
  bool warned = false;         // about a glyph it could not draw
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

const std::shared_ptr<Font>& Font::Default() {
  static const std::shared_ptr<Font> font = [] {
    std::vector<FontFile> files;
    {
      const FontFinder finder;
      for (const auto& [family, language] : {std::pair{"DejaVu Sans", ""}, std::pair{"WenQuanYi Micro Hei", "zh-cn"}})
        if (auto file = finder.Find(family, language); file && std::find(files.begin(), files.end(), *file) == files.end())
          files.push_back(*file);
    }
    auto f = std::make_shared<Font>(files);
    if (!f->Valid()) log::Error("no font could be loaded; text will not be drawn");
    return f;
  }();
  return font;
}

Font::Font(const std::vector<FontFile>& files) : library_(std::make_unique<Library>()) {
  if (!library_->library) return;
  for (const FontFile& file : files) {
    auto face = std::make_unique<Face>();
    face->name = file.path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file.path, ec) || std::filesystem::file_size(file.path, ec) == 0 || ec) {
      log::Warning("font " + face->name + " not found");
      continue;
    }
    // FreeType maps the file: only the tables and glyphs used become
    // resident, where a copy would hold the whole face (megabytes for the
    // CJK one) in the heap.
    if (FT_New_Face(library_->library, face->name.c_str(), file.index, &face->face) != 0 ||
        !FT_IS_SCALABLE(face->face) || FT_Set_Pixel_Sizes(face->face, 0, kBakePixels) != 0) {
      log::Warning("font " + face->name + " cannot be read; the next face is used");
      continue;
    }
    face->unitsToEm = 1.0f / face->face->units_per_EM;
    faces_.push_back(std::move(face));
  }
  if (!faces_.empty()) {
    const Face& f = *faces_[0];
    ascent_ = f.face->ascender * f.unitsToEm;
    lineHeight_ = f.face->height * f.unitsToEm;
  }
}

Font::~Font() = default;

bool Font::Pack(int w, int h, int& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  if (pages_.empty() || shelfX_ + w > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + h > kPageSize) {
    auto t = std::make_shared<Texture>(kPageSize, kPageSize);
    // White everywhere; coverage lives in alpha so the same shader tints it.
    auto data = t->MutableData();
    for (size_t i = 0; i < data.size(); i += 4) data[i] = data[i + 1] = data[i + 2] = 255;
    t->SetMipmaps(true);
    t->name = "Glyphs" + std::to_string(pages_.size());
    pages_.push_back(t);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  page = static_cast<int>(pages_.size()) - 1;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

bool Font::Bake(int faceIndex, uint32_t glyphIndex, Glyph& g) {
  Face& face = *faces_[faceIndex];
  FT_Face ft = face.face;
  FT_Fixed advance = 0;
  bool ok = FT_Get_Advance(ft, glyphIndex, kLoadFlags | FT_LOAD_NO_SCALE, &advance) == 0 &&
            FT_Load_Glyph(ft, glyphIndex, kLoadFlags) == 0 && ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  if (ok) {
    // No glyph of a sound face is near a page at 48 px; a broken one may
    // claim any size, and FreeType would make a bitmap of it.
    FT_BBox box;
    FT_Outline_Get_CBox(&ft->glyph->outline, &box);
    const FT_Pos maxSpan = static_cast<FT_Pos>(kPageSize - 2 * kPadding) * 64;
    ok = box.xMax - box.xMin <= maxSpan && box.yMax - box.yMin <= maxSpan;
  }
  if (ok && ft->glyph->outline.n_points > 0)
    ok = FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0 && ft->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
         ft->glyph->bitmap.pitch >= static_cast<int>(ft->glyph->bitmap.width);
  if (!ok) {
    if (!face.warned)
      log::Warning("font " + face.name + " cannot draw some of its glyphs; the next face draws them");
    face.warned = true;
    return false;
  }
  g = Glyph{};
  g.face = faceIndex;
  g.index = glyphIndex;
  g.advance = static_cast<float>(advance) * face.unitsToEm;
  if (ft->glyph->outline.n_points == 0) return true;  // a space

  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  int page, px, py;
  if (w > 0 && h > 0 && Pack(w + 2 * kPadding, h + 2 * kPadding, page, px, py)) {
    Texture& tex = *pages_[page];
    auto data = tex.MutableData();
    const int bx = px + kPadding, by = py + kPadding;
    // The bitmap's top row goes to the highest texture row (rows run bottom first).
    for (int r = 0; r < h; ++r) {
      const size_t row = static_cast<size_t>(by + (h - 1 - r)) * kPageSize;
      const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
      for (int c = 0; c < w; ++c) data[(row + bx + c) * 4 + 3] = src[c];
    }
    const int left = ft->glyph->bitmap_left, top = ft->glyph->bitmap_top;
    g.page = page;
    g.uvMin = {static_cast<float>(bx) / kPageSize, static_cast<float>(by) / kPageSize};
    g.uvMax = {static_cast<float>(bx + w) / kPageSize, static_cast<float>(by + h) / kPageSize};
    g.min = {static_cast<float>(left) / kBakePixels, static_cast<float>(top - h) / kBakePixels};
    g.max = {static_cast<float>(left + w) / kBakePixels, static_cast<float>(top) / kBakePixels};
  }
  return true;
}

const Glyph& Font::GetGlyph(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  Glyph g;
  bool found = false;
  for (size_t i = 0; i < faces_.size() && !found; ++i)
    if (const FT_UInt index = FT_Get_Char_Index(faces_[i]->face, cp))
      found = Bake(static_cast<int>(i), index, g);
  // Nothing has it: a "missing" box, the first face's that can draw one.
  for (size_t i = 0; i < faces_.size() && !found; ++i) found = Bake(static_cast<int>(i), 0, g);
  if (!found && !faces_.empty())
    log::Warning("no font face can draw " + CodePoint(cp) + "; it is left out");
  return glyphs_.emplace(cp, g).first->second;
}

float Font::Kerning(const Glyph& a, char32_t, const Glyph& b, char32_t) const {
  if (a.face != b.face || a.face >= static_cast<int>(faces_.size())) return 0;
  const Face& f = *faces_[a.face];
  FT_Vector kern{0, 0};
  if (!FT_HAS_KERNING(f.face) || FT_Get_Kerning(f.face, a.index, b.index, FT_KERNING_UNSCALED, &kern) != 0) return 0;
  return static_cast<float>(kern.x) * f.unitsToEm;
}

}  // namespace platform::render

#include "platform/render/font.h"

#include <cmath>
#include <cstring>

#include <stb_truetype.h>

#include "platform/files/file_io.h"
#include "platform/log/log.h"

namespace platform::render {
namespace {

constexpr int kPadding = 3;  // keeps neighbours apart in the smaller mip levels

}  // namespace

struct Font::Face {
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  float unitsToEm = 0;
};

const std::shared_ptr<Font>& Font::Default() {
  static const std::shared_ptr<Font> font = [] {
    auto f = std::make_shared<Font>(std::vector<std::filesystem::path>{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
    if (!f->Valid()) log::Error("ERROR: no font could be loaded; text will not be drawn");
    return f;
  }();
  return font;
}

Font::Font(const std::vector<std::filesystem::path>& paths) {
  for (const auto& path : paths) {
    auto bytes = ReadFile(path);
    if (!bytes || bytes->empty()) {
      log::Warning("WARNING: font " + path.string() + " not found");
      continue;
    }
    auto face = std::make_unique<Face>();
    face->data = std::move(*bytes);
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
      log::Warning("WARNING: font " + path.string() + " cannot be read");
      continue;
    }
    face->unitsToEm = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    faces_.push_back(std::move(face));
  }
  if (!faces_.empty()) {
    int a, d, g;
    stbtt_GetFontVMetrics(&faces_[0]->info, &a, &d, &g);
    const float s = faces_[0]->unitsToEm;
    ascent_ = a * s;
    descent_ = d * s;
    lineHeight_ = (a - d + g) * s;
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

const Glyph& Font::GetGlyph(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  Glyph g;
  if (faces_.empty()) return glyphs_.emplace(cp, g).first->second;

  int faceIndex = 0, glyphIndex = 0;
  for (size_t i = 0; i < faces_.size(); ++i) {
    glyphIndex = stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(cp));
    if (glyphIndex) {
      faceIndex = static_cast<int>(i);
      break;
    }
  }
  // Nothing has it: the first face's "missing" box.
  Face& face = *faces_[faceIndex];
  g.face = faceIndex;
  int advance, lsb;
  stbtt_GetGlyphHMetrics(&face.info, glyphIndex, &advance, &lsb);
  g.advance = advance * face.unitsToEm;

  const float scale = face.unitsToEm * kBakePixels;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&face.info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  int page, px, py;
  if (w > 0 && h > 0 && Pack(w + 2 * kPadding, h + 2 * kPadding, page, px, py)) {
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&face.info, bitmap.data(), w, h, w, scale, scale, glyphIndex);
    Texture& tex = *pages_[page];
    auto data = tex.MutableData();
    const int bx = px + kPadding, by = py + kPadding;
    // The bitmap's top row goes to the highest texture row (rows run bottom first).
    for (int r = 0; r < h; ++r) {
      const size_t row = static_cast<size_t>(by + (h - 1 - r)) * kPageSize;
      for (int c = 0; c < w; ++c) data[(row + bx + c) * 4 + 3] = bitmap[static_cast<size_t>(r) * w + c];
    }
    g.page = page;
    g.uvMin = {static_cast<float>(bx) / kPageSize, static_cast<float>(by) / kPageSize};
    g.uvMax = {static_cast<float>(bx + w) / kPageSize, static_cast<float>(by + h) / kPageSize};
    g.min = {static_cast<float>(x0) / kBakePixels, static_cast<float>(-y1) / kBakePixels};
    g.max = {static_cast<float>(x1) / kBakePixels, static_cast<float>(-y0) / kBakePixels};
  }
  return glyphs_.emplace(cp, g).first->second;
}

float Font::Kerning(const Glyph& a, char32_t ca, const Glyph& b, char32_t cb) const {
  if (a.face != b.face || faces_.empty()) return 0;
  const Face& f = *faces_[a.face];
  return stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(ca), static_cast<int>(cb)) * f.unitsToEm;
}

}  // namespace platform::render

#pragma once
// Glyphs for 3D text and the GUI: faces read with FreeType, which checks
// what it reads, so a damaged font file fails to load, or a glyph fails to
// draw, instead of crashing; each glyph is baked into an atlas page the
// first time it is asked for. The first face that has a code point and can
// draw it supplies it, so a Latin face followed by a CJK face covers
// Chinese strings too, and a face that breaks leaves its glyphs to the
// next. Metrics are in ems.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/font_finder.h"
#include "platform/render/texture.h"

namespace platform::render {

struct Glyph {
  int page = -1;          // -1: nothing to draw (a space)
  glm::vec2 uvMin{0}, uvMax{0};
  glm::vec2 min{0}, max{0};  // quad from the pen position on the baseline, y up, ems
  float advance = 0;         // ems
  int face = 0;
  uint32_t index = 0;        // in that face
};

class Font {
 public:
  static constexpr int kBakePixels = 48;  // pixels per em in the atlas
  // A page holds the game's Latin texts at 48 px; more pages come as
  // needed. Each is RGBA and mipmapped, so a big first page costs memory
  // in every run.
  static constexpr int kPageSize = 512;

  // The game's font: DejaVu Sans, then WenQuanYi Micro Hei for CJK, as
  // fontconfig finds them. Made on first use; logs one "ERROR: " line and
  // draws nothing if no face loads.
  static const std::shared_ptr<Font>& Default();
  // Faces in fallback order. Faces that do not load are skipped with a
  // warning naming the file.
  explicit Font(const std::vector<FontFile>& faces);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Valid() const { return !faces_.empty(); }
  const Glyph& GetGlyph(char32_t codepoint);
  float Kerning(const Glyph& a, char32_t ca, const Glyph& b, char32_t cb) const;
  float Ascent() const { return ascent_; }
  float LineHeight() const { return lineHeight_; }
  // Atlas pages; a page's pixels grow as glyphs are baked (its version moves).
  const std::vector<TexturePtr>& Pages() const { return pages_; }

 private:
  struct Library;
  struct Face;
  bool Pack(int w, int h, int& page, int& x, int& y);
  // Fills g from one glyph of one face; false (and a warning, once per
  // face) when the face cannot draw it.
  bool Bake(int faceIndex, uint32_t glyphIndex, Glyph& g);

  std::unique_ptr<Library> library_;  // outlives the faces
  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<TexturePtr> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  float ascent_ = 0.8f, lineHeight_ = 1.2f;
};

}  // namespace platform::render

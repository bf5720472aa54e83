#pragma once
// Glyphs for 3D text and the GUI: TrueType faces read with stb_truetype,
// each glyph baked into an atlas page the first time it is asked for. The
// first face that has a code point supplies it, so a Latin face followed
// by a CJK face covers Chinese strings too. Metrics are in ems.
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/texture.h"

namespace platform::render {

struct Glyph {
  int page = -1;          // -1: nothing to draw (a space)
  glm::vec2 uvMin{0}, uvMax{0};
  glm::vec2 min{0}, max{0};  // quad from the pen position on the baseline, y up, ems
  float advance = 0;         // ems
  int face = 0;
};

class Font {
 public:
  static constexpr int kBakePixels = 48;  // pixels per em in the atlas
  // A page holds the game's Latin texts at 48 px; more pages come as
  // needed. Each is RGBA and mipmapped, so a big first page costs memory
  // in every run.
  static constexpr int kPageSize = 512;

  // The game's font: DejaVu Sans, then WenQuanYi Micro Hei for CJK. Made
  // on first use; logs one "ERROR: " line and draws nothing if neither loads.
  static const std::shared_ptr<Font>& Default();
  // Faces in fallback order; .ttc files use their first face. Faces that do
  // not load are skipped with a warning.
  explicit Font(const std::vector<std::filesystem::path>& faces);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Valid() const { return !faces_.empty(); }
  const Glyph& GetGlyph(char32_t codepoint);
  float Kerning(const Glyph& a, char32_t ca, const Glyph& b, char32_t cb) const;
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }  // negative
  float LineHeight() const { return lineHeight_; }
  // Atlas pages; a page's pixels grow as glyphs are baked (its version moves).
  const std::vector<TexturePtr>& Pages() const { return pages_; }

 private:
  struct Face;
  bool Pack(int w, int h, int& page, int& x, int& y);

  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<TexturePtr> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  float ascent_ = 0.8f, descent_ = -0.2f, lineHeight_ = 1.2f;
};

}  // namespace platform::render

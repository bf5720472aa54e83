#pragma once
// Lays out UTF-8 text as glyph quads: line breaks at "\n", a tab as four
// spaces, optional word wrap, each line aligned within the block and the
// block placed so that its anchor point sits at the origin (y up).
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/font.h"

namespace platform::render {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class TextAlignment { Left, Center, Right };

struct TextOptions {
  float size = 1;          // one em, in output units
  float lineSpacing = 1;   // times the font's line height
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float wrapWidth = 0;     // > 0: break lines at spaces to stay within it
};

struct TextQuad {
  glm::vec2 min, max;      // y up
  glm::vec2 uvMin, uvMax;
  int page;
};

struct TextLayout {
  std::vector<TextQuad> quads;
  glm::vec2 blockMin{0}, blockMax{0};  // the whole block, anchor at the origin
  int lineCount = 0;
};

TextLayout LayoutText(Font& font, std::string_view utf8, const TextOptions& options);

}  // namespace platform::render

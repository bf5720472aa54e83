/*
 * Turns a string into positioned glyph quads in two passes. The first walks the code points with a
 * pen measured in ems and collects glyphs into lines. The second needs the widest line and the
 * number of lines, so it runs only once all lines are known: it places the block around its
 * anchor, aligns each line and emits the quads, scaled to output units.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

#include "platform/render/utf8.h"

namespace platform::render {
namespace {

struct Placed {
  // Points at the font's own glyph while more glyphs are fetched, so the font must not move glyphs
  // it has handed out.
  const Glyph* glyph;
  float x;  // pen position in ems within its line
};

struct Line {
  std::vector<Placed> glyphs;
  float width = 0;
};

}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, const TextOptions& o) {
  TextLayout out;
  std::u32string text = DecodeUtf8(utf8);
  // The pen runs in ems, so the limit must too: a wrapWidth of 200 at size 20 is 10 ems. 0 turns
  // wrapping off.
  const float wrap = o.wrapWidth > 0 && o.size > 0 ? o.wrapWidth / o.size : 0;

  // Starting with one line means an empty text still has a lineCount of 1 and a block one line
  // high.
  std::vector<Line> lines(1);
  const Glyph* prev = nullptr;
  char32_t prevCp = 0;
  float pen = 0;
  size_t lastSpace = 0;  // index into the current line's glyphs after a space, 0 = none
  float penAfterSpace = 0;

  auto newLine = [&] {
    lines.emplace_back();
    pen = 0;
    prev = nullptr;
    lastSpace = 0;
  };

  for (char32_t cp : text) {
    // Dropped so that "\r\n" counts as a single break.
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      // Trailing spaces before a newline count towards the width, unlike those at a wrap.
      lines.back().width = pen;
      newLine();
      continue;
    }
    const bool tab = cp == U'\t';
    if (tab) cp = U' ';
    const Glyph& g = font.GetGlyph(cp);
    if (prev) pen += font.Kerning(*prev, prevCp, g, cp);
    const float advance = g.advance * (tab ? 4 : 1);
    Line& line = lines.back();
    // Spaces never trigger a wrap, and a word with no space before it on the line runs past the
    // limit instead of being split.
    if (wrap > 0 && cp != U' ' && pen + g.max.x > wrap && lastSpace > 0) {
      // Move the word after the last space down to a new line.
      std::vector<Placed> word(line.glyphs.begin() + static_cast<long>(lastSpace), line.glyphs.end());
      line.glyphs.resize(lastSpace);
      line.width = penAfterSpace;
      // Trailing spaces do not count towards the width.
      while (!line.glyphs.empty() && line.glyphs.back().glyph->page < 0 &&
             line.glyphs.back().glyph->advance > 0) {
        // The space's own x is where the pen stood before it was added.
        line.width = line.glyphs.back().x;
        line.glyphs.pop_back();
      }
      const float shift = word.empty() ? pen : word.front().x;
      newLine();
      for (Placed p : word) {
        p.x -= shift;
        lines.back().glyphs.push_back(p);
      }
      pen -= shift;
    }
    lines.back().glyphs.push_back({&g, pen});
    pen += advance;
    prev = &g;
    prevCp = cp;
    if (cp == U' ') {
      lastSpace = lines.back().glyphs.size();
      penAfterSpace = pen;
    }
  }
  lines.back().width = pen;

  float blockWidth = 0;
  for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
  const float lineHeight = font.LineHeight() * o.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());

  // Block corner (top-left) relative to the anchor, in ems.
  const int a = std::clamp(static_cast<int>(o.anchor), 0, 8);
  // MiddleRight is 5, so column 2 and row 1: the block starts a full width left of the anchor and
  // its top is half its height above.
  const int col = a % 3, row = a / 3;
  const float left = -blockWidth * 0.5f * static_cast<float>(col);
  const float top = blockHeight * 0.5f * static_cast<float>(row);

  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    const float slack = blockWidth - l.width;
    const float x0 = left + (o.alignment == TextAlignment::Center  ? slack * 0.5f
                             : o.alignment == TextAlignment::Right ? slack
                                                                   : 0);
    const float baseline = top - font.Ascent() - lineHeight * static_cast<float>(i);
    for (const Placed& p : l.glyphs) {
      const Glyph& g = *p.glyph;
      // A negative page means there is no picture to draw; such a glyph has already done its work
      // by advancing the pen.
      if (g.page < 0) continue;
      const glm::vec2 origin(x0 + p.x, baseline);
      out.quads.push_back({(origin + g.min) * o.size, (origin + g.max) * o.size, g.uvMin, g.uvMax, g.page});
    }
  }
  out.lineCount = static_cast<int>(lines.size());
  out.blockMin = glm::vec2(left, top - blockHeight) * o.size;
  out.blockMax = glm::vec2(left + blockWidth, top) * o.size;
  return out;
}

}  // namespace platform::render

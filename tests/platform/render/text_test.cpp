/*
 * Checks UTF-8 decoding, the default font's glyphs and the block of quads that LayoutText builds
 * from them. Decoding is tested alone with a table of byte strings; the layout tests share one
 * font through a fixture and compare quads, line counts and block bounds with the font's own line
 * height. Expected positions are worked out from the font or from another layout, so they don't
 * depend on one font's exact widths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/render/utf8.h"

using namespace platform::render;

TEST(RenderUtf8, DecodesValidTextAndReplacesEveryBrokenSequence) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  // One replacement character stands for a whole broken sequence: the three bytes of the surrogate
  // give one R, not three. A valid byte that interrupts a sequence is still decoded, so C3
  // followed by 'A' gives R and then 'A'.
  const char32_t R = kReplacementChar;
  const Case cases[] = {
      {"AB", U"AB"},
      {"\xC3\xA9", U"\u00E9"},                        // é
      {"\xE9\x94\x99\xE8\xAF\xAF", U"\u9519\u8BEF"},  // 错误
      {"\xF0\x9F\x94\xA5", U"\U0001F525"},            // four bytes
      {"\x80", {R}},                                  // stray continuation
      {"\xC3", {R}},                                  // cut short at the end
      {"\xC3" "A", {R, U'A'}},                        // cut short by a new character
      {"\xE9\x94" "B", {R, U'B'}},
      {"\xC0\xAF", {R}},                              // overlong '/'
      {"\xED\xA0\x80", {R}},                          // a surrogate
      {"\xF4\x90\x80\x80", {R}},                      // past U+10FFFF
      {"\xFF" "x", {R, U'x'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in.size() << " bytes";
}

class RenderTextLayout : public ::testing::Test {
 protected:
  Font& font = *Font::Default();
};

TEST_F(RenderTextLayout, FontsLoadAndChineseComesFromTheFallbackFace) {
  ASSERT_TRUE(font.Valid());
  const Glyph& a = font.GetGlyph(U'A');
  const Glyph& han = font.GetGlyph(U'\u5206');  // 分
  EXPECT_GE(a.page, 0);
  EXPECT_GE(han.page, 0);
  EXPECT_EQ(a.face, 0);
  EXPECT_EQ(han.face, 1);
  EXPECT_GT(han.advance, 0.5f);
  EXPECT_EQ(font.GetGlyph(U' ').page, -1);  // nothing to draw
  EXPECT_GT(font.GetGlyph(U' ').advance, 0);
  // The atlas holds the glyph's coverage.
  const Texture& page = *font.Pages()[a.page];
  // UVs run 0 to 1 over the page, so multiplying by kPageSize gives texel bounds, with hi
  // exclusive. The loops go two texels further on each side to look at the padding.
  const glm::ivec2 lo = glm::ivec2(a.uvMin * static_cast<float>(Font::kPageSize));
  const glm::ivec2 hi = glm::ivec2(a.uvMax * static_cast<float>(Font::kPageSize));
  int inked = 0, around = 0;
  for (int y = lo.y - 2; y < hi.y + 2; ++y)
    for (int x = lo.x - 2; x < hi.x + 2; ++x) {
      const bool inside = x >= lo.x && x < hi.x && y >= lo.y && y < hi.y;
      (inside ? inked : around) += page.GetPixel(x, y).a > 0.5f;
    }
  // At least a fifth of the box must be inked, so an empty or nearly empty glyph fails.
  EXPECT_GT(inked, (hi.x - lo.x) * (hi.y - lo.y) / 5);
  EXPECT_EQ(around, 0) << "padding keeps neighbours apart";
}

TEST_F(RenderTextLayout, LinesBreakAtNewlinesAndAlignWithinTheBlock) {
  TextOptions o;
  o.alignment = TextAlignment::Right;
  const TextLayout l = LayoutText(font, "WWWW\nW\r\n", o);
  // The final newline opens an empty third line, which counts in the height but adds no quad. The
  // \r gives no quad either, leaving 4 + 1 = 5.
  EXPECT_EQ(l.lineCount, 3);
  ASSERT_EQ(l.quads.size(), 5u);
  EXPECT_NEAR(l.blockMax.y - l.blockMin.y, font.LineHeight() * 3, 1e-4f);
  // Right-aligned: the lone W ends where the long line ends.
  EXPECT_NEAR(l.quads[4].max.x, l.quads[3].max.x, 1e-4f);
  EXPECT_LT(l.quads[4].max.y, l.quads[3].min.y);  // the second line is lower
}

TEST_F(RenderTextLayout, AnchorPutsThatPointOfTheBlockAtTheOrigin) {
  struct Case {
    TextAnchor anchor;
    glm::vec2 point;  // of the block, 0 … 1 from its lower-left corner
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {0, 1}},   {TextAnchor::UpperCenter, {0.5f, 1}}, {TextAnchor::UpperRight, {1, 1}},
      {TextAnchor::MiddleLeft, {0, 0.5f}}, {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
      {TextAnchor::MiddleRight, {1, 0.5f}}, {TextAnchor::LowerLeft, {0, 0}}, {TextAnchor::LowerCenter, {0.5f, 0}},
      {TextAnchor::LowerRight, {1, 0}},
  };
  for (const Case& c : cases) {
    TextOptions o;
    o.anchor = c.anchor;
    o.size = 2;
    const TextLayout l = LayoutText(font, "Hello\nthere", o);
    // Picks the anchor's point by its fraction of the block: {1, 1} gives blockMax and {0.5, 0.5}
    // the middle. Whichever it is, it must land on the origin.
    const glm::vec2 at = l.blockMin + (l.blockMax - l.blockMin) * c.point;
    EXPECT_NEAR(at.x, 0, 1e-4f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(at.y, 0, 1e-4f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(l.blockMax.y - l.blockMin.y, font.LineHeight() * 2 * 2, 1e-4f);
  }
}

TEST_F(RenderTextLayout, WordWrapBreaksAtSpacesAndKeepsLongWordsWhole) {
  TextOptions o;
  o.size = 10;
  const float widthOfX = LayoutText(font, "xxxx", o).blockMax.x;
  // One four-letter word fits in 1.5 widths, but two with a space need more than 2. The ten-letter
  // word is about 2.5 widths, so it overflows on a line of its own.
  o.wrapWidth = widthOfX * 1.5f;
  const TextLayout l = LayoutText(font, "xxxx xxxx xxxxxxxxxx", o);
  EXPECT_EQ(l.lineCount, 3);
  // 4 + 4 + 10 letters; spaces make no quads.
  EXPECT_EQ(l.quads.size(), 18u);
  // Only quads in the top two lines are held to the wrap width, because the third holds the word
  // that is too long.
  for (const TextQuad& q : l.quads)
    if (q.max.y > l.blockMax.y - 2 * font.LineHeight() * o.size) {
      EXPECT_LE(q.max.x, o.wrapWidth + 1e-3f);
    }
}

/*
 * Checks the way from bytes to placed glyphs: UTF-8 is decoded to code points, a font looks each
 * one up in its list of faces and draws it into atlas pages, and the layout sets the glyphs out as
 * quads in lines. Most layout checks compare against measures taken from the same font, so they do
 * not depend on exact glyph sizes. The last tests need fonts installed on the machine and feed
 * damaged copies of one to the loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/core/clGameData.h"
#include "game/menus/clLocStrings.h"
#include "platform/files/file_io.h"
#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/render/font.h"
#include "platform/render/font_finder.h"
#include "platform/render/text_layout.h"
#include "platform/render/utf8.h"

using namespace platform::render;

// A broken sequence gives one replacement character, however many bytes it has, and decoding goes
// on at the next character that can start afresh.
TEST(RenderUtf8, DecodesValidTextAndReplacesEveryBrokenSequence) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  const char32_t R = kReplacementChar;
  // As an example, C3 A9 carries the bits 3 and 29 (hex), and 3 x 64 + 41 = 233, which is E9.
  // Literals such as "\xC3" "A" are split because the A would otherwise be read as a further hex
  // digit.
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
  // Prints the length, not the bytes, since the broken input may not be printable.
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in.size() << " bytes";
}

class RenderTextLayout : public ::testing::Test {
 protected:
  Font& font = *Font::Default();
};

TEST_F(RenderTextLayout, FontsLoadAndChineseComesFromTheFallbackFace) {
  ASSERT_TRUE(font.Valid());
  // This reference is still read after further lookups, so the test relies on glyphs staying where
  // they are while others are added.
  const Glyph& a = font.GetGlyph(U'A');
  const Glyph& han = font.GetGlyph(U'\u5206');  // 分
  EXPECT_GE(a.page, 0);
  EXPECT_GE(han.page, 0);
  EXPECT_EQ(a.face, 0);
  // Faces are numbered in order of preference: 0 is the first choice and 1 the one asked when it
  // lacks the character.
  EXPECT_EQ(han.face, 1);
  EXPECT_GT(han.advance, 0.5f);
  EXPECT_EQ(font.GetGlyph(U' ').page, -1);  // nothing to draw
  EXPECT_GT(font.GetGlyph(U' ').advance, 0);
  // The atlas holds the glyph's coverage.
  const Texture& page = *font.Pages()[a.page];
  // Texture coordinates run from 0 to 1 over a page, so multiplying by the page size gives the
  // glyph's pixel box.
  const glm::ivec2 lo = glm::ivec2(a.uvMin * static_cast<float>(Font::kPageSize));
  const glm::ivec2 hi = glm::ivec2(a.uvMax * static_cast<float>(Font::kPageSize));
  int inked = 0, around = 0;
  // Looks two pixels beyond the box on each side, so that ink from this glyph or a neighbour is
  // counted in that ring.
  for (int y = lo.y - 2; y < hi.y + 2; ++y)
    for (int x = lo.x - 2; x < hi.x + 2; ++x) {
      const bool inside = x >= lo.x && x < hi.x && y >= lo.y && y < hi.y;
      (inside ? inked : around) += page.GetPixel(x, y).a > 0.5f;
    }
  // More than a fifth of the box must be inked, which an empty or nearly empty drawing would miss.
  EXPECT_GT(inked, (hi.x - lo.x) * (hi.y - lo.y) / 5);
  EXPECT_EQ(around, 0) << "padding keeps neighbours apart";
}

TEST_F(RenderTextLayout, LinesBreakAtNewlinesAndAlignWithinTheBlock) {
  TextOptions o;
  o.alignment = TextAlignment::Right;
  // Four Ws and one W give five quads; the carriage return gives none. The newline at the end
  // opens a third, empty line, which still counts in the block's height.
  const TextLayout l = LayoutText(font, "WWWW\nW\r\n", o);
  EXPECT_EQ(l.lineCount, 3);
  ASSERT_EQ(l.quads.size(), 5u);
  EXPECT_NEAR(l.blockMax.y - l.blockMin.y, font.LineHeight() * 3, 1e-4f);
  // Right-aligned: the lone W ends where the long line ends.
  EXPECT_NEAR(l.quads[4].max.x, l.quads[3].max.x, 1e-4f);
  // The y axis points up: the top of the second line's W lies below the bottom of the first line's
  // last W.
  EXPECT_LT(l.quads[4].max.y, l.quads[3].min.y);  // the second line is lower
}

// Finds the anchored point from the block's own corners and expects it at (0, 0). For the middle
// centre of a block of width w and height h, the corners are (-w/2, -h/2) and (w/2, h/2).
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
    const glm::vec2 at = l.blockMin + (l.blockMax - l.blockMin) * c.point;
    EXPECT_NEAR(at.x, 0, 1e-4f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(at.y, 0, 1e-4f) << static_cast<int>(c.anchor);
    // Two lines at size 2, hence the factor of four.
    EXPECT_NEAR(l.blockMax.y - l.blockMin.y, font.LineHeight() * 2 * 2, 1e-4f);
  }
}

TEST_F(RenderTextLayout, WordWrapBreaksAtSpacesAndKeepsLongWordsWhole) {
  TextOptions o;
  o.size = 10;
  // The right edge equals the width only because the default anchor puts the left edge at x = 0.
  const float widthOfX = LayoutText(font, "xxxx", o).blockMax.x;
  // Room for one and a half words: one of four letters fits, two with a space do not.
  o.wrapWidth = widthOfX * 1.5f;
  const TextLayout l = LayoutText(font, "xxxx xxxx xxxxxxxxxx", o);
  EXPECT_EQ(l.lineCount, 3);
  // 4 + 4 + 10 letters; the spaces give no quads.
  EXPECT_EQ(l.quads.size(), 18u);
  // Only the top two lines are held to the limit. The third is the ten-letter word, which is wider
  // than the wrap width and is left whole.
  for (const TextQuad& q : l.quads)
    if (q.max.y > l.blockMax.y - 2 * font.LineHeight() * o.size) {
      EXPECT_LE(q.max.x, o.wrapWidth + 1e-3f);
    }
}

// Walks each string table in each language, so a new text with a character neither face can draw
// fails here and not on the screen.
TEST(RenderFont, FontconfigFindsTheGameFacesAndEveryLocalisedTextHasItsGlyphs) {
  const FontFinder finder;
  const auto latin = finder.Find("DejaVu Sans");
  const auto cjk = finder.Find("WenQuanYi Micro Hei", "zh-cn");
  ASSERT_TRUE(latin && cjk);
  EXPECT_EQ(latin->path.filename(), "DejaVuSans.ttf");
  EXPECT_EQ(cjk->path.filename(), "wqy-microhei.ttc");
  EXPECT_EQ(cjk->index, 0);

  Font& font = *Font::Default();
  ASSERT_TRUE(font.Valid());
  for (const clLocStrings::tStrings* table : clLocStrings::cALL_STRING_TABLES)
    for (int language = 0; language <= clGameData::cLANGUAGE_LAST_IDX; ++language) {
      const std::string& text = clLocStrings::mGet(*table, language);
      for (char32_t cp : DecodeUtf8(text)) {
        // These two have no ink and so no atlas page; they would fail the page check below.
        if (cp == U'\n' || cp == U' ') continue;
        const Glyph& g = font.GetGlyph(cp);
        // Glyph 0 is the face's "missing" box.
        EXPECT_NE(g.index, 0u) << text << " U+" << std::hex << static_cast<unsigned>(cp);
        EXPECT_GE(g.page, 0) << text;
      }
    }
}

// A damaged font file (a bad download, a broken disk, a hostile package)
// must never crash the game: a face that cannot be read is refused with
// one line naming the file, and glyphs a face cannot draw come from the
// next one.
TEST(RenderFont, TruncatedOrBitFlippedFontFilesNeverCrashAndTheNextFaceDraws) {
  const auto good = FontFinder().Find("DejaVu Sans");
  ASSERT_TRUE(good);
  const auto bytes = platform::ReadFile(good->path);
  // The size check keeps the cuts and the 4096-byte span below well inside the file.
  ASSERT_TRUE(bytes && bytes->size() > 100000);
  const std::string original(bytes->begin(), bytes->end());
  const std::u32string sample = U"Emberfall AVATAR 0123 \u00c0\u00c9\u00ce\u00d5\u00dc \u00e7\u00f1 \u70b9\u51fb";

  struct Case {
    std::string name;
    std::string bytes;
    // False does not mean that the file must load: for those cases either outcome is accepted, as
    // long as the results stay finite.
    bool refused;  // must not load at all
  };
  std::vector<Case> cases;
  for (size_t size : {size_t{0}, size_t{1}, size_t{11}, size_t{12}, size_t{100}, size_t{1000}})
    cases.push_back({"first " + std::to_string(size) + " bytes", original.substr(0, size), true});
  for (int percent : {10, 25, 50, 75, 90, 99})
    cases.push_back({"first " + std::to_string(percent) + "%", original.substr(0, original.size() * percent / 100), false});
  // A fixed seed gives the same damage on each run, so a failing case can be repeated by its name.
  std::mt19937 rng(20261223);
  for (int i = 0; i < 60; ++i) {
    std::string damaged = original;
    // Half of them hit the table directory and the small tables at the front.
    const size_t span = i % 2 ? damaged.size() : 4096;
    std::uniform_int_distribution<size_t> at(0, span - 1);
    // Damage grows with i, from one flipped bit to sixty.
    for (int flip = 0; flip < 1 + i; ++flip) damaged[at(rng)] ^= static_cast<char>(1 << (rng() % 8));
    cases.push_back({"bit flips " + std::to_string(i), damaged, false});
  }

  platform::files_test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / "Damaged.ttf";
    platform::files_test::WriteRaw(file, c.bytes);
    platform::log::Capture log;
    // The damaged file comes first and the sound one second, so the sound face has to fill in
    // whatever the first cannot draw.
    Font font({FontFile{file}, *good});
    ASSERT_TRUE(font.Valid());
    const Glyph* prev = nullptr;
    char32_t prevCp = 0;
    for (char32_t cp : sample) {
      const Glyph& g = font.GetGlyph(cp);
      EXPECT_TRUE(std::isfinite(g.advance) && std::isfinite(g.min.x) && std::isfinite(g.max.y));
      if (prev) {
        EXPECT_TRUE(std::isfinite(font.Kerning(*prev, prevCp, g, cp)));
      }
      // A refused face takes no place in the list, so the sound one moves up from 1 to 0.
      if (c.refused) {
        EXPECT_EQ(g.face, 0) << "the sound face is all that is left";
      }
      // Keeps a pointer into the font across the next lookup, as kerning needs both glyphs at
      // once.
      prev = &g;
      prevCp = cp;
    }
    EXPECT_TRUE(std::isfinite(LayoutText(font, "AVATAR\nEmberfall", {}).blockMax.x));
    // Damage may be reported or not, but a line that is logged must name the damaged file.
    for (const std::string& line : log.Lines())
      EXPECT_TRUE(line.starts_with("WARNING: font " + file.string() + " ")) << line;
    if (c.refused) {
      ASSERT_EQ(log.Lines().size(), 1u);
      // A file of no bytes is reported as not found, one with unusable bytes as unreadable.
      EXPECT_TRUE(log.Lines()[0].ends_with(c.bytes.empty() ? " not found" : " cannot be read; the next face is used"))
          << log.Lines()[0];
    }
  }
}

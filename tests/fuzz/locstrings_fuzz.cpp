// The localised tables with any language index, and the texts they feed —
// table rows and arbitrary bytes alike — through the UTF-8 decoder and the
// text layout the labels use.
//
// Input: 4 bytes language index (little-endian int32), 1 byte table, 1 byte
// layout options, then the text.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_util.h"
#include "game/core/clGameData.h"
#include "game/menus/clLocStrings.h"
#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/render/utf8.h"

namespace {

using L = clLocStrings;
using platform::render::DecodeUtf8;

// Each input picks a language index, a string table, a scale table and layout options, and the
// bytes after that header become the text. The table lookups are first compared with a row worked
// out separately, both with the index passed in and with it placed in the shared language setting.
// The row and the text then go through decoding and layout, and the two joined through layout
// alone. A check that fails aborts the process, which libFuzzer reports as a crash.
const auto& kStrings = L::cALL_STRING_TABLES;
const auto& kScales = L::cALL_SCALE_TABLES;

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Takes code points already checked by CheckDecode, so surrogates never arrive here. The ranges
// give the shortest form: U+20AC falls in the three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void CheckDecode(std::string_view text) {
  const std::u32string cps = DecodeUtf8(text);
  // Every code point takes at least one byte of input, so the decoder cannot return more of them
  // than there were bytes.
  FUZZ_CHECK(cps.size() <= text.size());
  for (char32_t c : cps) FUZZ_CHECK(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF));
  // What it decodes to is valid text, and decodes to itself again.
  FUZZ_CHECK(DecodeUtf8(EncodeUtf8(cps)) == cps);
}

void CheckLayout(std::string_view text, uint8_t options) {
  platform::render::Font& font = *platform::render::Font::Default();
  platform::render::TextOptions o;
  o.size = (options & 1) ? 0.05f : 1.0f;
  // The bit ranges overlap, so the choices are not independent. For options 0x83 the size is 0.05,
  // the anchor 65 % 9 = 2, the alignment 4 % 3 = 1 and the wrap width 0.15.
  o.anchor = static_cast<platform::render::TextAnchor>((options >> 1) % 9);
  o.alignment = static_cast<platform::render::TextAlignment>((options >> 5) % 3);
  o.wrapWidth = (options & 0x80) ? 3.0f * o.size : 0.0f;
  const platform::render::TextLayout layout = platform::render::LayoutText(font, text, o);
  int breaks = 0;
  for (char c : text) breaks += c == '\n';
  // Wrapping can only add lines to those the newlines make. Empty text still counts as one line.
  if (o.wrapWidth > 0) FUZZ_CHECK(layout.lineCount >= breaks + 1);
  else FUZZ_CHECK(layout.lineCount == breaks + 1);
  FUZZ_CHECK(Finite(layout.blockMin) && Finite(layout.blockMax));
  FUZZ_CHECK(layout.blockMin.x <= layout.blockMax.x && layout.blockMin.y <= layout.blockMax.y);
  for (const auto& q : layout.quads) {
    FUZZ_CHECK(Finite(q.min) && Finite(q.max) && Finite(q.uvMin) && Finite(q.uvMax));
    FUZZ_CHECK(q.page >= 0 && static_cast<size_t>(q.page) < font.Pages().size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fuzz::Setup(), true);
  (void)quiet;
  if (size < 6) return 0;
  int32_t index;
  // Copied rather than cast, since the input pointer need not be aligned for an int32.
  std::memcpy(&index, data, sizeof index);
  const uint8_t table = data[4];
  const uint8_t options = data[5];
  const std::string_view text(reinterpret_cast<const char*>(data + 6), size - 6);

  const bool inTable = index >= 0 && index < L::cLANGUAGE_COUNT;
  const size_t expected = inTable ? static_cast<size_t>(index) : 0;  // outside the table: English
  const L::tStrings& strings = *kStrings[table % kStrings.size()];
  const L::tScales& scales = *kScales[table % kScales.size()];
  // Addresses are compared, not values, so two languages with equal text cannot hide a wrong row.
  FUZZ_CHECK(&L::mGet(strings, index) == &strings[expected]);
  FUZZ_CHECK(&L::mGet(scales, index) == &scales[expected]);
  // The lookups without an index read this shared setting. It is put back to 0 afterwards so that
  // one input does not affect the next.
  clGameData::pLocalization.pLanguageIdx = index;
  FUZZ_CHECK(&L::mGet(strings) == &strings[expected]);
  FUZZ_CHECK(&L::mGet(scales) == &scales[expected]);
  FUZZ_CHECK(Finite(scales[expected]) && scales[expected].x > 0 && scales[expected].y > 0);
  clGameData::pLocalization.pLanguageIdx = 0;

  // The row as a label shows it, then the same row with the input's text.
  CheckDecode(strings[expected]);
  CheckLayout(strings[expected], options);
  CheckDecode(text);
  CheckLayout(text, options);
  CheckLayout(strings[expected] + std::string(text), options);
  return 0;
}

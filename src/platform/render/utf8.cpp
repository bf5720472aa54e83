/*
 * Decodes UTF-8 one sequence at a time: the lead byte sets the length and the smallest code point
 * allowed for it, and each continuation byte adds six bits.
 */
#include "platform/render/utf8.h"

#include <string>

namespace platform::render {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int len;
    char32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07, min = 0x10000;
    else {
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    int n = 1;
    for (; n < len && i + n < s.size(); ++n) {
      const auto b = static_cast<unsigned char>(s[i + n]);
      if ((b & 0xC0) != 0x80) break;
      cp = (cp << 6) | (b & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is rejected as overlong.
    if (n < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // Skip only the bytes that looked like part of the sequence.
      out.push_back(kReplacementChar);
      // The byte that broke the sequence is kept: in E2 41 only E2 is replaced and the "A" is
      // decoded next.
      i += n;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace platform::render

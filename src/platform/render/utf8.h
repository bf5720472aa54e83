#pragma once
// UTF-8 to code points. Bytes that do not form a valid sequence (stray
// continuation bytes, truncated, overlong or surrogate forms, values past
// U+10FFFF) each become U+FFFD, so no text can derail the layout.
#include <string_view>
#include <vector>

namespace platform::render {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform::render

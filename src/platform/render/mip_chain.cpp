/*
 * Makes the next smaller level of a texture by averaging blocks of source pixels, for four-byte
 * RGBA8 or packed two-byte pixels. Passing each result back in with its HalfSize builds a whole
 * chain.
 */
#include "platform/render/mip_chain.h"

#include <algorithm>
#include <cstring>

namespace platform::render {

// A side stops at 1, so 8 x 1 goes to 4 x 1 and never to an empty level.
glm::ivec2 HalfSize(glm::ivec2 size) { return glm::max(size / 2, glm::ivec2(1)); }

std::vector<uint8_t> HalfLevel(std::span<const uint8_t> pixels, glm::ivec2 size, TextureFormat format) {
  const glm::ivec2 half = HalfSize(size);
  const int bpp = format == TextureFormat::RGBA8 ? 4 : 2;
  std::vector<uint8_t> out(static_cast<size_t>(half.x) * half.y * bpp);
  // Too little input gives a zero-filled level of the right size rather than a read past the end.
  if (pixels.size() < static_cast<size_t>(size.x) * size.y * bpp) return out;
  // Each output pixel averages the source pixels it covers: 2 x 2, or 3
  // along an odd edge so the last row or column is not dropped.
  auto span = [](int i, int halfCount, int count, int& first, int& last) {
    // For a width of 5 the half is 2: output 0 covers columns 0 to 1 and output 1 covers 2 to 4. A
    // width of 1 covers column 0 alone.
    first = std::min(i * 2, count - 1);
    last = (i == halfCount - 1) ? count - 1 : std::min(first + 1, count - 1);
  };
  for (int y = 0; y < half.y; ++y) {
    int y0, y1;
    span(y, half.y, size.y, y0, y1);
    for (int x = 0; x < half.x; ++x) {
      int x0, x1;
      span(x, half.x, size.x, x0, x1);
      uint32_t sum[4] = {0, 0, 0, 0};
      uint32_t n = 0;
      for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx, ++n) {
          const uint8_t* p = &pixels[(static_cast<size_t>(sy) * size.x + sx) * bpp];
          if (bpp == 4) {
            for (int c = 0; c < 4; ++c) sum[c] += p[c];
          } else {
            uint16_t v;
            std::memcpy(&v, p, 2);
            // Packed channels are summed apart, as adding whole 16-bit values would carry from one
            // channel into the next.
            sum[0] += (v >> 11) & 31, sum[1] += (v >> 5) & 63, sum[2] += v & 31;
          }
        }
      uint8_t* q = &out[(static_cast<size_t>(y) * half.x + x) * bpp];
      if (bpp == 4) {
        // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
        for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
      } else {
        const auto v = static_cast<uint16_t>((((sum[0] + n / 2) / n) << 11) | (((sum[1] + n / 2) / n) << 5) |
                                             ((sum[2] + n / 2) / n));
        std::memcpy(q, &v, 2);
      }
    }
  }
  return out;
}

}  // namespace platform::render

#pragma once
// A texture's smaller levels, each half the one before (a 2 x 2 average,
// an odd last row or column folded into its neighbour), made on the CPU:
// the software GL driver takes tens of milliseconds for one chain.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/texture.h"

namespace platform::render {

// The level below one of `size` pixels in `format`, rows bottom first.
glm::ivec2 HalfSize(glm::ivec2 size);
std::vector<uint8_t> HalfLevel(std::span<const uint8_t> pixels, glm::ivec2 size, TextureFormat format);

}  // namespace platform::render

#pragma once
// The game's screen inside a window: a rectangle (x, y from the bottom-left,
// width, height, in pixels) that the renderer draws the game into and the
// input measures positions from. The window may be larger; what lies
// outside the rectangle is not the game's.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform::window {

// `area` clipped to a `whole` of the given size; an empty area, or one that
// lies entirely outside, is the whole.
glm::ivec4 AreaWithin(const glm::ivec4& area, glm::ivec2 whole);

}  // namespace platform::window

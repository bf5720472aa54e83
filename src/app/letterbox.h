#pragma once
// The game is laid out for a 3:4 portrait screen. In a window of any other
// shape it draws into the largest centred 3:4 rectangle and leaves black
// bars around it; the cameras' viewports say where that rectangle is, so
// touches hit-test through the same cameras without any remapping.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {
class Scene;
}

namespace app {

// x, y (from the bottom-left), width, height in pixels. Zero for an empty screen.
glm::ivec4 LetterboxRect(glm::ivec2 screen);
// The same as fractions of the screen, as a camera's viewport.
glm::vec4 LetterboxViewport(glm::ivec2 screen);

// Gives every camera that draws the whole screen (or the previous
// rectangle) the new one. `applied` remembers the previous rectangle.
void ApplyLetterbox(platform::Scene& scene, glm::ivec2 screen, glm::vec4& applied);

}  // namespace app

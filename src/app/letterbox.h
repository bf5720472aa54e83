#pragma once
// The game is laid out for a 3:4 portrait screen. In a window of any other
// shape it shows in the largest centred 3:4 rectangle with black bars
// around it: the renderer draws the game there and the input measures
// touches from its corner, so the game itself always sees a 3:4 screen.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform::input {
class Input;
}
namespace platform::render {
class Renderer;
}
namespace platform::window {
class Window;
}

namespace app {

// x, y (from the bottom-left), width, height in pixels. Zero for an empty screen.
glm::ivec4 LetterboxRect(glm::ivec2 screen);

// Fits the game's screen to the window as it is now; the window calls it
// again on every resize.
void ApplyLetterbox(const platform::window::Window& window, platform::render::Renderer& renderer,
                    platform::input::Input& input);

}  // namespace app

#include "app/letterbox.h"

#include <cstdint>

#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace app {

glm::ivec4 LetterboxRect(glm::ivec2 s) {
  if (s.x <= 0 || s.y <= 0) return {0, 0, 0, 0};
  // 3:4; integer arithmetic so that an exact 3:4 screen gets no bars.
  if (static_cast<int64_t>(s.x) * 4 > static_cast<int64_t>(s.y) * 3) {
    const int w = static_cast<int>(static_cast<int64_t>(s.y) * 3 / 4);
    return {(s.x - w) / 2, 0, w, s.y};
  }
  const int h = static_cast<int>(static_cast<int64_t>(s.x) * 4 / 3);
  return {0, (s.y - h) / 2, s.x, h};
}

void ApplyLetterbox(const platform::window::Window& window, platform::render::Renderer& renderer,
                    platform::input::Input& input) {
  // Touches arrive in window units, the frame is drawn in pixels (more of
  // them on a high-density display): each gets its own rectangle.
  const glm::ivec2 size = window.Size();
  input.SetScreenSize(size.x, size.y);
  input.SetScreenArea(LetterboxRect(size));
  renderer.SetScreenArea(LetterboxRect(window.DrawableSize()));
}

}  // namespace app

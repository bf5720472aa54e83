#include "app/letterbox.h"

#include <cstdint>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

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

glm::vec4 LetterboxViewport(glm::ivec2 s) {
  if (s.x <= 0 || s.y <= 0) return {0, 0, 1, 1};
  const glm::vec4 r(LetterboxRect(s));
  return {r.x / s.x, r.y / s.y, r.z / s.x, r.w / s.y};
}

void ApplyLetterbox(platform::Scene& scene, glm::ivec2 screen, glm::vec4& applied) {
  const glm::vec4 full{0, 0, 1, 1};
  const glm::vec4 next = LetterboxViewport(screen);
  for (platform::Camera* cam : scene.FindObjectsOfType<platform::Camera>()) {
    // A camera with a viewport of its own keeps it.
    if (cam->viewport == full || cam->viewport == applied) cam->viewport = next;
  }
  applied = next;
}

}  // namespace app

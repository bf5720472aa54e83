#pragma once
// What surrounds a scene: the sky that a camera clearing to sky draws
// behind everything, the ambient light from above and from below that
// fills the shade, and the distance fog that melts far things into the
// sky behind them (also drawn only by cameras that clear to sky). Each
// level and location carries one; of the active ones the highest priority
// is used, the latest made among equals. Without any: a grey ambient, a
// pale sky, no fog.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace platform {

class Environment : public Component {
 public:
  glm::vec4 skyColor{0.40f, 0.62f, 0.88f, 1};      // straight up
  glm::vec4 horizonColor{0.80f, 0.87f, 0.93f, 1};  // at eye level
  glm::vec4 groundColor{0.62f, 0.68f, 0.70f, 1};   // below the horizon, straight down
  glm::vec4 ambientSkyColor{0.45f, 0.47f, 0.52f, 1};     // on faces turned up
  glm::vec4 ambientGroundColor{0.45f, 0.47f, 0.52f, 1};  // on faces turned down
  float fogStart = 0;  // world units from the eye
  float fogEnd = 0;    // where the fog is whole; no fog unless beyond fogStart
  int priority = 0;
};

namespace render {
// The environment a frame is drawn with: an Environment's values, or the
// defaults above when the scene has none.
struct Atmosphere {
  glm::vec3 sky{0}, horizon{0}, ground{0};
  glm::vec3 ambientSky{0}, ambientGround{0};
  float fogStart = 0, fogEnd = 0;
  bool HasFog() const { return fogEnd > fogStart; }
};
Atmosphere AtmosphereOf(const Environment* e);
}  // namespace render

}  // namespace platform

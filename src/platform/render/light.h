#pragma once
// The scene's directional light, shining along its object's forward (+z),
// with the ambient light that fills the shadowed sides. The first active
// one is used; without one, a default from above and in front.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace platform {

class Light : public Component {
 public:
  glm::vec4 color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  glm::vec4 ambientColor{0.45f, 0.47f, 0.52f, 1};
};

namespace render {
struct Lighting {
  glm::vec3 toLight{0, 1, 0};  // unit vector towards the light
  glm::vec3 color{1};
  glm::vec3 ambient{0.45f};
};
}  // namespace render

}  // namespace platform

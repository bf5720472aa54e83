#pragma once
// The scene's directional light, shining along its object's forward (+z).
// The first active one is used; without one, a default from above and in
// front. It casts shadows from the meshes that cast them onto those that
// receive them, unless the renderer's quality is Low.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace platform {

class Light : public Component {
 public:
  glm::vec4 color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  bool shadows = true;
  // How much of the light a shadow takes away: 1 leaves only the ambient.
  float shadowStrength = 0.7f;
  // World units from the camera that shadows reach; they fade out before.
  float shadowDistance = 30;
};

namespace render {
struct Lighting {
  glm::vec3 toLight{0, 1, 0};  // unit vector towards the light
  glm::vec3 color{1};
  bool shadows = true;
  float shadowStrength = 0.7f;
  float shadowDistance = 30;
};
}  // namespace render

}  // namespace platform

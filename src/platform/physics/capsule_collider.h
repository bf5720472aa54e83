#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace platform {

// A capsule along one local axis; height counts both caps.
class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 x, 1 y, 2 z

  physics::ShapeDesc Describe() const override;
  bool Matches(const physics::ShapeDesc& d) const override;
};

}  // namespace platform

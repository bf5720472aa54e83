#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace platform {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0, 0, 0};
  float radius = 0.5f;

  physics::ShapeDesc Describe() const override;
  bool Matches(const physics::ShapeDesc& d) const override;
};

}  // namespace platform

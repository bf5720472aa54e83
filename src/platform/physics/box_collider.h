/*
 * A box in its object's local axes, given to the physics world as a center and full size.
 */
#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{1, 1, 1};

  physics::ShapeDesc Describe() const override;
  bool Matches(const physics::ShapeDesc& d) const override;
};

}  // namespace platform

/*
 * Copies the capsule's fields into a ShapeDesc, compares them with an earlier one, and registers
 * them by name.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/scene/component_type.h"

namespace platform {

// Values go out raw: BuildShape clamps direction to 0 … 2 and drops the signs of radius and
// height.
physics::ShapeDesc CapsuleCollider::Describe() const {
  physics::ShapeDesc d;
  d.kind = physics::ShapeKind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

// Only what Describe() fills in can differ from a description of this collider.
bool CapsuleCollider::Matches(const physics::ShapeDesc& d) const {
  // A field added to Describe() must be compared here too, or its changes go unnoticed.
  return d.kind == physics::ShapeKind::Capsule && d.center == center && d.radius == radius && d.height == height &&
           d.direction == direction;
}

PLATFORM_COMPONENT(CapsuleCollider) {
  b.Base<Collider>();
  b.Field("center", &CapsuleCollider::center);
  b.Field("radius", &CapsuleCollider::radius);
  b.Field("height", &CapsuleCollider::height);
  b.Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform

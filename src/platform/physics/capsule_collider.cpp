#include "platform/physics/capsule_collider.h"

#include "platform/scene/component_type.h"

namespace platform {

physics::ShapeDesc CapsuleCollider::Describe() const {
  physics::ShapeDesc d;
  d.kind = physics::ShapeKind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

PLATFORM_COMPONENT(CapsuleCollider) {
  b.Base<Collider>();
  b.Field("center", &CapsuleCollider::center);
  b.Field("radius", &CapsuleCollider::radius);
  b.Field("height", &CapsuleCollider::height);
  b.Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform

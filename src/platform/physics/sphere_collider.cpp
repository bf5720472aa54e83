#include "platform/physics/sphere_collider.h"

#include "platform/scene/component_type.h"

namespace platform {

physics::ShapeDesc SphereCollider::Describe() const {
  physics::ShapeDesc d;
  d.kind = physics::ShapeKind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

// Only what Describe() fills in can differ from a description of this collider.
bool SphereCollider::Matches(const physics::ShapeDesc& d) const {
  return d.kind == physics::ShapeKind::Sphere && d.center == center && d.radius == radius;
}

PLATFORM_COMPONENT(SphereCollider) {
  b.Base<Collider>();
  b.Field("center", &SphereCollider::center);
  b.Field("radius", &SphereCollider::radius);
}

}  // namespace platform

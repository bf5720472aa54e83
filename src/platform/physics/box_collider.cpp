#include "platform/physics/box_collider.h"

#include "platform/scene/component_type.h"

namespace platform {

physics::ShapeDesc BoxCollider::Describe() const {
  physics::ShapeDesc d;
  d.kind = physics::ShapeKind::Box;
  d.center = center;
  d.size = size;
  return d;
}

// Only what Describe() fills in can differ from a description of this collider.
bool BoxCollider::Matches(const physics::ShapeDesc& d) const {
  return d.kind == physics::ShapeKind::Box && d.center == center && d.size == size;
}

PLATFORM_COMPONENT(BoxCollider) {
  b.Base<Collider>();
  b.Field("center", &BoxCollider::center);
  b.Field("size", &BoxCollider::size);
}

}  // namespace platform

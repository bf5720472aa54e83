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

PLATFORM_COMPONENT(BoxCollider) {
  b.Base<Collider>();
  b.Field("center", &BoxCollider::center);
  b.Field("size", &BoxCollider::size);
}

}  // namespace platform

#pragma once
// Engine-internal: Bullet shapes from what a collider describes.
#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace platform::physics {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // keeps a concave shape's triangles
  glm::vec3 localCenter{0, 0, 0};        // where the shape sits on the object, before scaling
};

// `scale` is the object's lossy scale. A mesh is made convex when `convexOnly`
// (a body's child); an unusable triangle list falls back to the box.
BuiltShape BuildShape(const Collider& collider, const ShapeDesc& desc, const glm::vec3& scale, bool convexOnly);

}  // namespace platform::physics

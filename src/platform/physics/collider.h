#pragma once
// Base of the 3D colliders. A collider moves with the nearest Rigidbody at
// or above its object; without one it is static and follows its transform
// when that moves. Enabled and active colliders are in the physics world;
// disabling one takes it out (its contacts get their exit calls).
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

namespace platform {

class Rigidbody;

namespace physics {

struct ColliderProxy;  // the world's record of a collider

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

// What a collider asks the world to build, in its object's local units.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{1, 1, 1};  // box: full size
  float radius = 0.5f;      // sphere, capsule
  float height = 2;         // capsule: total height, caps included
  int direction = 1;        // capsule axis: 0 x, 1 y, 2 z
  bool convex = false;      // mesh
  uint64_t meshRevision = 0;
  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

}  // namespace physics

class Collider : public Component {
 public:
  // Reports overlaps (OnTrigger*) instead of colliding.
  bool isTrigger = false;

  Collider();
  ~Collider() override;

  // The body this collider moves with; null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  virtual physics::ShapeDesc Describe() const = 0;
  // Describe() == d, for the world's check of every collider each step.
  virtual bool Matches(const physics::ShapeDesc& d) const { return Describe() == d; }

  void OnEnable() override;
  void OnDisable() override;

  // Engine side: the world's record, opaque to game code.
  physics::ColliderProxy* Proxy() const { return proxy_.get(); }

 private:
  std::unique_ptr<physics::ColliderProxy> proxy_;
};

}  // namespace platform

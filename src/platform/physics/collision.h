#pragma once
// A contact between two non-trigger colliders, as one side sees it.
#include <array>

#include <glm/vec3.hpp>

#include "platform/scene/handle.h"

namespace platform {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0, 0, 0};
  glm::vec3 normal{0, 1, 0};  // points from the other collider towards this one
  float separation = 0;       // negative while the two overlap
};

struct Collision {
  // The other side; handles, because a callback may destroy it.
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;
  // The other's velocity minus this one's, before the step that made the contact.
  glm::vec3 relativeVelocity{0, 0, 0};
  std::array<ContactPoint, 4> contacts{};
  int contactCount = 0;  // 0 on exit

  Collider* GetCollider() const { return collider.Get(); }
  Rigidbody* GetRigidbody() const { return rigidbody.Get(); }
  Object* GetObject() const;  // the other collider's object
};

}  // namespace platform

/*
 * Passes the public physics calls on to the one WorldImpl that holds the bodies, colliders and
 * settings; the header only declares that class. Calls that return a list or a flag make it here
 * and let the implementation fill it in. One sphere routine serves both overlap calls and the
 * yes-or-no check, told apart by which of its two output pointers is null.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/world_impl.h"

namespace platform::physics {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}

// Defined here because unique_ptr can only delete a complete type, and the header knows WorldImpl
// by name alone.
PhysicsWorld::~PhysicsWorld() = default;

// The scene goes unused: the step works on the bodies and colliders registered with the world.
void PhysicsWorld::PhysicsStep(Scene&, float dt) { impl_->Step(dt); }

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& g) { impl_->SetGravity(g); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  impl_->SetLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const { return impl_->LayersCollide(layerA, layerB); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
  return impl_->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  impl_->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  impl_->OverlapSphere(center, radius, layerMask, triggers, &out, nullptr);
  return out;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 uint32_t layerMask, QueryTriggers triggers) {
  impl_->OverlapSphere(center, radius, layerMask, triggers, &out, nullptr);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers) {
  bool any = false;
  // The null list asks for the flag alone, so a check builds no list of colliders.
  impl_->OverlapSphere(center, radius, layerMask, triggers, nullptr, &any);
  return any;
}

}  // namespace platform::physics

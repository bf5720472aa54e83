#pragma once
// The 3D physics world, one per scene: the app makes it, adds it to the
// scene as a system and sets scene.GetServices().physics. Each fixed step
// it takes in the transforms that moved since the last one, steps once by
// the fixed dt, writes the dynamic bodies' poses back, then delivers
// contact and trigger calls to the components of both objects.
//
// Contacts follow the usual rules: two colliders meet when their layers
// collide (SetLayerCollision) and at least one of them moves with a body;
// a collision (not a trigger) needs a non-kinematic body on one side.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/query_types.h"
#include "platform/scene/scene.h"

namespace platform::physics {

class WorldImpl;

class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void PhysicsStep(Scene& scene, float dt) override;

  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& g);

  // Default: every layer collides with every layer.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  // A zero or non-finite direction, or a distance that is not positive,
  // finds nothing. Queries see every change made since the last step.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);
  // One hit per collider, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders touching or inside the sphere, each once.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // The same into a caller's list (cleared first), for per-frame use.
  void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                     uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  bool CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                   QueryTriggers triggers = QueryTriggers::Collide);

  // Engine side.
  WorldImpl& Internal() { return *impl_; }

 private:
  std::unique_ptr<WorldImpl> impl_;
};

}  // namespace platform::physics

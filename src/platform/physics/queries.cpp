/*
 * Looks up the physics world in the scene's services on each call and hands the query to it with
 * its arguments unchanged. A scene with no world set gives an empty result, so callers need no
 * check of their own. The world is not kept between calls, so one that is set or replaced later
 * serves the next query.
 */
#include "platform/physics/queries.h"

#include "platform/physics/physics_world.h"
#include "platform/services.h"

namespace platform::physics {

std::optional<RaycastHit> Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* w = scene.GetServices().physics;
  if (!w) return std::nullopt;
  return w->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> RaycastAll(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* w = scene.GetServices().physics;
  if (!w) return {};
  return w->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> OverlapSphere(Scene& scene, const glm::vec3& center, float radius, uint32_t layerMask,
                                     QueryTriggers triggers) {
  PhysicsWorld* w = scene.GetServices().physics;
  if (!w) return {};
  return w->OverlapSphere(center, radius, layerMask, triggers);
}

bool CheckSphere(Scene& scene, const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* w = scene.GetServices().physics;
  // The null test comes first, so without a world the answer is false.
  return w && w->CheckSphere(center, radius, layerMask, triggers);
}

}  // namespace platform::physics

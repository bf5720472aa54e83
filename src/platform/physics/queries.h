/*
 * Lets code that holds a scene run queries without including the PhysicsWorld header, since the
 * scene is only declared here. The default arguments repeat those of the PhysicsWorld methods with
 * the same names, so a change to one set must be made in the other.
 */
#pragma once
// The physics queries through a scene's world; without a world they find
// nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/query_types.h"

namespace platform {
class Scene;
}

namespace platform::physics {

std::optional<RaycastHit> Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide);
std::vector<RaycastHit> RaycastAll(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide);
// The default mask takes in layer 2, which CheckSphere leaves out: with defaults, a collider there
// is listed here but not seen by the check.
std::vector<Collider*> OverlapSphere(Scene& scene, const glm::vec3& center, float radius,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
bool CheckSphere(Scene& scene, const glm::vec3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);

}  // namespace platform::physics

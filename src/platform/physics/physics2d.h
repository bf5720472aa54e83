#pragma once
// Point and ray queries against the enabled 2D colliders of a scene.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/query_types.h"

namespace platform {
class Collider2D;
class Object;
class Scene;
}  // namespace platform

namespace platform::physics2d {

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Object* object = nullptr;
  glm::vec2 point{0, 0};   // world x/y
  glm::vec2 normal{0, 0};  // Raycast: of the edge entered, against the ray when it starts inside
  float distance = 0;      // along the ray
};

// The collider under a world x/y point. Where several overlap, the one
// nearest to a camera looking along viewDirection wins (lowest z for the
// default); on a tie, the one enabled first.
Collider2D* OverlapPoint(Scene& scene, const glm::vec2& point, uint32_t layerMask = physics::kDefaultRaycastLayers,
                         const glm::vec3& viewDirection = {0, 0, 1});

// The first collider a 2D ray in the x/y plane meets.
std::optional<RaycastHit2D> Raycast(Scene& scene, const glm::vec2& origin, const glm::vec2& direction,
                                    float distance = physics::kInfinity,
                                    uint32_t layerMask = physics::kDefaultRaycastLayers);

// The collider a 3D ray (from a camera through a screen point) meets first,
// each collider lying flat in its own plane.
std::optional<RaycastHit2D> GetRayIntersection(Scene& scene, const physics::Ray& ray,
                                               float distance = physics::kInfinity,
                                               uint32_t layerMask = physics::kDefaultRaycastLayers);

}  // namespace platform::physics2d

#pragma once
// What physics queries take and give back.
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Object;
class Rigidbody;

namespace physics {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Everything but layer 2, "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, 1};
};

// Valid until the next change to the scene; do not keep the pointers.
struct RaycastHit {
  glm::vec3 point{0, 0, 0};
  glm::vec3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Object* object = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
};

}  // namespace physics
}  // namespace platform

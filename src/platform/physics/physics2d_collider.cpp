/*
 * Lists a 2D collider in its scene's registry while enabled, and computes a box's outline for the
 * queries. registeredIn_ remembers the scene holding the entry, so a repeated enable adds nothing
 * and removal goes to that same scene.
 */
#include "platform/physics/physics2d_collider.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/physics/physics2d_registry.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

namespace platform {

Collider2D::~Collider2D() {
  if (registeredIn_) physics2d::detail::Unregister(*registeredIn_, *this);
}

void Collider2D::OnEnable() {
  if (registeredIn_) return;
  registeredIn_ = &GetScene();
  physics2d::detail::Register(*registeredIn_, *this);
}

void Collider2D::OnDisable() {
  if (!registeredIn_) return;
  physics2d::detail::Unregister(*registeredIn_, *this);
  registeredIn_ = nullptr;
}

bool BoxCollider2D::WorldQuad(glm::vec3& corner, glm::vec3& edgeX, glm::vec3& edgeY) const {
  const Transform& t = GetTransform();
  // A negative size gives the same outline as a positive one.
  const glm::vec2 half = glm::abs(size) * 0.5f;
  corner = t.TransformPoint(glm::vec3(offset - half, 0));
  // Edges are differences of transformed points, so translation cancels out. Untransformed, size
  // (2, 4) gives edges (2, 0, 0) and (0, 4, 0).
  edgeX = t.TransformPoint(glm::vec3(offset.x + half.x, offset.y - half.y, 0)) - corner;
  edgeY = t.TransformPoint(glm::vec3(offset.x - half.x, offset.y + half.y, 0)) - corner;
  const glm::vec3 n = glm::cross(edgeX, edgeY);
  // The squared length of n is the area squared, so the area must exceed 1e-10.
  return glm::dot(n, n) > 1e-20f;
}

PLATFORM_COMPONENT(BoxCollider2D) {
  b.Field("offset", &BoxCollider2D::offset);
  b.Field("size", &BoxCollider2D::size);
}

}  // namespace platform

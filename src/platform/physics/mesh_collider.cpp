/*
 * Describes a mesh by a revision number instead of its geometry, which keeps comparing
 * descriptions cheap. BuildShape reads the lists from the collider itself.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/scene/component_type.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int32_t> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // Going from 0 to 1, say, makes the inherited Matches() fail for the old description, even if
  // the new lists are identical.
  ++revision_;
}

physics::ShapeDesc MeshCollider::Describe() const {
  physics::ShapeDesc d;
  d.kind = vertices.empty() ? physics::ShapeKind::Box : physics::ShapeKind::Mesh;
  d.center = center;
  d.size = size;
  d.convex = convex;
  d.meshRevision = revision_;
  return d;
}

PLATFORM_COMPONENT(MeshCollider) {
  b.Base<Collider>();
  b.Field("vertices", &MeshCollider::vertices);
  b.Field("triangles", &MeshCollider::triangles);
  b.Field("convex", &MeshCollider::convex);
  b.Field("center", &MeshCollider::center);
  b.Field("size", &MeshCollider::size);
}

}  // namespace platform

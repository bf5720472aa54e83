#pragma once
// The triangles a navigation mesh is baked from, in world space: gathered
// from the static colliders (and, if asked, the mesh renderers) below a
// scene object. Triggers and colliders riding on a rigidbody are skipped:
// only what stands still shapes the walkable ground.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/query_types.h"

namespace platform {
class Object;
}

namespace platform::nav {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  size_t VertexCount() const { return vertices.size() / 3; }
  size_t TriangleCount() const { return triangles.size() / 3; }
  bool Empty() const { return triangles.empty(); }
  void Clear();

  // An axis-aligned box of `size` around `center`, placed by `toWorld`.
  void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size);
  // Triangles given by index into `points`; out-of-range indices are skipped.
  void AddTriangles(const glm::mat4& toWorld, const std::vector<glm::vec3>& points, const std::vector<int32_t>& indices);
  void AddTriangles(const glm::mat4& toWorld, const std::vector<glm::vec3>& points, const std::vector<uint32_t>& indices);
};

struct CollectOptions {
  uint32_t layerMask = physics::kAllLayers;  // objects on these layers count
  bool useColliders = true;
  bool useRenderMeshes = false;
};

// Everything active below `root` (root included). Spheres and capsules
// count as their bounding boxes.
NavGeometry CollectGeometry(const Object& root, const CollectOptions& options = {});

}  // namespace platform::nav

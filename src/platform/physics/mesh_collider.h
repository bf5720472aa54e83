#pragma once
// A collider from a plain vertex and triangle list. Without vertices it is
// a box of `center` and `size`. A concave mesh is for static colliders; on
// a Rigidbody the mesh collides as its convex hull.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int32_t> triangles;  // three vertex indices per triangle
  bool convex = false;
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{1, 1, 1};

  // Changing the lists after the collider is enabled goes through here, so
  // that the world rebuilds the shape.
  void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int32_t> newTriangles);

  physics::ShapeDesc Describe() const override;

 private:
  uint64_t revision_ = 0;
};

}  // namespace platform

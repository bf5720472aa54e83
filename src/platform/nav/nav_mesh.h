#pragma once
// A baked navigation mesh (one Detour tile) and the path queries on it.
// Bake returns null, with the reason in `error`, when the geometry holds no
// walkable ground or a bake step fails; callers keep going without a mesh.
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_types.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace platform::nav {

class NavMesh {
 public:
  // How far from the mesh a point may be and still count as on it.
  static constexpr glm::vec3 kDefaultSearchExtents{2.0f, 4.0f, 2.0f};

  static std::shared_ptr<NavMesh> Bake(const NavGeometry& geometry, const BakeSettings& settings,
                                       std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const BakeSettings& Settings() const { return settings_; }
  int PolygonCount() const { return polygons_; }

  // The nearest point of the mesh within `extents` of `p`, if any.
  std::optional<glm::vec3> NearestPoint(const glm::vec3& p, const glm::vec3& extents = kDefaultSearchExtents) const;
  // A straight-line path from start to end (each first put on the mesh).
  // Partial when the end cannot be reached: then it ends at the nearest
  // reachable spot.
  NavPath FindPath(const glm::vec3& start, const glm::vec3& end,
                   const glm::vec3& extents = kDefaultSearchExtents) const;

  // Engine side: the Detour objects, for the crowd.
  dtNavMesh* Detour() const;
  dtNavMeshQuery* Query() const;

 private:
  struct Impl;
  NavMesh();
  std::unique_ptr<Impl> impl_;
  BakeSettings settings_;
  int polygons_ = 0;
};

}  // namespace platform::nav

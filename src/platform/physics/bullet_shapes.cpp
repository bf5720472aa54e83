/*
 * Turns a collider's description and its object's scale into a Bullet shape with the scale already
 * worked in, so the shape itself needs no scaling later. BuildShape picks the Bullet class by
 * kind; meshes go on to BuildMesh, which makes either a convex hull or a triangle tree and falls
 * back to a box when the triangles cannot be used. Sizes are made positive and held above a small
 * minimum for boxes, spheres and capsule radii.
 */
#include "platform/physics/bullet_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/object.h"

namespace platform::physics {
namespace {

// Bullet keeps a margin inside boxes; thin boxes need a smaller one or
// their inner box turns inside out.
constexpr float kMinHalfExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kHullMargin = 0.005f;

std::unique_ptr<btCollisionShape> MakeBox(glm::vec3 half) {
  half = glm::max(glm::abs(half), glm::vec3(kMinHalfExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  const float smallest = std::min({half.x, half.y, half.z});
  // The margin is at most a quarter of the thinnest half extent: 0.02 gives 0.005, while 0.5 would
  // allow 0.125 and so keeps the default 0.04.
  box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
  return box;
}

// BuildMesh indexes the vertices unchecked, so one index out of range or an incomplete last
// triangle refuses the whole list.
bool TrianglesUsable(const MeshCollider& m) {
  if (m.triangles.empty() || m.triangles.size() % 3 != 0) return false;
  const auto n = static_cast<int64_t>(m.vertices.size());
  return std::all_of(m.triangles.begin(), m.triangles.end(), [n](int32_t i) { return i >= 0 && i < n; });
}

BuiltShape BuildMesh(const MeshCollider& m, const ShapeDesc& d, const glm::vec3& scale, bool convexOnly) {
  BuiltShape out;
  if (convexOnly || d.convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& v : m.vertices) hull->addPoint(ToBt(v * scale), false);
    // Bullet grows a hull by its margin: keep that small, so it rests
    // close to where its vertices say.
    hull->setMargin(kHullMargin);
    // The points were added without updating the bounds each time, so they are worked out once
    // here.
    hull->recalcLocalAabb();
    out.shape = std::move(hull);
    return out;
  }
  if (!TrianglesUsable(m)) {
    log::Warning("MeshCollider on " + m.GetObject().Name() + " has no usable triangles; using its box");
    out.shape = MakeBox(d.size * scale * 0.5f);
    out.localCenter = d.center;
    return out;
  }
  out.mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3)
    out.mesh->addTriangle(ToBt(m.vertices[m.triangles[i]] * scale), ToBt(m.vertices[m.triangles[i + 1]] * scale),
                          ToBt(m.vertices[m.triangles[i + 2]] * scale), false);
  // The shape only points at the triangle mesh: out.mesh must live as long as out.shape.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  return out;
}

}  // namespace

BuiltShape BuildShape(const Collider& collider, const ShapeDesc& d, const glm::vec3& scale, bool convexOnly) {
  const glm::vec3 s = glm::abs(scale);
  BuiltShape out;
  out.localCenter = d.center;
  switch (d.kind) {
    case ShapeKind::Box:
      out.shape = MakeBox(d.size * s * 0.5f);
      break;
    case ShapeKind::Sphere: {
      const float r = std::abs(d.radius) * std::max({s.x, s.y, s.z});
      out.shape = std::make_unique<btSphereShape>(std::max(r, kMinHalfExtent));
      break;
    }
    case ShapeKind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = std::max(std::abs(d.radius) * radial, kMinHalfExtent);
      // Bullet's height leaves out the caps. Radius 0.5 and height 2 give a cylinder of 1; a
      // height below the diameter gives 0, a sphere.
      const float cylinder = std::max(0.0f, std::abs(d.height) * s[axis] - 2 * r);
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ShapeKind::Mesh:
      if (auto* m = dynamic_cast<const MeshCollider*>(&collider)) {
        // Replaces the whole result, localCenter included: vertices already say where the mesh
        // sits, so only the fallback box uses d.center. The scale keeps its sign here, so a
        // mirrored object gets a mirrored mesh.
        out = BuildMesh(*m, d, scale, convexOnly);
      } else {
        out.shape = MakeBox(d.size * s * 0.5f);
      }
      break;
  }
  return out;
}

}  // namespace platform::physics

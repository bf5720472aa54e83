/*
 * Turns scene components into one world-space triangle list for the bake. CollectGeometry picks
 * the components, and a helper for each kind appends to the same NavGeometry. Each append notes
 * the vertex count first and adds it to its own indices, so the shapes share one vertex array
 * without knowing of each other.
 */
#include "platform/nav/nav_geometry.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"

namespace platform::nav {
namespace {

void Push(NavGeometry& g, const glm::mat4& toWorld, const glm::vec3& p) {
  const glm::vec4 w = toWorld * glm::vec4(p, 1.0f);
  g.vertices.push_back(w.x);
  g.vertices.push_back(w.y);
  g.vertices.push_back(w.z);
}

// One body for both index types. All points go in, even unused ones, so that an index needs just
// the base added: after one box the base is 8, and index 2 becomes 10.
template <class Index>
void AddIndexed(NavGeometry& g, const glm::mat4& toWorld, const std::vector<glm::vec3>& points,
                const std::vector<Index>& indices) {
  const int base = static_cast<int>(g.VertexCount());
  for (const glm::vec3& p : points) Push(g, toWorld, p);
  const int64_t count = static_cast<int64_t>(points.size());
  // Writing the bound as i + 2 keeps an empty list from wrapping below zero and drops an
  // incomplete last triangle: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    // Widened to 64 bits so that a negative signed index and an unsigned one above the int range
    // both fail the checks below instead of wrapping into range.
    const int64_t a = static_cast<int64_t>(indices[i]);
    const int64_t b = static_cast<int64_t>(indices[i + 1]);
    const int64_t c = static_cast<int64_t>(indices[i + 2]);
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    g.triangles.push_back(base + static_cast<int>(a));
    g.triangles.push_back(base + static_cast<int>(b));
    g.triangles.push_back(base + static_cast<int>(c));
  }
}

// The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. An object on such a layer matches no mask.
bool OnMask(const Object& o, uint32_t mask) {
  const int layer = o.Layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Colliders of a kind not tested here add nothing. A mesh collider without vertices of its own
// falls back to its box.
void AddCollider(NavGeometry& g, const Collider& c) {
  const glm::mat4& m = c.GetTransform().LocalToWorld();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    g.AddBox(m, box->center, box->size);
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    if (mesh->vertices.empty()) g.AddBox(m, mesh->center, mesh->size);
    else g.AddTriangles(m, mesh->vertices, mesh->triangles);
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    g.AddBox(m, sphere->center, glm::vec3(sphere->radius * 2));
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    glm::vec3 size(capsule->radius * 2);
    // The clamp keeps the axis a valid vector index. The height counts the round ends and cannot
    // be less than the diameter: radius 0.5 and height 2 along y give 1 x 2 x 1, while height 0.6
    // gives a cube of 1.
    const int axis = std::clamp(capsule->direction, 0, 2);
    size[axis] = std::max(capsule->height, capsule->radius * 2);
    g.AddBox(m, capsule->center, size);
  }
}

// Follows the same base and range rules as AddIndexed, but reads positions out of full render
// vertices. A renderer without a mesh adds nothing.
void AddRenderer(NavGeometry& g, const MeshRenderer& r) {
  const render::Mesh* mesh = r.mesh.get();
  if (!mesh) return;
  const int base = static_cast<int>(g.VertexCount());
  const glm::mat4& m = r.GetTransform().LocalToWorld();
  for (const render::Vertex& v : mesh->vertices) Push(g, m, v.position);
  const uint32_t count = static_cast<uint32_t>(mesh->vertices.size());
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
    if (a >= count || b >= count || c >= count) continue;
    g.triangles.push_back(base + static_cast<int>(a));
    g.triangles.push_back(base + static_cast<int>(b));
    g.triangles.push_back(base + static_cast<int>(c));
  }
}

}  // namespace

void NavGeometry::Clear() {
  vertices.clear();
  triangles.clear();
}

// Corner i takes its signs from its bits: bit 0 is x, bit 1 is y, bit 2 is z, so corner 6 is (-x,
// +y, +z). The face table relies on this numbering; change both together.
void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  const int base = static_cast<int>(VertexCount());
  for (int i = 0; i < 8; ++i)
    Push(*this, toWorld, center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Wound so that each face's normal points outwards seen from y up
  // (Recast reads counter-clockwise from above as up-facing).
  static const int kFaces[12][3] = {
      {2, 6, 7}, {2, 7, 3},  // top (+y)
      {0, 1, 5}, {0, 5, 4},  // bottom (-y)
      {1, 3, 7}, {1, 7, 5},  // +x
      {0, 4, 6}, {0, 6, 2},  // -x
      {4, 5, 7}, {4, 7, 6},  // +z
      {0, 2, 3}, {0, 3, 1},  // -z
  };
  for (const auto& f : kFaces)
    for (int k : f) triangles.push_back(base + k);
}

void NavGeometry::AddTriangles(const glm::mat4& toWorld, const std::vector<glm::vec3>& points,
                               const std::vector<int32_t>& indices) {
  AddIndexed(*this, toWorld, points, indices);
}

void NavGeometry::AddTriangles(const glm::mat4& toWorld, const std::vector<glm::vec3>& points,
                               const std::vector<uint32_t>& indices) {
  AddIndexed(*this, toWorld, points, indices);
}

// An object with both a collider and a renderer is added twice when both options are on. The
// result may be empty, which NavMesh::Bake turns into an error.
NavGeometry CollectGeometry(const Object& root, const CollectOptions& options) {
  NavGeometry g;
  if (options.useColliders)
    for (Collider* c : root.GetComponentsInChildren<Collider>())
      if (c->Enabled() && !c->isTrigger && !c->GetObject().GetComponentInParent<Rigidbody>() && OnMask(c->GetObject(), options.layerMask))
        AddCollider(g, *c);
  if (options.useRenderMeshes)
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
      if (r->Enabled() && OnMask(r->GetObject(), options.layerMask)) AddRenderer(g, *r);
  return g;
}

}  // namespace platform::nav

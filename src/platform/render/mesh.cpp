#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <map>

#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/render/obj_reader.h"
#include "platform/render/primitives.h"
#include "platform/resources/resource_root.h"

namespace platform::render {
namespace {

// Ids are handed out in sequence and not reused, so a new mesh at a freed address still differs
// from the old one. Atomic, so meshes may be constructed on several threads.
std::atomic<uint64_t> gNextMeshId{1};

std::map<std::string, MeshPtr, std::less<>>& Cache() {
  static std::map<std::string, MeshPtr, std::less<>> cache;
  return cache;
}

// Round shapes far away or small on screen are drawn with fewer sides: a
// software rasteriser pays for every triangle, however few pixels it covers.
constexpr float kMediumBelow = 64, kCoarseBelow = 28;

MeshPtr WithLods(MeshPtr fine, MeshPtr medium, MeshPtr coarse) {
  fine->lods = {{kMediumBelow, std::move(medium)}, {kCoarseBelow, std::move(coarse)}};
  return fine;
}

MeshPtr Builtin(std::string_view name) {
  if (name == "Cube" || name == "Box") return MakeBox();
  if (name == "Plane") return MakePlane();
  if (name == "Quad") return MakeQuad();
  if (name == "Cylinder") return WithLods(MakeCylinder(), MakeCylinder(10), MakeCylinder(6));
  if (name == "Cone") return WithLods(MakeCone(), MakeCone(10), MakeCone(6));
  if (name == "Sphere") return WithLods(MakeSphere(), MakeSphere(10, 6), MakeSphere(6, 4));
  if (name == "Capsule") return WithLods(MakeCapsule(), MakeCapsule(10, 2), MakeCapsule(6, 1));
  return nullptr;
}

}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}

const Mesh& Mesh::ForSize(float pixelsAcross) const {
  const Mesh* chosen = this;
  for (const Lod& lod : lods)
    if (lod.mesh && pixelsAcross < lod.below && lod.mesh->SubMeshCount() == SubMeshCount()) chosen = lod.mesh.get();
  return *chosen;
}

void Mesh::Changed() {
  if (vertices.empty()) {
    bounds_ = {};
  } else {
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    bounds_.min = bounds_.max = vertices[0].position;
    for (const Vertex& v : vertices) {
      bounds_.min = glm::min(bounds_.min, v.position);
      bounds_.max = glm::max(bounds_.max, v.position);
    }
  }
  ++version_;
}

void Mesh::RecalculateNormals() {
  for (Vertex& v : vertices) v.normal = glm::vec3(0);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Front faces wind clockwise as seen, so this cross product points out.
    const glm::vec3 n = glm::cross(vertices[b].position - vertices[a].position,
                                   vertices[c].position - vertices[a].position);
    // The cross product is as long as twice the triangle's area, so adding it unnormalised gives
    // larger triangles more weight.
    vertices[a].normal += n, vertices[b].normal += n, vertices[c].normal += n;
  }
  for (Vertex& v : vertices) {
    const float len = glm::length(v.normal);
    // Unused vertices and those with only degenerate triangles have no direction to normalise;
    // they get straight up instead of a division by zero.
    v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0, 1, 0);
  }
  ++version_;
}

bool Mesh::Valid() const {
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= vertices.size()) return false;
  // The sum is done in 64 bits because a large firstIndex plus indexCount could wrap around in 32
  // and seem to fit.
  for (const SubMesh& s : submeshes)
    if (s.indexCount % 3 != 0 || static_cast<uint64_t>(s.firstIndex) + s.indexCount > indices.size()) return false;
  return true;
}

SubMesh Mesh::GetSubMesh(size_t i) const {
  if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  // Past the end gives an empty range, so nothing is drawn for it.
  return i < submeshes.size() ? submeshes[i] : SubMesh{};
}

MeshPtr LoadMesh(std::string_view nameOrPath) {
  auto& cache = Cache();
  if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
  MeshPtr m = Builtin(nameOrPath);
  if (!m) {
    const std::filesystem::path file = ResourceFile(nameOrPath, ".obj");
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) m = LoadObj(file);
    if (!m) {
      log::Warning("mesh " + std::string(nameOrPath) + " not found");
      return nullptr;
    }
  }
  // Replaces the bare file stem that LoadObj gave, so the name matches the cache key.
  m->name = std::string(nameOrPath);
  cache.emplace(std::string(nameOrPath), m);
  return m;
}

void ClearMeshCache() { Cache().clear(); }

}  // namespace platform::render

namespace platform {
bool FieldTraits<std::shared_ptr<render::Mesh>>::Read(const FieldValue& v, std::shared_ptr<render::Mesh>& out,
                                                  FieldContext&) {
  return ReadByResourcePath(v, out, [](const std::string& path) { return render::LoadMesh(path); });
}
}  // namespace platform

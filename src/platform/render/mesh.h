#pragma once
// Triangle meshes kept in memory; the renderer copies them to the GPU and
// refreshes its copy whenever Version() moves (call Changed() after editing).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/handle.h"
#include "platform/templates/field_value.h"

namespace platform::render {

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
};

// A range of the index list drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;     // triangles
  std::vector<SubMesh> submeshes;    // empty: one covering every index

  // Coarser stand-ins with the same submeshes, finest first: where the
  // mesh's bounding sphere measures under `below` pixels across, that
  // stand-in is drawn (shadow maps measure in their texels).
  struct Lod {
    float below;
    std::shared_ptr<Mesh> mesh;
  };
  std::vector<Lod> lods;
  // What to draw at a size on screen: this mesh or one of its stand-ins.
  const Mesh& ForSize(float pixelsAcross) const;

  // After editing the lists: fixes the bounds and lets the renderer re-upload.
  void Changed();
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  const Bounds& GetBounds() const { return bounds_; }
  // Every index points at a vertex and the submeshes stay within the list.
  bool Valid() const;
  size_t SubMeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
  SubMesh GetSubMesh(size_t i) const;

  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  std::weak_ptr<char> LifetimeToken() const { return lifetime_.Watch(); }

 private:
  Bounds bounds_;
  uint64_t id_;
  uint64_t version_ = 1;
  Lifetime lifetime_;
};

using MeshPtr = std::shared_ptr<Mesh>;

// A built-in shape by name ("Cube"/"Box", "Plane", "Quad", "Cylinder",
// "Cone", "Sphere", "Capsule"), else an OBJ file under resources/
// ("Models/Tree" reads Models/Tree.obj). Cached; null and a warning when
// neither.
MeshPtr LoadMesh(std::string_view nameOrPath);
void ClearMeshCache();

}  // namespace platform::render

namespace platform {
template <>
struct FieldTraits<std::shared_ptr<render::Mesh>> {
  static bool Read(const FieldValue& v, std::shared_ptr<render::Mesh>& out, FieldContext& ctx);
};
}  // namespace platform

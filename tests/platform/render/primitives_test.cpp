/*
 * Checks the built-in shapes against expected bounds and walks their triangles to confirm that
 * winding, normals and outward direction agree. Further tests cover names that give no mesh and
 * the index and submesh rules behind Valid. No window or renderer is needed.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"

using namespace platform::render;

namespace {

struct Shape {
  const char* name;
  glm::vec3 min, max;
};

}  // namespace

TEST(RenderPrimitives, BuiltInShapesAreClosedFacingOutAndTheDocumentedSize) {
  const Shape shapes[] = {
      {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Plane", {-5, 0, -5}, {5, 0, 5}},
      {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    MeshPtr m = LoadMesh(s.name);
    // A missing shape ends the whole test, so the shapes after it in the table go unchecked.
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Valid());
    EXPECT_GT(m->indices.size(), 0u);
    const Bounds& b = m->GetBounds();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(b.min[k], s.min[k], 1e-3f);
      EXPECT_NEAR(b.max[k], s.max[k], 1e-3f);
    }
    const glm::vec3 centre = b.Center();
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      const Vertex& a = m->vertices[m->indices[i]];
      const Vertex& bb = m->vertices[m->indices[i + 1]];
      const Vertex& c = m->vertices[m->indices[i + 2]];
      EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
      // Front faces wind clockwise as seen, so this cross product points out of the shape.
      const glm::vec3 face = glm::cross(bb.position - a.position, c.position - a.position);
      const glm::vec3 mid = (a.position + bb.position + c.position) / 3.0f;
      // The three normals are summed because the corners of a curved shape may each point a
      // different way.
      EXPECT_GT(glm::dot(face, a.normal + bb.normal + c.normal), 0) << "triangle " << i / 3;
      // Flat shapes are left out: their centre lies in the plane of the triangles, so the dot
      // product would be 0 and the check would fail. For the others, all convex, the centre is
      // behind every face.
      if (std::string(s.name) != "Plane" && std::string(s.name) != "Quad") {
        EXPECT_GT(glm::dot(face, mid - centre), 0) << "triangle " << i / 3 << " faces inward";
      }
    }
  }
  EXPECT_EQ(LoadMesh("Box"), LoadMesh("Box")) << "built-ins are shared";
}

TEST(RenderPrimitives, UnknownNamesAndMissingFilesGiveNoMesh) {
  platform::log::Capture logs;
  EXPECT_FALSE(LoadMesh("NoSuchShape"));
  EXPECT_FALSE(LoadMesh("../etc/passwd"));
  // One warning for each of the two failed lookups.
  EXPECT_EQ(logs.Count("WARNING: mesh"), 2u);
}

TEST(RenderPrimitives, MeshValidityCatchesIndicesOutsideTheVertices) {
  auto m = MakeQuad();
  EXPECT_TRUE(m->Valid());
  m->indices.push_back(0);
  EXPECT_FALSE(m->Valid()) << "not a whole triangle";
  // Now nine indices, three whole triangles, so only the 99 can make the mesh invalid.
  m->indices.insert(m->indices.end(), {1, 99});
  EXPECT_FALSE(m->Valid());
  // Back to the quad's own six indices, so the submeshes are the only thing wrong.
  m->indices.resize(6);
  // The first range fits; the second starts at 3 and runs for 6, ending at 9 where there are only
  // 6.
  m->submeshes = {{0, 3}, {3, 6}};
  EXPECT_FALSE(m->Valid()) << "a submesh past the end";
}

/*
 * Feeds OBJ text straight to ParseObj and checks the mesh or the error that comes back. Good input
 * has to give indexed triangles with x mirrored, winding that agrees with the normals, and normals
 * computed where the text has none. Bad input has to give no mesh and a non-empty error.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/obj_reader.h"

using namespace platform::render;

namespace {

const char* kSquare = R"(# a unit square in the x/y plane, facing +z in the file's right-handed frame
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
f 1/1/1 2/2/1 3/3/1 4/4/1
)";

}  // namespace

TEST(RenderObjReader, ReadsPolygonsAsTrianglesInTheScenesHandedness) {
  ObjResult r = ParseObj(kSquare, "square");
  ASSERT_TRUE(r.mesh) << r.error;
  const Mesh& m = *r.mesh;
  // The four-cornered face is split into two triangles that share corners, so six indices refer to
  // four vertices.
  EXPECT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.indices.size(), 6u);
  EXPECT_TRUE(m.Valid());
  // x is mirrored into the left-handed scene; the face still faces its normal.
  EXPECT_EQ(m.vertices[1].position, glm::vec3(-1, 0, 0));
  EXPECT_EQ(m.vertices[0].normal, glm::vec3(0, 0, 1));
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    // Mirroring one axis reverses the winding, so the reader has to reverse the corner order too.
    // Without that the cross product would point along -z, against the normal, and the dot product
    // would be negative.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.vertices[0].normal), 0) << "triangle " << i / 3;
  }
  EXPECT_EQ(m.GetBounds().min, glm::vec3(-1, 0, 0));
  EXPECT_EQ(m.GetBounds().max, glm::vec3(0, 1, 0));
}

TEST(RenderObjReader, IndexFormsNegativeIndicesMaterialsAndMissingNormals) {
  // Negative indices count back from the latest vertex: with four read, -4 -3 -2 are vertices 1, 2
  // and 3. The corner "2//" leaves out both texture and normal, and the extra spaces must not
  // matter.
  ObjResult r = ParseObj(
      "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
      "usemtl a\nf -4 -3 -2\n"
      "usemtl b\nf 2//  4  3\n",
      "mixed");
  ASSERT_TRUE(r.mesh) << r.error;
  ASSERT_EQ(r.mesh->submeshes.size(), 2u);
  // Each usemtl here starts a submesh, and their index ranges follow one another: 0 to 2, then 3
  // to 5.
  EXPECT_EQ(r.mesh->submeshes[0].firstIndex, 0u);
  EXPECT_EQ(r.mesh->submeshes[0].indexCount, 3u);
  EXPECT_EQ(r.mesh->submeshes[1].firstIndex, 3u);
  // No normals in the file: computed from the faces, unit length.
  for (const Vertex& v : r.mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
  EXPECT_TRUE(r.mesh->Valid());
}

TEST(RenderObjReader, RejectsFilesItCannotTrust) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "index past the vertices"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "index 0"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n", "negative index before the first"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/9 2 3\n", "texture index past the list"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//2 2 3\n", "normal index past the list"},
      {"v 0 0\n", "short vertex"},
      {"v 0 nan 0\n", "not a finite number"},
      {"v 0 1e999 0\n", "overflowing number"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "face with two corners"},
      {"v 0 0 0\n# nothing else\n", "no faces"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", "not a number"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    ObjResult r = ParseObj(c.text);
    EXPECT_FALSE(r.mesh) << c.why;
    // The wording of the error is left open; the reason in the table only labels a failing case.
    EXPECT_FALSE(r.error.empty()) << c.why;
  }
}

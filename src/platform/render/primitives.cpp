/*
 * Builds each shape from rings, caps and flat faces that append to one Builder, whose Done() sets
 * the bounds and gives out the mesh. Helpers refer to vertices by index, so a shape notes the
 * vertex count before it adds a ring it will join later. Triangle() settles the winding from the
 * normals, so callers need only list corners in order around a face, but the vertices and their
 * normals must be there first. Segment and ring counts are clamped, which keeps the loops from
 * dividing by zero.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace platform::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Builder {
  MeshPtr mesh = std::make_shared<Mesh>();

  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    mesh->vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(mesh->vertices.size() - 1);
  }
  // Winds the triangle so it faces along its vertices' normals (front faces
  // wind clockwise as seen); degenerate triangles are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // The cross product of two edges is at right angles to the triangle, and its length is twice
    // the area.
    const auto& v = mesh->vertices;
    const glm::vec3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // A small limit rather than zero, because the cosine at a sphere's pole is not exactly 0 in
    // floats and leaves slivers there.
    if (glm::dot(cr, cr) < 1e-14f) return;
    // A negative dot product means the winding faces against the normals; swapping two corners
    // turns it round.
    if (glm::dot(cr, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  MeshPtr Done() {
    mesh->Changed();
    return mesh;
  }
};

// A ring of vertices at height y, radius r, with outward normals tilted by ny.
void Ring(Builder& b, int segments, float y, float r, float ny, float v) {
  // One vertex more than there are segments: the last sits where the first does but has u = 1
  // instead of 0, so the texture does not run backwards over the final segment.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const glm::vec3 dir(std::sin(a), 0, std::cos(a));
    b.Vertex(dir * r + glm::vec3(0, y, 0), glm::normalize(glm::vec3(dir.x, ny, dir.z)),
             {static_cast<float>(i) / segments, v});
  }
}

void Cap(Builder& b, int segments, float y, float r, bool up) {
  const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  // The cap has its own rim vertices, with flat normals, instead of sharing the side's; this keeps
  // the edge sharp.
  const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(b.mesh->vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    b.Vertex({std::sin(a) * r, y, std::cos(a) * r}, n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
  }
  for (int i = 0; i < segments; ++i) b.Triangle(centre, first + i, first + i + 1);
}

// Takes the index of each ring's first vertex. Both rings must have been made with this same
// segment count.
void JoinRings(Builder& b, uint32_t lower, uint32_t upper, int segments) {
  for (int i = 0; i < segments; ++i) b.Quad(lower + i, upper + i, upper + i + 1, lower + i + 1);
}

// Rings of a sphere of radius r from latitude lat0 to lat1 (radians, -pi/2 … pi/2), centred at cy.
void SphereBand(Builder& b, int segments, int rings, float r, float cy, float lat0, float lat1, float v0, float v1) {
  // Rows lie one after another, segments + 1 vertices each, so row j starts at first + j *
  // (segments + 1).
  const uint32_t first = static_cast<uint32_t>(b.mesh->vertices.size());
  for (int j = 0; j <= rings; ++j) {
    const float lat = lat0 + (lat1 - lat0) * j / rings;
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * i / segments;
      const glm::vec3 n(std::cos(lat) * std::sin(a), std::sin(lat), std::cos(lat) * std::cos(a));
      b.Vertex(n * r + glm::vec3(0, cy, 0), n,
               {static_cast<float>(i) / segments, v0 + (v1 - v0) * j / rings});
    }
  }
  for (int j = 0; j < rings; ++j)
    JoinRings(b, first + j * (segments + 1), first + (j + 1) * (segments + 1), segments);
}

}  // namespace

MeshPtr MakeBox(const glm::vec3& size) {
  Builder b;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes across the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // For n = (1, 0, 0), u is (0, 1, 0) and w is (0, 0, 1). The corner (-1, -1) then lands on (1,
    // -1, -1) * h, or (0.5, -0.5, -0.5) in a unit box.
    const glm::vec3 w = glm::cross(n, u);
    uint32_t idx[4];
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
      const glm::vec3 p = (n + u * corners[k].x + w * corners[k].y) * h;
      // Four vertices for each face, 24 in all, since corners shared between faces could not hold
      // three normals.
      idx[k] = b.Vertex(p, n, (corners[k] + 1.0f) * 0.5f);
    }
    b.Quad(idx[0], idx[1], idx[2], idx[3]);
  }
  return b.Done();
}

MeshPtr MakePlane(float size, int subdivisions) {
  Builder b;
  const int n = std::clamp(subdivisions, 1, 256);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
      b.Vertex({(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Rows are n + 1 vertices long. With n = 10, the first cell of the second row has a = 11 and
      // corners 11, 12, 23, 22.
      const uint32_t a = j * (n + 1) + i;
      b.Quad(a, a + 1, a + n + 2, a + n + 1);
    }
  return b.Done();
}

MeshPtr MakeQuad(float size) {
  Builder b;
  const float h = size * 0.5f;
  const glm::vec3 n(0, 0, -1);
  const uint32_t a = b.Vertex({-h, -h, 0}, n, {0, 0});
  const uint32_t c = b.Vertex({-h, h, 0}, n, {0, 1});
  const uint32_t d = b.Vertex({h, h, 0}, n, {1, 1});
  const uint32_t e = b.Vertex({h, -h, 0}, n, {1, 0});
  // The corners go round the edge; in a crossed order the two triangles would overlap and leave a
  // gap.
  b.Quad(a, c, d, e);
  return b.Done();
}

MeshPtr MakeCylinder(int segments) {
  const int s = std::clamp(segments, 3, 256);
  Builder b;
  const uint32_t lower = static_cast<uint32_t>(b.mesh->vertices.size());
  Ring(b, s, -1, 0.5f, 0, 0);
  const uint32_t upper = static_cast<uint32_t>(b.mesh->vertices.size());
  Ring(b, s, 1, 0.5f, 0, 1);
  JoinRings(b, lower, upper, s);
  // The caps come after the side and add their own vertices, so lower and upper still point at the
  // rings.
  Cap(b, s, 1, 0.5f, true);
  Cap(b, s, -1, 0.5f, false);
  return b.Done();
}

MeshPtr MakeCone(int segments) {
  const int s = std::clamp(segments, 3, 256);
  Builder b;
  // Side normals lean up by the slope: radius 0.5 over height 1.
  const float ny = 0.5f;
  const uint32_t base = static_cast<uint32_t>(b.mesh->vertices.size());
  Ring(b, s, -0.5f, 0.5f, ny, 0);
  const uint32_t apex = static_cast<uint32_t>(b.mesh->vertices.size());
  for (int i = 0; i <= s; ++i) {
    // The tip is repeated for each side, with a normal facing the middle of that side: with 16
    // segments the first looks 11.25 degrees round. One shared tip could not shade every side
    // properly.
    const float a = 2 * kPi * (i + 0.5f) / s;
    b.Vertex({0, 0.5f, 0}, glm::normalize(glm::vec3(std::sin(a), ny, std::cos(a))), {(i + 0.5f) / s, 1});
  }
  for (int i = 0; i < s; ++i) b.Triangle(base + i, apex + i, base + i + 1);
  Cap(b, s, -0.5f, 0.5f, false);
  return b.Done();
}

MeshPtr MakeSphere(int segments, int rings) {
  Builder b;
  // At least 2 rings, as a single one would join pole to pole and every triangle would be dropped.
  SphereBand(b, std::clamp(segments, 3, 256), std::clamp(rings, 2, 256), 0.5f, 0, -kPi / 2, kPi / 2, 0, 1);
  return b.Done();
}

MeshPtr MakeCapsule(int segments, int rings) {
  const int s = std::clamp(segments, 3, 256);
  const int r = std::clamp(rings, 1, 128);
  Builder b;
  // The lower half sphere is centred at -0.5 and reaches down to -1; r counts the rings of one
  // half.
  SphereBand(b, s, r, 0.5f, -0.5f, -kPi / 2, 0, 0, 0.25f);
  const uint32_t lower = static_cast<uint32_t>(b.mesh->vertices.size());
  // The straight part repeats the rim of each half sphere. Positions, level normals and v all
  // match there, so no seam shows.
  Ring(b, s, -0.5f, 0.5f, 0, 0.25f);
  const uint32_t upper = static_cast<uint32_t>(b.mesh->vertices.size());
  Ring(b, s, 0.5f, 0.5f, 0, 0.75f);
  JoinRings(b, lower, upper, s);
  // From bottom to top, v goes 0 to 0.25 on the lower half, to 0.75 on the side and to 1 on the
  // upper half.
  SphereBand(b, s, r, 0.5f, 0.5f, 0, kPi / 2, 0.75f, 1);
  return b.Done();
}

}  // namespace platform::render

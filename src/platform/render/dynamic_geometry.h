#pragma once
// Geometry rebuilt every frame (sprites, text, lines, trails, particles),
// in world space with colours baked into the vertices, ready for one
// blended, unlit draw per texture.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/particles/particle_system.h"

namespace platform {
class SpriteRenderer;
class TextLabel;
class LineRenderer;
class TrailRenderer;
}  // namespace platform

namespace platform::render {

struct DynamicVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::u8vec4 color;
};

struct DynamicMesh {
  std::vector<DynamicVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  // Corners in order around the quad.
  void AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c, const DynamicVertex& d);
};

glm::u8vec4 ToColor8(const glm::vec4& c);

// Where the viewer is, for things that turn to face it.
struct ViewInfo {
  glm::vec3 eye{0};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  bool orthographic = false;
};

void AppendSprite(DynamicMesh& out, const SpriteRenderer& sprite);
// The label's glyphs on one atlas page.
void AppendText(DynamicMesh& out, const TextLabel& label, int page);

struct RibbonPoint {
  glm::vec3 position;
  float width;
  glm::vec4 color;
  float u;  // 0 … 1 along the ribbon
};
// A strip through the points that turns its face to the viewer.
void AppendRibbon(DynamicMesh& out, std::span<const RibbonPoint> points, const ViewInfo& view);
void AppendLine(DynamicMesh& out, const LineRenderer& line, const ViewInfo& view);
void AppendTrail(DynamicMesh& out, const TrailRenderer& trail, double now, const ViewInfo& view);
// Camera-facing quads, farthest first; `tint` multiplies each colour.
void AppendParticles(DynamicMesh& out, std::span<const particles::Particle> particles, const glm::vec4& tint,
                     const ViewInfo& view);

}  // namespace platform::render

/*
 * Turns sprites, text, lines, trails and particles into triangles appended to a caller's
 * DynamicMesh. Sprites and glyphs go through their object's matrix into AddQuad; lines and trails
 * are first reduced to RibbonPoints and share AppendRibbon, which builds the strip. Nothing here
 * clears the mesh, so calls accumulate, and the order of calls is the order of triangles in the
 * index list.
 */
#include "platform/render/dynamic_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/transform.h"

namespace platform::render {

// Clamping keeps the casts within a byte, and the added 0.5 makes the truncation round to nearest:
// 0.5 gives 127.5 + 0.5 = 128, while 1 gives 255.5, cut to 255.
glm::u8vec4 ToColor8(const glm::vec4& c) {
  const glm::vec4 v = glm::clamp(c, glm::vec4(0), glm::vec4(1)) * 255.0f + 0.5f;
  return glm::u8vec4(static_cast<uint8_t>(v.r), static_cast<uint8_t>(v.g), static_cast<uint8_t>(v.b),
                     static_cast<uint8_t>(v.a));
}

void DynamicMesh::AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
                          const DynamicVertex& d) {
  // Read before the insert, so it is the index of corner a. With 4 vertices already present the
  // triangles are 4,5,6 and 4,6,7, sharing the a-c diagonal.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AppendSprite(DynamicMesh& out, const SpriteRenderer& sr) {
  if (!sr.sprite) return;
  const Sprite& s = *sr.sprite;
  const glm::vec2 size = s.WorldSize();
  // The pivot is a fraction of the size and lands on the object's origin: a 2 x 1 sprite with
  // pivot (0.5, 0) spans (-1, 0) to (1, 1).
  const glm::vec2 lo = -s.pivot * size, hi = (glm::vec2(1) - s.pivot) * size;
  glm::vec2 uv0 = s.UvMin(), uv1 = s.UvMax();
  // Flipping swaps texture coordinates only, so the quad keeps its place about the pivot and its
  // corner order.
  if (sr.flipX) std::swap(uv0.x, uv1.x);
  if (sr.flipY) std::swap(uv0.y, uv1.y);
  const glm::mat4& m = sr.GetTransform().LocalToWorld();
  const glm::u8vec4 c = ToColor8(sr.color * sr.ResolvedColor(0));
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
  out.AddQuad({at(lo.x, lo.y), {uv0.x, uv0.y}, c}, {at(lo.x, hi.y), {uv0.x, uv1.y}, c},
              {at(hi.x, hi.y), {uv1.x, uv1.y}, c}, {at(hi.x, lo.y), {uv1.x, uv0.y}, c});
}

void AppendText(DynamicMesh& out, const TextLabel& label, int page) {
  const TextLayout& layout = label.Layout();
  const glm::mat4& m = label.GetTransform().LocalToWorld();
  const glm::vec4 tint = label.color * label.ResolvedColor(0);
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
  auto glyphs = [&](glm::vec2 shift, glm::u8vec4 c) {
    for (const TextQuad& q : layout.quads) {
      // A glyph's uvs mean something only on its own page, so a label spread over two pages needs
      // one call for each.
      if (q.page != page) continue;
      const glm::vec2 lo = q.min + shift, hi = q.max + shift;
      out.AddQuad({at(lo.x, lo.y), {q.uvMin.x, q.uvMin.y}, c}, {at(lo.x, hi.y), {q.uvMin.x, q.uvMax.y}, c},
                  {at(hi.x, hi.y), {q.uvMax.x, q.uvMax.y}, c}, {at(hi.x, lo.y), {q.uvMax.x, q.uvMin.y}, c});
    }
  };
  // The rim's alpha is multiplied by the text's, so fading the label fades its outline too. An
  // outlined glyph costs ten quads: nine stamps and the text.
  if (label.outlineColor.a > 0 && label.outlineWidth > 0) {
    // The glyphs stamped around their place first, a little lower for a drop
    // of shadow, then the text itself over all of them.
    const glm::u8vec4 rim = ToColor8({glm::vec3(label.outlineColor), label.outlineColor.a * tint.a});
    const float w = label.outlineWidth * label.characterSize;
    static constexpr glm::vec2 kAround[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f},
                                            {0.7f, -0.7f}, {-0.7f, -0.7f}, {0.5f, -1.6f}};
    for (const glm::vec2 d : kAround) glyphs(d * w, rim);
  }
  glyphs({0, 0}, ToColor8(tint));
}

void AppendRibbon(DynamicMesh& out, std::span<const RibbonPoint> pts, const ViewInfo& view) {
  if (pts.size() < 2) return;
  const auto first = static_cast<uint32_t>(out.vertices.size());
  // Used if the very first point is already seen end-on.
  glm::vec3 lastSide = view.right;
  for (size_t i = 0; i < pts.size(); ++i) {
    // An end point stands in for its missing neighbour, so it takes the direction of its one
    // segment; inner points use the span between both neighbours, which evens out corners.
    const glm::vec3 prev = pts[i == 0 ? 0 : i - 1].position;
    const glm::vec3 next = pts[i + 1 < pts.size() ? i + 1 : i].position;
    // An orthographic view looks the same way everywhere, so the eye's position plays no part.
    const glm::vec3 toViewer = view.orthographic ? -view.forward : view.eye - pts[i].position;
    glm::vec3 side = glm::cross(next - prev, toViewer);
    const float len = glm::length(side);
    // Seen end-on the strip has no width to show; keep the last good side.
    side = len > 1e-8f ? side / len : lastSide;
    lastSide = side;
    const glm::vec3 half = side * (pts[i].width * 0.5f);
    const glm::u8vec4 c = ToColor8(pts[i].color);
    out.vertices.push_back({pts[i].position - half, {pts[i].u, 0}, c});
    out.vertices.push_back({pts[i].position + half, {pts[i].u, 1}, c});
  }
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    // Each point pushed two vertices, so segment i joins the pair at first + 2i to the next pair.
    // Three points give 6 vertices and 12 indices.
    const uint32_t a = first + 2 * i;
    out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

void AppendLine(DynamicMesh& out, const LineRenderer& line, const ViewInfo& view) {
  const std::vector<glm::vec3> world = line.WorldPoints();
  if (world.size() < 2) return;
  std::vector<float> along(world.size(), 0);
  for (size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + glm::distance(world[i - 1], world[i]);
  const float total = along.back();
  const glm::vec4 tint = line.ResolvedColor(0);
  std::vector<RibbonPoint> pts(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    // Width and colour follow distance, not point count: points at 0, 1 and 4 units along get t =
    // 0, 0.25 and 1. When all points coincide the index is used instead, avoiding a division by
    // zero.
    const float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(world.size() - 1);
    pts[i] = {world[i], line.startWidth + (line.endWidth - line.startWidth) * t, line.colorGradient.Evaluate(t) * tint,
              t};
  }
  AppendRibbon(out, pts, view);
}

void AppendTrail(DynamicMesh& out, const TrailRenderer& trail, double now, const ViewInfo& view) {
  // Also keeps the division by trail.time below from meeting zero.
  if (trail.time <= 0 || trail.Points().empty()) return;
  const glm::vec4 tint = trail.ResolvedColor(0);
  std::vector<RibbonPoint> pts;
  pts.reserve(trail.Points().size() + 1);
  auto push = [&](const glm::vec3& p, double age) {
    // Age as a share of the trail's lifetime: 0.5 s old with time 2 gives 0.25. Points past their
    // time stay at the end width and colour.
    const float t = std::clamp(static_cast<float>(age / trail.time), 0.0f, 1.0f);
    pts.push_back({p, trail.startWidth + (trail.endWidth - trail.startWidth) * t, trail.colorGradient.Evaluate(t) * tint,
                   t});
  };
  // From the object back to the oldest point.
  push(trail.GetTransform().Position(), 0);
  const auto& points = trail.Points();
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    // A point on top of the last one pushed would add a segment with no length. If all are
    // skipped, one point is left and AppendRibbon draws nothing.
    if (glm::distance(it->position, pts.back().position) < 1e-6f) continue;
    push(it->position, now - it->born);
  }
  AppendRibbon(out, pts, view);
}

void AppendParticles(DynamicMesh& out, std::span<const particles::Particle> parts, const glm::vec4& tint,
                     const ViewInfo& view) {
  std::vector<float> depth(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) depth[i] = glm::dot(parts[i].position - view.eye, view.forward);
  std::vector<uint32_t> order(parts.size());
  std::iota(order.begin(), order.end(), 0u);
  // Sorts indices, leaving the particles in place. Depth is measured along the view direction, and
  // equal depths keep their input order, so ties do not swap between frames.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return depth[a] > depth[b]; });
  for (uint32_t i : order) {
    const particles::Particle& p = parts[i];
    // Written as a negation so that a NaN size is skipped as well.
    if (!(p.size > 0)) continue;
    const float h = p.size * 0.5f;
    const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    // The view axes turned by the rotation in radians, scaled to half the size: a quarter turn
    // makes r point along view.up and u along minus view.right.
    const glm::vec3 r = (view.right * cs + view.up * sn) * h;
    const glm::vec3 u = (view.up * cs - view.right * sn) * h;
    const glm::u8vec4 c = ToColor8(p.color * tint);
    out.AddQuad({p.position - r - u, {0, 0}, c}, {p.position - r + u, {0, 1}, c}, {p.position + r + u, {1, 1}, c},
                {p.position + r - u, {1, 0}, c});
  }
}

}  // namespace platform::render

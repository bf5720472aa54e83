/*
 * Answers point and ray queries by walking a scene's registered colliders. Each is filtered by
 * layer, read as a parallelogram and tested in fractions u and v along its two edges, where 0 to 1
 * is inside. OverlapPoint and Raycast flatten the outline onto x/y, while GetRayIntersection meets
 * it in its own plane. Register and Unregister maintain the table the queries read.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "platform/physics/physics2d_collider.h"
#include "platform/physics/physics2d_registry.h"
#include "platform/scene/object.h"

namespace platform::physics2d {
namespace detail {
namespace {

// Holds plain pointers, so a collider has to unregister before it is destroyed.
std::unordered_map<const Scene*, std::vector<Collider2D*>>& Table() {
  static std::unordered_map<const Scene*, std::vector<Collider2D*>> table;
  return table;
}

}  // namespace

// Null when the scene has no entries. The pointer holds until the scene's last collider
// unregisters, since growing the map does not move its values.
const std::vector<Collider2D*>* CollidersOf(const Scene& scene) {
  auto& t = Table();
  auto it = t.find(&scene);
  return it == t.end() ? nullptr : &it->second;
}

void Register(Scene& scene, Collider2D& c) { Table()[&scene].push_back(&c); }

void Unregister(Scene& scene, Collider2D& c) {
  auto& t = Table();
  auto it = t.find(&scene);
  if (it == t.end()) return;
  std::erase(it->second, &c);
  if (it->second.empty()) t.erase(it);  // a later scene may reuse the address
}

}  // namespace detail

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// The range check keeps the shift defined; a layer outside 0 … 31 matches no mask. Layer 3 needs
// the bit of value 8.
bool InMask(const Collider2D& c, uint32_t mask) {
  const int layer = c.GetObject().Layer();
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// A collider's outline, read for a query.
struct Quad {
  glm::vec3 corner, ex, ey;
};

bool ReadQuad(const Collider2D& c, uint32_t mask, Quad& q) {
  return InMask(c, mask) && c.WorldQuad(q.corner, q.ex, q.ey);
}

// Where p sits in the outline projected on x/y, as fractions of the edges.
bool Project(const Quad& q, const glm::vec2& p, float& u, float& v) {
  // Solves w = u * e1 + v * e2 by cross products. With corner (1, 1), edges (2, 0) and (0, 4) and
  // p (2, 2), w is (1, 1) and det 8, giving u = 0.5 and v = 0.25.
  const glm::vec2 e1(q.ex), e2(q.ey), w = p - glm::vec2(q.corner);
  const float det = Cross(e1, e2);
  if (std::abs(det) < 1e-12f) return false;  // seen edge-on from the camera
  u = Cross(w, e2) / det;
  v = Cross(e1, w) / det;
  return true;
}

// In edge fractions, so the tolerance in world units grows with the edge.
constexpr float kEdgeSlop = 1e-5f;

bool Inside(float u, float v) {
  return u >= -kEdgeSlop && u <= 1 + kEdgeSlop && v >= -kEdgeSlop && v <= 1 + kEdgeSlop;
}

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Collider2D* OverlapPoint(Scene& scene, const glm::vec2& point, uint32_t layerMask, const glm::vec3& viewDirection) {
  const auto* list = detail::CollidersOf(scene);
  if (!list || !Finite(point)) return nullptr;
  Collider2D* best = nullptr;
  float bestDepth = 0;
  for (Collider2D* c : *list) {
    Quad q;
    float u, v;
    if (!ReadQuad(*c, layerMask, q) || !Project(q, point, u, v) || !Inside(u, v)) continue;
    // Rebuilds the 3D point under the query, so tilted outlines compare at that spot and not at
    // their corners.
    const float depth = glm::dot(q.corner + u * q.ex + v * q.ey, viewDirection);
    if (!best || depth < bestDepth) {
      best = c;
      bestDepth = depth;
    }
  }
  return best;
}

std::optional<RaycastHit2D> Raycast(Scene& scene, const glm::vec2& origin, const glm::vec2& direction, float distance,
                                    uint32_t layerMask) {
  const auto* list = detail::CollidersOf(scene);
  const float len2 = glm::dot(direction, direction);
  // The negated comparisons also turn away a NaN distance; an infinite one passes.
  if (!list || !Finite(origin) || !std::isfinite(len2) || !(len2 > 1e-12f) || !(distance >= 0)) return std::nullopt;
  const glm::vec2 d = direction / std::sqrt(len2);
  std::optional<RaycastHit2D> best;
  for (Collider2D* c : *list) {
    Quad q;
    float su, sv, eu, ev;
    // As d has unit length, the change from origin to origin + d is the rate per world unit, and
    // each t below is a distance.
    if (!ReadQuad(*c, layerMask, q) || !Project(q, origin, su, sv) || !Project(q, origin + d, eu, ev)) continue;
    // Clip the ray against the two slabs 0..1 of the outline's own axes.
    const float start[2] = {su, sv}, rate[2] = {eu - su, ev - sv};
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1, enterSide = 0;
    bool miss = false;
    // Example: start (-1, 0.5) with rate (0.5, 0) enters axis 0 at t = 2 and leaves at 4; axis 1
    // is parallel and within its slab, so the hit is at 2.
    for (int a = 0; a < 2 && !miss; ++a) {
      if (std::abs(rate[a]) < 1e-12f) {
        miss = start[a] < -kEdgeSlop || start[a] > 1 + kEdgeSlop;
        continue;
      }
      float t0 = -start[a] / rate[a], t1 = (1 - start[a]) / rate[a];
      int side = 0;
      // A negative rate reaches the edge at 1 before the edge at 0; side 1 records that for the
      // normal.
      if (t0 > t1) {
        std::swap(t0, t1);
        side = 1;
      }
      if (t0 > enter) {
        enter = t0;
        enterAxis = a;
        enterSide = side;
      }
      leave = std::min(leave, t1);
    }
    // A negative leave means the whole outline lies behind the origin.
    if (miss || enter > leave || leave < 0) continue;
    // An origin inside the outline has a negative enter and hits at distance 0.
    const float t = std::max(enter, 0.0f);
    if (t > distance || (best && t >= best->distance)) continue;
    glm::vec2 normal = -d;
    if (enter >= 0 && enterAxis >= 0) {
      // Outward from the entered edge: away from the other edge's direction.
      const glm::vec2 along = glm::vec2(enterAxis == 0 ? q.ey : q.ex);
      const glm::vec2 across = glm::vec2(enterAxis == 0 ? q.ex : q.ey);
      normal = glm::normalize(glm::vec2(-along.y, along.x));
      if (glm::dot(normal, across) > 0) normal = -normal;
      // The normal now faces out of the edge at 0. With across (2, 0) that is (-1, 0); entering at
      // 1 flips it to (1, 0).
      if (enterSide == 1) normal = -normal;
    }
    best = RaycastHit2D{c, &c->GetObject(), origin + d * t, normal, t};
  }
  return best;
}

std::optional<RaycastHit2D> GetRayIntersection(Scene& scene, const physics::Ray& ray, float distance,
                                               uint32_t layerMask) {
  const auto* list = detail::CollidersOf(scene);
  const float len2 = glm::dot(ray.direction, ray.direction);
  if (!list || !std::isfinite(len2) || !(len2 > 1e-12f) || !(distance >= 0)) return std::nullopt;
  const glm::vec3 o = ray.origin, d = ray.direction / std::sqrt(len2);
  if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return std::nullopt;
  std::optional<RaycastHit2D> best;
  for (Collider2D* c : *list) {
    Quad q;
    if (!ReadQuad(*c, layerMask, q)) continue;
    // Left unnormalised; WorldQuad has rejected outlines without area, so nn is not zero.
    const glm::vec3 n = glm::cross(q.ex, q.ey);
    const float nn = glm::dot(n, n);
    const float facing = glm::dot(n, d);
    if (std::abs(facing) < 1e-12f) continue;  // the ray runs along its plane
    // Solves dot(n, o + d * t - corner) = 0. Either sign of facing will do, so both faces can be
    // hit.
    const float t = glm::dot(n, q.corner - o) / facing;
    if (t < 0 || t > distance || (best && t >= best->distance)) continue;
    const glm::vec3 w = o + d * t - q.corner;
    // With w = u * ex + v * ey, cross(w, ey) is u * n, so projecting on n and dividing by nn
    // leaves u; v works alike.
    const float u = glm::dot(glm::cross(w, q.ey), n) / nn;
    const float v = glm::dot(glm::cross(q.ex, w), n) / nn;
    if (!Inside(u, v)) continue;
    const glm::vec3 hit = o + d * t;
    best = RaycastHit2D{c, &c->GetObject(), glm::vec2(hit), glm::vec2(0), t};
  }
  return best;
}

}  // namespace platform::physics2d

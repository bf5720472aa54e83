#include "platform/render/frame_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <functional>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_look.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace platform::render {
namespace {

using Planes = std::array<glm::vec4, 6>;

Planes FrustumPlanes(const glm::mat4& m) {
  const glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
  Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& q : p) q /= glm::length(glm::vec3(q));
  return p;
}

bool SphereVisible(const Planes& planes, const glm::vec3& c, float r) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

// The same for a sphere swept from c to c + sweep (where a caster's shadow
// can fall): outside when both ends are outside one plane.
bool SweptSphereVisible(const Planes& planes, const glm::vec3& c, float r, const glm::vec3& sweep) {
  for (const glm::vec4& p : planes) {
    const float d = glm::dot(glm::vec3(p), c) + p.w;
    if (d < -r && d + glm::dot(glm::vec3(p), sweep) < -r) return false;
  }
  return true;
}

float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

template <class Points>
glm::vec3 Centroid(const Points& pts, glm::vec3 fallback) {
  if (pts.empty()) return fallback;
  glm::vec3 sum(0);
  for (const auto& p : pts) sum += p;
  return sum / static_cast<float>(pts.size());
}

// Casters need no order but their mesh (drawn together) and mask.
bool CastsBefore(const DrawItem& a, const DrawItem& b) {
  const auto* da = static_cast<const Drawable*>(a.source);
  const auto* db = static_cast<const Drawable*>(b.source);
  if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
  if (a.submesh != b.submesh) return a.submesh < b.submesh;
  const Transform* ka = da->maskVolume.Get();
  const Transform* kb = db->maskVolume.Get();
  if (ka != kb) return std::less<>()(ka, kb);
  return da->maskKeepsInside < db->maskKeepsInside;
}

// Opaque meshes that can share a draw, grouped (the group's order does not
// matter to what shows): equal when they can.
std::weak_ordering GroupOrder(const DrawItem& a, const DrawItem& b) {
  const auto* da = static_cast<const Drawable*>(a.source);
  const auto* db = static_cast<const Drawable*>(b.source);
  constexpr std::compare_three_way cmp;
  if (auto c = cmp(da->ResolvedTexture(a.submesh), db->ResolvedTexture(b.submesh)); c != 0) return c;
  if (auto c = a.material->lit <=> b.material->lit; c != 0) return c;
  if (auto c = cmp(a.material->detail.get(), b.material->detail.get()); c != 0) return c;
  if (auto c = ReceivesShadows(a) <=> ReceivesShadows(b); c != 0) return c;
  if (auto c = cmp(da->maskVolume.Get(), db->maskVolume.Get()); c != 0) return c;
  if (auto c = da->maskKeepsInside <=> db->maskKeepsInside; c != 0) return c;
  if (auto c = cmp(a.mesh, b.mesh); c != 0) return c;
  return a.submesh <=> b.submesh;
}

// Groups in a row, then the groups themselves nearest first; near and far
// go by the far side of the bounds, so that what stands on the ground (or
// the ground over the wide water) hides it before it is shaded: the
// software rasteriser skips the hidden fragments.
void SortOpaque(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (const auto c = GroupOrder(a, b); c != 0) return c < 0;
    return a.depth < b.depth;
  });
  // A group's nearest item leads it.
  struct Group {
    size_t first, end;
  };
  std::vector<Group> groups;
  for (size_t i = 0; i < items.size(); ++i) {
    if (groups.empty() || GroupOrder(items[groups.back().first], items[i]) < 0) groups.push_back({i, i});
    groups.back().end = i + 1;
  }
  if (groups.size() < 2) return;
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const Group& a, const Group& b) { return items[a.first].depth < items[b.first].depth; });
  std::vector<DrawItem> sorted;
  sorted.reserve(items.size());
  for (const Group& g : groups) sorted.insert(sorted.end(), items.begin() + g.first, items.begin() + g.end);
  items.swap(sorted);
}

// The light's clip space for a box reaching `reach` towards the light.
glm::mat4 ShadowProjection(const ShadowPlan& s, float reach) {
  return glm::ortho(-s.radius, s.radius, -s.radius, s.radius, -reach, s.radius) * s.view;
}

}  // namespace

bool ReceivesShadows(const DrawItem& item) {
  return static_cast<const Drawable*>(item.source)->receiveShadows && !item.pastShadows;
}

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.order < b.order;
}

std::vector<Camera*> CamerasInDrawOrder(Scene& scene) {
  std::vector<Camera*> cams = scene.FindObjectsOfType<Camera>();
  std::erase_if(cams, [](Camera* c) { return !c->Enabled(); });
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

ScenePlan CollectScene(Scene& scene) {
  ScenePlan plan;
  for (Drawable* d : scene.FindObjectsOfType<Drawable>())
    if (d->Enabled()) plan.drawables.push_back(d);
  for (ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>())
    if (p->Enabled()) plan.particleSystems.push_back(p);
  bool lit = false;
  for (Light* l : scene.FindObjectsOfType<Light>()) {
    if (!l->Enabled()) continue;
    plan.lighting.toLight = -glm::normalize(l->GetTransform().Forward());
    plan.lighting.color = glm::vec3(l->color) * l->intensity;
    plan.lighting.shadows = l->shadows;
    plan.lighting.shadowStrength = std::clamp(l->shadowStrength, 0.0f, 1.0f);
    plan.lighting.shadowDistance = std::max(l->shadowDistance, 0.0f);
    lit = true;
    break;
  }
  if (!lit) {
    // A sun from above, behind the viewer's left shoulder.
    plan.lighting.toLight = -glm::normalize(EulerToQuat({50, -30, 0}) * glm::vec3(0, 0, 1));
    plan.lighting.color = glm::vec3(1, 0.96f, 0.9f);
  }
  const Environment* chosen = nullptr;
  for (const Environment* e : scene.FindObjectsOfType<Environment>())
    if (e->Enabled() && (!chosen || e->priority >= chosen->priority)) chosen = e;
  plan.atmosphere = AtmosphereOf(chosen);
  return plan;
}

ShadowPlan FitShadow(const CameraPlan& plan, const Lighting& light, int mapSize, bool kept) {
  ShadowPlan s;
  const Camera* camera = plan.camera;
  if (!camera || plan.orthographic || mapSize <= 0) return s;
  const float nearZ = std::max(camera->nearClipPlane, 0.0f);
  const float farZ = std::min(light.shadowDistance, camera->farClipPlane);
  if (farZ <= nearZ) return s;
  // The smallest sphere around the view from near to farZ: its centre on
  // the view axis, its size set by the lens alone, so turning changes nothing.
  const float tanY = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float tanX = tanY * camera->Aspect();
  const float k2 = tanX * tanX + tanY * tanY;
  float centre = (farZ + nearZ) * (1 + k2) * 0.5f;
  float radius2 = 0;
  if (centre >= farZ) {
    centre = farZ;
    radius2 = k2 * farZ * farZ;
  } else {
    radius2 = (farZ - centre) * (farZ - centre) + k2 * farZ * farZ;
  }
  // Rounded up a little, so the lens's rounding cannot make it flicker.
  const float around = std::ceil(std::sqrt(radius2) * 4.0f) / 4.0f;
  // A kept map is drawn again only when the box moves: it moves in steps
  // of an eighth of the view's size, and is wider by one step so the view
  // stays inside it anywhere in between.
  s.radius = kept ? around * 1.125f : around;
  s.texel = 2 * s.radius / static_cast<float>(mapSize);
  s.step = kept ? std::max(std::floor((s.radius - around) / s.texel), 1.0f) * s.texel : s.texel;
  s.distance = farZ;

  // A fixed orientation along the light; the box's centre moves in whole texels.
  const glm::vec3 along = -light.toLight;
  const glm::vec3 up = std::abs(along.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::mat4 turn = glm::lookAt(glm::vec3(0), along, up);
  glm::vec3 c = glm::vec3(turn * glm::vec4(plan.eye + plan.forward * centre, 1));
  c.x = std::floor(c.x / s.step) * s.step;
  c.y = std::floor(c.y / s.step) * s.step;
  s.view = glm::translate(glm::mat4(1), -c) * turn;
  s.viewProjection = ShadowProjection(s, s.radius);
  s.enabled = true;
  return s;
}

CameraPlan PlanCamera(const ScenePlan& scene, Camera& camera, ParticleLooks& looks, const PlanOptions& options) {
  CameraPlan plan;
  plan.camera = &camera;
  plan.view = camera.ViewMatrix();
  plan.projection = camera.ProjectionMatrix();
  plan.viewProjection = plan.projection * plan.view;
  plan.eye = camera.GetTransform().Position();
  plan.forward = glm::normalize(camera.GetTransform().Forward());
  plan.orthographic = camera.orthographic;
  plan.pixelRect = camera.PixelRect();
  const Planes planes = FrustumPlanes(plan.viewProjection);
  if (options.shadows && scene.lighting.shadows)
    plan.shadow = FitShadow(plan, scene.lighting, options.shadowMapSize, options.keptShadows);
  ShadowPlan& shadow = plan.shadow;
  float reach = shadow.radius;  // towards the light, from the box's centre
  // The view as far as shadows show: past that distance they have faded out.
  Planes shaded = planes;
  shaded[5] = glm::vec4(-plan.forward, glm::dot(plan.forward, plan.eye) + shadow.distance);
  // Pixels across per world unit of a bounding sphere's radius, at unit depth (perspective) or anywhere.
  const float pixelsPerUnit =
      camera.orthographic ? static_cast<float>(plan.pixelRect.w) / std::max(camera.orthographicSize, 1e-6f)
                          : static_cast<float>(plan.pixelRect.w) /
                                std::tan(glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f)) * 0.5f);
  auto sizeOnScreen = [&](float radius, float depth) {
    if (camera.orthographic) return radius * pixelsPerUnit;
    return depth > radius ? radius * pixelsPerUnit / depth : std::numeric_limits<float>::max();
  };

  uint32_t order = 0;
  auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - plan.eye, plan.forward); };
  auto add = [&](ItemKind kind, const Component* src, const Material& m, uint32_t sub, int sorting, float depth,
                 bool transparent, const Mesh* mesh = nullptr, bool pastShadows = false) {
    DrawItem item{kind, src, &m, sub, sorting, depth, order++, mesh, pastShadows};
    (transparent ? plan.transparent : plan.opaque).push_back(item);
  };

  for (const Drawable* d : scene.drawables) {
    if (!camera.DrawsLayer(d->GetObject().Layer())) continue;
    const Transform& t = d->GetTransform();
    if (auto* mr = dynamic_cast<const MeshRenderer*>(d)) {
      if (!mr->mesh || mr->mesh->indices.empty()) continue;
      const glm::mat4& m = t.LocalToWorld();
      const Bounds& b = mr->mesh->GetBounds();
      const glm::vec3 centre = glm::vec3(m * glm::vec4(b.Center(), 1));
      const float radius = glm::length(b.Extents()) * MaxScale(m);
      const size_t subs = mr->mesh->SubMeshCount();
      // Submeshes past the last material are not drawn; without any material all are.
      const size_t count = mr->sharedMaterials.empty() ? subs : std::min(subs, mr->sharedMaterials.size());
      if (shadow.enabled && mr->castShadows) {
        // Anything over the box may throw a shadow into it, however far up the light.
        const glm::vec3 l = glm::vec3(shadow.view * glm::vec4(centre, 1));
        // Its shadow runs along the light down to the box's far side; one
        // that cannot fall into the view is not drawn.
        const glm::vec3 sweep = -scene.lighting.toLight * std::max(l.z + shadow.radius, 0.0f);
        if (std::abs(l.x) <= shadow.radius + radius && std::abs(l.y) <= shadow.radius + radius &&
            l.z + radius >= -shadow.radius &&
            (options.keptShadows || SweptSphereVisible(shaded, centre, radius, sweep))) {
          // A shadow shows an outline only: half its size in texels chooses.
          const Mesh* lod = &mr->mesh->ForSize(radius / shadow.texel);
          for (size_t i = 0; i < count; ++i) {
            const Material& mat = mr->MaterialFor(i);
            if (mat.IsTransparent() || !mat.lit) continue;
            shadow.casters.push_back({ItemKind::Mesh, mr, &mat, static_cast<uint32_t>(i), 0, 0, 0, lod});
            reach = std::max(reach, l.z + radius);
          }
        }
      }
      if (!SphereVisible(planes, centre, radius)) continue;
      const float depth = depthOf(centre);
      const Mesh* lod = &mr->mesh->ForSize(sizeOnScreen(radius, depth));
      const bool pastShadows = shadow.enabled && glm::length(centre - plan.eye) - radius > shadow.distance;
      for (size_t i = 0; i < count; ++i) {
        const Material& mat = mr->MaterialFor(i);
        const bool transparent = mat.IsTransparent();
        // Opaque meshes go by their bounds' far side (see SortOpaque).
        add(ItemKind::Mesh, mr, mat, static_cast<uint32_t>(i), mr->sortingOrder, transparent ? depth : depth + radius,
            transparent, lod, pastShadows);
      }
    } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(d)) {
      if (!sr->sprite) continue;
      const glm::mat4& m = t.LocalToWorld();
      const glm::vec2 size = sr->sprite->WorldSize();
      const glm::vec3 centre = glm::vec3(m[3]);
      if (!SphereVisible(planes, centre, glm::length(size) * MaxScale(m))) continue;
      add(ItemKind::Sprite, sr, sr->MaterialFor(0), 0, sr->sortingOrder, depthOf(centre), true);
    } else if (auto* tl = dynamic_cast<const TextLabel*>(d)) {
      if (tl->text.empty()) continue;
      add(ItemKind::Text, tl, tl->MaterialFor(0), 0, tl->sortingOrder, depthOf(t.Position()), true);
    } else if (auto* lr = dynamic_cast<const LineRenderer*>(d)) {
      if (lr->positions.size() < 2) continue;
      const glm::vec3 c = Centroid(lr->WorldPoints(), t.Position());
      add(ItemKind::Line, lr, lr->MaterialFor(0), 0, lr->sortingOrder, depthOf(c), true);
    } else if (auto* tr = dynamic_cast<const TrailRenderer*>(d)) {
      if (tr->Points().empty() || tr->time <= 0) continue;
      glm::vec3 sum = t.Position();
      for (const auto& p : tr->Points()) sum += p.position;
      const glm::vec3 c = sum / static_cast<float>(tr->Points().size() + 1);
      add(ItemKind::Trail, tr, tr->MaterialFor(0), 0, tr->sortingOrder, depthOf(c), true);
    }
  }

  for (const ParticleSystem* ps : scene.particleSystems) {
    if (!camera.DrawsLayer(ps->GetObject().Layer())) continue;
    const auto& parts = ps->Particles();
    if (parts.empty()) continue;
    glm::vec3 sum(0);
    for (const auto& p : parts) sum += p.position;
    add(ItemKind::Particles, ps, looks.For(ps->material), 0, 0, depthOf(sum / static_cast<float>(parts.size())),
        true);
  }

  // Opaque: group what can be drawn together, near to far within a group.
  SortOpaque(plan.opaque);
  std::stable_sort(plan.transparent.begin(), plan.transparent.end(), DrawsBefore);

  if (shadow.enabled) {
    if (shadow.casters.empty()) {
      shadow.enabled = false;  // nothing to darken anything with
    } else {
      std::stable_sort(shadow.casters.begin(), shadow.casters.end(), CastsBefore);
      // A kept map's depths must not shift as things move a little up or down.
      if (options.keptShadows) reach = std::ceil(reach / shadow.step) * shadow.step;
      shadow.viewProjection = ShadowProjection(shadow, reach);
    }
  }
  return plan;
}

}  // namespace platform::render

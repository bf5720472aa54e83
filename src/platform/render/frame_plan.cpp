#include "platform/render/frame_plan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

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

}  // namespace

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
    plan.lighting.ambient = glm::vec3(l->ambientColor);
    lit = true;
    break;
  }
  if (!lit) {
    // A sun from above, behind the viewer's left shoulder.
    plan.lighting.toLight = -glm::normalize(EulerToQuat({50, -30, 0}) * glm::vec3(0, 0, 1));
    plan.lighting.color = glm::vec3(1, 0.96f, 0.9f);
    plan.lighting.ambient = glm::vec3(0.45f, 0.47f, 0.52f);
  }
  return plan;
}

CameraPlan PlanCamera(const ScenePlan& scene, Camera& camera, ParticleLooks& looks) {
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

  uint32_t order = 0;
  auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - plan.eye, plan.forward); };
  auto add = [&](ItemKind kind, const Component* src, const Material& m, uint32_t sub, int sorting, float depth,
                 bool transparent) {
    DrawItem item{kind, src, &m, sub, sorting, depth, order++};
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
      if (!SphereVisible(planes, centre, glm::length(b.Extents()) * MaxScale(m))) continue;
      const float depth = depthOf(centre);
      const size_t subs = mr->mesh->SubMeshCount();
      // Submeshes past the last material are not drawn; without any material all are.
      const size_t count = mr->sharedMaterials.empty() ? subs : std::min(subs, mr->sharedMaterials.size());
      for (size_t i = 0; i < count; ++i) {
        const Material& mat = mr->MaterialFor(i);
        add(ItemKind::Mesh, mr, mat, static_cast<uint32_t>(i), mr->sortingOrder, depth, mat.IsTransparent());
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
  std::stable_sort(plan.opaque.begin(), plan.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    const auto* da = static_cast<const Drawable*>(a.source);
    const auto* db = static_cast<const Drawable*>(b.source);
    const Texture* ta = da->ResolvedTexture(a.submesh);
    const Texture* tb = db->ResolvedTexture(b.submesh);
    if (ta != tb) return std::less<>()(ta, tb);
    if (a.material->lit != b.material->lit) return a.material->lit < b.material->lit;
    const Transform* ka = da->maskVolume.Get();
    const Transform* kb = db->maskVolume.Get();
    if (ka != kb) return std::less<>()(ka, kb);
    if (da->maskKeepsInside != db->maskKeepsInside) return da->maskKeepsInside < db->maskKeepsInside;
    const Mesh* ma = static_cast<const MeshRenderer*>(da)->mesh.get();
    const Mesh* mb = static_cast<const MeshRenderer*>(db)->mesh.get();
    if (ma != mb) return std::less<>()(ma, mb);
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return a.depth < b.depth;  // near first: hidden fragments fail the depth test early
  });
  std::stable_sort(plan.transparent.begin(), plan.transparent.end(), DrawsBefore);
  return plan;
}

}  // namespace platform::render

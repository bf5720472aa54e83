/*
 * Reveals a structure as its building advances. A mask volume slides from maskStart to maskEnd
 * with progress, and the renderers below this object are cut against it, the ghost's on the
 * opposite side from the rest. BuildStepEvent takes the progress from the build site, Update moves
 * the mask, and CompletedEvent removes mask and ghost and leaves the whole structure visible.
 */
#include "game/interactables/clBuildTarget.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "game/interactables/clInteractableBuild.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clBuildTarget) {
  b.Field("interactable", &clBuildTarget::interactable);
  b.Field("ghost", &clBuildTarget::ghost);
  b.Field("obj", &clBuildTarget::obj);
  b.Field("mask", &clBuildTarget::mask);
  b.Field("maskStart", &clBuildTarget::maskStart);
  b.Field("maskEnd", &clBuildTarget::maskEnd);
  b.Field("progress", &clBuildTarget::progress);
}

// Returns false, with lo and hi untouched, when the object has no renderer or mesh.
bool clBuildTarget::mWorldBounds(const platform::Object& object, glm::vec3& lo, glm::vec3& hi) {
  const auto* renderer = object.GetComponent<platform::MeshRenderer>();
  if (!renderer || !renderer->mesh) return false;
  const platform::render::Bounds& b = renderer->mesh->GetBounds();
  const glm::mat4& m = object.GetTransform().LocalToWorld();
  lo = glm::vec3(std::numeric_limits<float>::max());
  hi = glm::vec3(std::numeric_limits<float>::lowest());
  // A rotated box has its extremes at any corner, so all eight are transformed. The bits of i pick
  // the sides: 5 takes max x, min y and max z.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return true;
}

float clBuildTarget::mMeasureHeight(const platform::Object& object) {
  glm::vec3 lo, hi;
  return mWorldBounds(object, lo, hi) ? hi.y - lo.y : 0.0f;
}

bool clBuildTarget::mStructureBounds(glm::vec3& lo, glm::vec3& hi) const {
  const platform::Object* o = obj.Get();
  return o && mWorldBounds(*o, lo, hi);
}

void clBuildTarget::Start() {
  if (!interactable) platform::log::Error("build target has no assigned interactable: " + GetObject().Name());
  if (const platform::Object* o = obj.Get()) height = mMeasureHeight(*o);
  mApplyMask(mask.Get());
}

// A null volume lifts the cut. The mask's own renderers are recognised through the mask field, not
// the argument, so they stay hidden in that case too.
void clBuildTarget::mApplyMask(platform::Transform* volume) {
  const platform::Transform* maskRoot = mask.Get();
  const platform::Object* ghostRoot = ghost.Get();
  for (platform::MeshRenderer* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
    const platform::Transform& t = r->GetTransform();
    // The mask hides; it is never drawn itself.
    if (maskRoot && t.IsChildOf(maskRoot)) {
      r->SetEnabled(false);
      continue;
    }
    // The ghost shows the finished structure only where it is not yet built.
    r->maskKeepsInside = ghostRoot && t.IsChildOf(&ghostRoot->GetTransform());
    r->maskVolume = platform::Handle<platform::Transform>(volume);
  }
}

void clBuildTarget::Update() {
  platform::Transform* m = mask.Get();
  const platform::Transform* from = maskStart.Get();
  const platform::Transform* to = maskEnd.Get();
  if (!m || !from || !to) return;
  const auto same = [](const stMaskPlacement& placement, const platform::Transform* t) {
    return placement.transform == t && placement.version == t->Version();
  };
  // Skips the move unless progress or one of the three transforms has changed; a mask moved by
  // other code is therefore put back.
  if (placed && progress == placedProgress && same(placedMask, m) && same(placedFrom, from) && same(placedTo, to))
    return;
  m->SetPosition(glm::mix(from->Position(), to->Position(), progress));
  // The version is read after SetPosition, or the mask's own move would look like a change in the
  // next frame.
  placedMask = {m, m->Version()};
  placedFrom = {from, from->Version()};
  placedTo = {to, to->Version()};
  placedProgress = progress;
  placed = true;
}

void clBuildTarget::BuildStepEvent() {
  if (const clInteractableBuild* site = interactable.Get()) progress = site->activationLerpVal;
}

void clBuildTarget::CompletedEvent() {
  currentState = eState::STATE_BUILT;
  progress = 1;
  if (platform::Transform* m = mask.Get()) m->GetObject().SetActive(false);
  if (platform::Object* g = ghost.Get()) g->SetActive(false);
  // Without this the renderers would go on being cut by the volume that was just switched off.
  mApplyMask(nullptr);
  // The site's object is switched off next; the structure stays standing.
  if (const clInteractableBuild* site = interactable.Get())
    GetTransform().SetParent(site->GetTransform().Parent(), true);
  lastBuiltTarget = platform::Handle<clBuildTarget>(this);
}

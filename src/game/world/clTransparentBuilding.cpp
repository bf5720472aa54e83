/*
 * Casts a ray from the main camera to the player every so many live frames and swaps the materials
 * of the first building part it meets. Update paces the checks, mCastForBlocking finds the blocker
 * and mApply decides what to do with it. currentRenderer and originalMaterial are set and cleared
 * together: while the handle is set, the list holds what mRestore has to put back.
 */
#include "game/world/clTransparentBuilding.h"

#include <algorithm>
#include <cmath>

#include "game/core/clEngineStatics.h"
#include "game/core/clGameRefs.h"
#include "game/core/clJumperStatics.h"
#include "game/world/clMainCamera.h"
#include "platform/log/log.h"
#include "platform/physics/queries.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clTransparentBuilding) { b.Field("transpMaterial", &clTransparentBuilding::transpMaterial); }

namespace {

bool TaggedRoot(const platform::Transform* t) {
  return t && t->GetObject().CompareTag(clTransparentBuilding::cTAG_BUILDINGS_ROOT);
}

}  // namespace

void clTransparentBuilding::Start() {
  if (!transpMaterial) platform::log::Warning("Transparent building has no see-through material");
}

bool clTransparentBuilding::mIsBuildingPart(const platform::Transform& t) {
  const platform::Transform* parent = t.Parent();
  // A loose object (no parent at all) is no part of a building.
  return parent && (TaggedRoot(parent) || TaggedRoot(parent->Parent()));
}

// Relies on the order of the hits. The search ends at the first building part, even if that object
// yields no renderer; parts behind it are not tried.
platform::MeshRenderer* clTransparentBuilding::mFindBlocking(const std::vector<platform::physics::RaycastHit>& hits) {
  for (const auto& hit : hits)
    if (hit.object && mIsBuildingPart(hit.object->GetTransform()))
      return hit.object->GetComponent<platform::MeshRenderer>();
  return nullptr;
}

platform::MeshRenderer* clTransparentBuilding::mCastForBlocking(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 v = to - from;
  // Also the divisor for the ray's direction below. Written as !(length > 1e-4f), the test turns
  // away NaN as well as a tiny length.
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // The camera on the player (a first frame, a cut): nothing can be between.
  if (!(length > 1e-4f) || !std::isfinite(length)) return nullptr;
  const auto hits = platform::physics::RaycastAll(GetScene(), from, v / length, length,
                                                  platform::LayerMask({cLAYER_WALLS}),
                                                  platform::physics::QueryTriggers::Ignore);
  return mFindBlocking(hits);
}

void clTransparentBuilding::mRestore() {
  // The handle must be read before it is reset. If the renderer is already gone, only the
  // bookkeeping is cleared.
  if (platform::MeshRenderer* r = currentRenderer.Get()) r->sharedMaterials = originalMaterial;
  currentRenderer.Reset();
  originalMaterial.clear();
}

void clTransparentBuilding::mApply(platform::MeshRenderer* blocking) {
  // The see-through building was destroyed: nothing to give back.
  if (currentRenderer.Lost()) {
    currentRenderer.Reset();
    originalMaterial.clear();
  }
  platform::MeshRenderer* current = currentRenderer.Get();
  if (!current) {
    if (blocking && transpMaterial) {
      currentRenderer = platform::Handle<platform::MeshRenderer>(blocking);
      originalMaterial = blocking->sharedMaterials;
      // The originals are saved above, before this overwrites them. Three materials become three
      // see-through ones; an empty list gets one, and mRestore makes it empty again.
      blocking->sharedMaterials.assign(std::max<size_t>(1, originalMaterial.size()), transpMaterial);
    }
  } else if (current != blocking) {
    // A new blocker waits for the next check.
    mRestore();
  }
}

void clTransparentBuilding::Update() {
  // While the game is not live the countdown stands still and a see-through building stays as it
  // is.
  if (!clEngineStatics::gameIsLive) return;
  if (!camTransform) camTransform = clGameRefs::pMainCamera.pTransform;
  const platform::Transform* cam = camTransform.Get();
  if (!cam) return;
  // From 5, four updates count down to 1 and the fifth does the check; from 30, the check falls on
  // the thirtieth update.
  if (frameDelay >= 2) {
    --frameDelay;
    return;
  }
  frameDelay = cFRAME_DELAY;
  mApply(mCastForBlocking(cam->Position(), clJumperStatics::staticPlayerPosition));
}

void clTransparentBuilding::OnDisable() { mRestore(); }

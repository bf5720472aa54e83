/*
 * Runs the interaction as one pass per Update: choose a target, place its dot, test the range,
 * then either retract the display or show it and push the target's progress. The helpers share the
 * target through currentInteractable, along with the lock and the pause. Start has to run first,
 * because the search and the wall test use the layer masks built there. Calls into a target can
 * come back through SetPaused, so a pause asked for during progress is parked until the target has
 * returned.
 */
#include "game/interactables/clInteractableScanner.h"

#include <glm/geometric.hpp>

#include "game/core/clEngineStatics.h"
#include "game/core/clGameRefs.h"
#include "game/core/clMetaDataContainer.h"
#include "game/interactables/clActionGauge.h"
#include "game/interactables/clInteractableBase.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/queries.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clInteractableScanner) {
  b.Field("jumper", &clInteractableScanner::jumper);
  b.Field("showDot", &clInteractableScanner::showDot);
  b.Field("showAction", &clInteractableScanner::showAction);
  b.Field("showProgress", &clInteractableScanner::showProgress);
  b.Field("dotGameObj", &clInteractableScanner::dotGameObj);
  b.Field("srDot", &clInteractableScanner::srDot);
  b.Field("spriteDot", &clInteractableScanner::spriteDot);
  b.Field("spriteX", &clInteractableScanner::spriteX);
  b.Field("actionGameObject", &clInteractableScanner::actionGameObject);
  b.Field("srAction", &clInteractableScanner::srAction);
  b.Field("actionGuageRoot", &clInteractableScanner::actionGuageRoot);
  b.Field("actionGuage", &clInteractableScanner::actionGuage);
  b.Field("srIco", &clInteractableScanner::srIco);
  b.Field("canInteract", &clInteractableScanner::canInteract);
}

namespace {

using eAction = clInteractableBase::eAction;

void SetActive(const platform::Handle<platform::Object>& h, bool on) {
  if (platform::Object* o = h.Get()) o->SetActive(on);
}

void PlaceAt(const platform::Handle<platform::Object>& h, const glm::vec3& pos) {
  if (platform::Object* o = h.Get()) {
    o->GetTransform().SetPosition(pos);
    o->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  }
}

// A vector too short to have a direction becomes zero instead of being divided by almost nothing;
// mFacing then says no.
glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : glm::vec3(0);
}

platform::render::SpritePtr SpriteAt(const std::vector<platform::render::SpritePtr>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

}  // namespace

bool clInteractableScanner::mHeightInRange(float scannerHeight, float targetHeight) {
  return targetHeight > scannerHeight - cSCANNER_HEIGHT - cHEIGHT_BELOW_MARGIN &&
         targetHeight < scannerHeight + cHEIGHT_ABOVE;
}

// Compares a cosine with 0.6, about 53 degrees to either side, so `forward` must have unit length.
// A height difference counts towards the angle too.
bool clInteractableScanner::mFacing(const glm::vec3& scannerPos, const glm::vec3& forward,
                                    const glm::vec3& targetPos) {
  return glm::dot(SafeNormalize(targetPos - scannerPos), forward) > cFACING_MIN_DOT;
}

// With an action range of 1 and a visible range of 3, a distance of 2 gives (2 - 1) / 2 = 0.5. The
// zero span is caught first because it would divide by zero.
float clInteractableScanner::mDotFade(float distance, float actionRange, float visibleRange) {
  const float span = visibleRange - actionRange;
  if (span == 0.0f) return distance > actionRange ? 1.0f : 0.0f;
  return glm::clamp((distance - actionRange) / span, 0.0f, 1.0f);
}

void clInteractableScanner::Start() {
  interactablesLayerMask = platform::LayerMask({clInteractableBase::cLAYER_INTERACTABLE_TRIGGER});
  wallsLayerMask = platform::LayerMask({"PlayerWalls"});
  SetActive(dotGameObj, false);
  SetActive(actionGuageRoot, false);
  SetActive(actionGameObject, false);
  mSetIcon(nullptr);
  colorOpaqueIcon = {1, 1, 1, 1};
  colorTransparentIcon = {1, 1, 1, 0.5f};
}

void clInteractableScanner::mSetIcon(const platform::render::SpritePtr& sprite) {
  if (platform::SpriteRenderer* ico = srIco.Get()) ico->sprite = sprite;
}

// Resuming drops the target as well: SetPaused(false, 0.5f) leaves the scanner idle for half a
// second, then it picks afresh. Of several calls parked during one progress call, the last counts.
void clInteractableScanner::SetPaused(bool theState, float delay) {
  if (insideTargetCall_) {
    pendingPause_ = std::make_pair(theState, delay);
    return;
  }
  mApplyPause(theState, delay);
}

void clInteractableScanner::mApplyPause(bool theState, float delay) {
  isPaused = theState;
  resumeDelay = delay;
  // Dropping the target ends a lock as walking away would: the construct's
  // page closes and gives the joystick back.
  mReleaseLock();
  // Comes after mReleaseLock, which still needs currentInteractable to find whom to tell.
  ClearCurrentInteractable();
}

void clInteractableScanner::mReleaseLock() {
  if (!lockScannerToInteractableUntilOutOfRange) return;
  // Lowered before the callback, so a target that pauses the scanner in reply finds no lock and is
  // not told twice.
  lockScannerToInteractableUntilOutOfRange = false;
  if (clInteractableBase* locked = currentInteractable.Get()) locked->InteractableLockReleased();
}

// Does not stop the search: a target is still picked and its dot placed, but Update takes the
// out-of-range path and makes no progress.
void clInteractableScanner::SetCanInteract(bool theState) {
  canInteract = theState;
  if (platform::SpriteRenderer* dot = srDot.Get()) dot->sprite = theState ? spriteDot : spriteX;
}

// The sphere finds colliders, but candidates are ranked by the distance to their object's
// position, which may lie beyond the sphere. Of two equally near ones the first found stays, as
// the comparison is strict.
clInteractableBase* clInteractableScanner::SeekNearestInteractable() {
  platform::physics::PhysicsWorld* world = GetScene().GetServices().physics;
  if (!world) return nullptr;
  const glm::vec3 here = GetTransform().Position();
  world->OverlapSphere(here, cSEEK_RADIUS, overlap_, interactablesLayerMask, platform::physics::QueryTriggers::Collide);
  clInteractableBase* best = nullptr;
  float bestDistance = cSEEK_START_DISTANCE;
  for (platform::Collider* c : overlap_) {
    platform::Object& o = c->GetObject();
    if (!o.CompareTag(clInteractableBase::cTAG_INTERACTABLE)) continue;
    auto* candidate = o.GetComponent<clInteractableBase>();
    if (!candidate) continue;
    const float d = glm::distance(here, o.GetTransform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  overlap_.clear();
  return best;
}

void clInteractableScanner::SetupNewInteractable(clInteractableBase* interactable) {
  currentInteractable = platform::Handle<clInteractableBase>(interactable);
  if (interactable) interactable->EventScannerInteractionStarted();
  if (showDot) SetActive(dotGameObj, true);
  if (platform::SpriteRenderer* dot = srDot.Get()) dot->color = {1, 1, 1, 0};
}

// Tells the target before the handle is reset, and hides the display even when the target is gone.
// It leaves the lock alone, so mApplyPause releases that first.
void clInteractableScanner::ClearCurrentInteractable() {
  if (clInteractableBase* target = currentInteractable.Get()) target->EventScannerInteractionAborted();
  currentInteractable.Reset();
  SetActive(dotGameObj, false);
  SetActive(actionGameObject, false);
  SetActive(actionGuageRoot, false);
  mSetIcon(nullptr);
}

// The ray runs level at the height of `from` and ends at the target's distance. A target straight
// above or below gives no direction to cast along and counts as unblocked.
bool clInteractableScanner::mBlockedByWall(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 flat = to - from;
  flat.y = 0;
  const float len = glm::length(flat);
  if (len <= 1e-6f) return false;
  return platform::physics::Raycast(GetScene(), from, flat / len, len, wallsLayerMask).has_value();
}

void clInteractableScanner::mPlaceDot(const clInteractableBase& target, float distance) {
  platform::Object* dot = dotGameObj.Get();
  if (!dot) return;
  const glm::vec3 targetPos = target.GetTransform().Position();
  const glm::vec3 towardsScanner = SafeNormalize(GetTransform().Position() - targetPos);
  platform::Transform& t = dot->GetTransform();
  // The dot marks where the action range begins: with a range of 1 and the scanner 3 away, it sits
  // 1 from the target on the line between them.
  t.SetPosition(targetPos + towardsScanner * target.actionRange);
  // At a fade of 0.5 the alpha is 1 - 0.9 * 0.5 = 0.55 and the scale 0.1 + 8.9 * 0.5 = 4.55.
  const float fade = mDotFade(distance, target.actionRange, target.visibleRange);
  if (platform::SpriteRenderer* sr = srDot.Get())
    sr->color = {1, 1, 1, cDOT_ALPHA_NEAR + (cDOT_ALPHA_FAR - cDOT_ALPHA_NEAR) * fade};
  const float scale = cDOT_SCALE_NEAR + (cDOT_SCALE_FAR - cDOT_SCALE_NEAR) * fade;
  t.SetLocalScale({scale, scale, scale});
  if (const platform::Transform* cam = clGameRefs::pMainCamera.pTransform.Get()) t.SetRotation(cam->Rotation());
}

// Wipes the icon each time; mProgressTarget, called next, puts it back for a target that needs a
// tool, so the order of the two matters.
void clInteractableScanner::mShowInRange(const clInteractableBase& target) {
  if (showAction) SetActive(actionGameObject, true);
  if (platform::SpriteRenderer* label = srAction.Get()) {
    const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
    label->sprite = meta ? SpriteAt(meta->srInteractableActionsText, static_cast<int>(target.action)) : nullptr;
  }
  PlaceAt(actionGameObject, cACTION_POS);
  mSetIcon(nullptr);
  SetActive(dotGameObj, false);
}

void clInteractableScanner::mShowOutOfRange(clInteractableBase& target) {
  if (target.activationLerpVal > 0) target.EventScannerInteractionAborted();
  SetActive(actionGameObject, false);
  SetActive(actionGuageRoot, false);
  mSetIcon(nullptr);
  if (showDot) SetActive(dotGameObj, true);
}

bool clInteractableScanner::mProgressTarget(clInteractableBase& target) {
  const int action = static_cast<int>(target.action);
  // Rejected before the switch, whose default would otherwise drive a target with an unknown
  // action.
  if (action < 0 || action > static_cast<int>(eAction::BUILD)) {
    platform::log::Warning("Unkown interaction type");
    return false;
  }
  // While this is up, SetPaused only records its request. Applied at once, a pause would come
  // before the construct case raises the lock, leaving a lock with its target dropped.
  insideTargetCall_ = true;
  bool done = false;
  switch (target.action) {
    case eAction::REQUIRES_TOOL: {
      const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
      mSetIcon(meta ? SpriteAt(meta->srThingIcons, static_cast<int>(target.requiredTool)) : nullptr);
      const clInventorySourceBase* bag =
          clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_BAG).Get();
      // A missing bag counts as having no tool; the icon is then half transparent and no progress
      // is made.
      const bool hasTool = bag && bag->GetThingAmount(target.requiredTool) >= 1;
      if (platform::SpriteRenderer* ico = srIco.Get()) ico->color = hasTool ? colorOpaqueIcon : colorTransparentIcon;
      if (hasTool) done = target.EventScannerInteractionProgress();
      break;
    }
    case eAction::CONSTRUCT_TRIGGER:
      done = target.EventScannerInteractionProgress();
      // Raised whatever the call returned, so the next Update takes the locked path and does not
      // drive the construct again while the player stays in range.
      lockScannerToInteractableUntilOutOfRange = true;
      break;
    default:
      done = target.EventScannerInteractionProgress();
      break;
  }
  insideTargetCall_ = false;
  return done;
}

void clInteractableScanner::Update() {
  if (!clEngineStatics::gameIsLive || isPaused) return;
  const float dt = GetScene().GetTime().deltaTime;
  if (resumeDelay > 0) {
    resumeDelay -= dt;
    if (resumeDelay > 0) return;
  }
  const glm::vec3 here = GetTransform().Position();

  // Under a lock only the distance is tested: turning away does not end it. Once the lock is
  // dropped, the same frame goes on to search again.
  if (lockScannerToInteractableUntilOutOfRange) {
    clInteractableBase* locked = currentInteractable.Get();
    if (!locked) {
      lockScannerToInteractableUntilOutOfRange = false;
    } else if (glm::distance(here, locked->GetTransform().Position()) > locked->actionRange) {
      mReleaseLock();
    } else {
      return;
    }
  }

  clInteractableBase* candidate = SeekNearestInteractable();
  if (!candidate) {
    if (currentInteractable) ClearCurrentInteractable();
  } else if (candidate != currentInteractable.Get()) {
    ClearCurrentInteractable();
    SetupNewInteractable(candidate);
  }
  // Kept as a copy because the progress call may destroy the target or change currentInteractable;
  // the check after the call relies on it.
  const platform::Handle<clInteractableBase> targetHandle = currentInteractable;
  clInteractableBase* target = targetHandle.Get();
  if (!target) return;

  const glm::vec3 targetPos = target->GetTransform().Position();
  const float d = glm::distance(here, targetPos);
  mPlaceDot(*target, d);

  // The raycast stands last, so it is made only once the cheaper tests have passed.
  const bool inRange = d <= target->actionRange && mHeightInRange(here.y, targetPos.y) &&
                       mFacing(here, GetTransform().Forward(), targetPos) && !mBlockedByWall(here, targetPos);
  if (!(inRange && canInteract)) {
    mShowOutOfRange(*target);
    wasWithinActionRangeLastFrame = inRange;
    return;
  }

  mShowInRange(*target);
  const bool done = mProgressTarget(*target);
  wasWithinActionRangeLastFrame = true;
  // The completion may have opened a prompt that pauses the scanner.
  if (pendingPause_) {
    const auto [state, delay] = *pendingPause_;
    pendingPause_.reset();
    mApplyPause(state, delay);
    return;
  }
  target = targetHandle.Get();
  if (!target || currentInteractable != targetHandle) return;
  if (done) {
    SetActive(actionGuageRoot, false);
    // The word too: a construct's page opens where it would stand.
    SetActive(actionGameObject, false);
    mSetIcon(nullptr);
    return;
  }
  if (showProgress) SetActive(actionGuageRoot, true);
  PlaceAt(actionGuageRoot, cGAUGE_POS);
  if (clActionGauge* gauge = actionGuage.Get()) gauge->SetValue(target->activationLerpVal);
  if (platform::Object* ico = srIco ? &srIco->GetObject() : nullptr) {
    ico->GetTransform().SetPosition(cICON_POS);
    ico->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  }
}

/*
 * Prepares an interactable for detection and carries its timed progress through to completion.
 * Each progress call adds frame time to activationElapsedTime and derives activationLerpVal from
 * it; at 1 the completion sequence runs the result hook, the count, the tool and the payload. The
 * virtual methods it calls are empty here, so derived kinds supply the effects and may replace the
 * way progress grows.
 */
#include "game/interactables/clInteractableBase.h"

#include <algorithm>
#include <cmath>

#include "game/core/clNotificationCenter.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clInteractableBase) {
  b.Field("actionRange", &clInteractableBase::actionRange);
  b.Field("visibleRange", &clInteractableBase::visibleRange);
  b.Field("action", &clInteractableBase::action);
  b.Field("baseActivationTime", &clInteractableBase::baseActivationTime);
  b.Field("requiredTool", &clInteractableBase::requiredTool);
  b.Field("consumesTool", &clInteractableBase::consumesTool);
  b.Field("harvestCountBeforeDepletion", &clInteractableBase::harvestCountBeforeDepletion);
  b.Field("drainsResource", &clInteractableBase::drainsResource);
  b.Field("drainedResource", &clInteractableBase::drainedResource);
  b.Field("evOnStart", &clInteractableBase::evOnStart);
  b.Field("evOnStartHardcodedFunc", &clInteractableBase::evOnStartHardcodedFunc);
  b.Field("evOnStartParamInt", &clInteractableBase::evOnStartParamInt);
  b.Field("evOnStartParamFloat", &clInteractableBase::evOnStartParamFloat);
  b.Field("evOnStartParamString", &clInteractableBase::evOnStartParamString);
  b.Field("eventOnResult", &clInteractableBase::eventOnResult);
  b.Field("evOnResultHardcodedFunc", &clInteractableBase::evOnResultHardcodedFunc);
  b.Field("evOnResultParamInt", &clInteractableBase::evOnResultParamInt);
  b.Field("evOnResultParamFloat", &clInteractableBase::evOnResultParamFloat);
  b.Field("evOnResultParamString", &clInteractableBase::evOnResultParamString);
  b.Field("activationElapsedTime", &clInteractableBase::activationElapsedTime);
  b.Field("currentHarvestCount", &clInteractableBase::currentHarvestCount);
}

void clInteractableBase::Start() {
  platform::Object& self = GetObject();
  auto* sphere = self.AddComponent<platform::SphereCollider>();
  sphere->isTrigger = true;
  // The sphere grows with the object's largest scale axis; the detection
  // radius is meant in world units.
  const glm::vec3 s = GetTransform().LossyScale();
  const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  // With visibleRange 10 and scale (2, 1, -4) the largest axis is 4 and the radius 2.5, which is
  // 10 again in the world. A mirrored axis counts by its size, and an all-zero scale skips the
  // division.
  sphere->radius = largest > 0 ? visibleRange / largest : visibleRange;
  collider = platform::Handle<platform::SphereCollider>(sphere);
  self.SetTag(cTAG_INTERACTABLE);
  const int layer = platform::LayerFromName(cLAYER_INTERACTABLE_TRIGGER);
  // A negative index means the layer name was not found; the object then keeps its layer and the
  // collision table stays untouched.
  if (layer >= 0) {
    self.SetLayer(layer);
    // The detection sphere only serves the scanner's query.
    if (platform::physics::PhysicsWorld* world = GetScene().GetServices().physics)
      for (int other = 0; other < platform::kLayerCount; ++other) world->SetLayerCollision(layer, other, false);
  }
  Init();
}

void clInteractableBase::HardcodedFunctionA(int, float, const std::string&) {}

// For a notification paramString is the name to post, and an empty one posts nothing. The two
// number parameters reach only the hardcoded function.
void clInteractableBase::mRunHook(eEvent ev, eHARDCODED_FUNCTION func, int paramInt, float paramFloat,
                                  const std::string& paramString) {
  if (ev == eEvent::HARDCODED_FUNCTION && func == eHARDCODED_FUNCTION::HARDCODED_FUNCTION_A)
    HardcodedFunctionA(paramInt, paramFloat, paramString);
  else if (ev == eEvent::NOTIFICATION && !paramString.empty())
    clNotificationCenter::PostNotification(this, paramString);
}

void clInteractableBase::EventScannerInteractionStarted() {
  mRunHook(evOnStart, evOnStartHardcodedFunc, evOnStartParamInt, evOnStartParamFloat, evOnStartParamString);
}

// Timed progress is lost on an abort; the harvest and build kinds override this to keep theirs.
void clInteractableBase::EventScannerInteractionAborted() {
  activationElapsedTime = 0;
  activationLerpVal = 0;
}

bool clInteractableBase::EventFeedInteractionProgressPercentage(float) { return false; }

float clInteractableBase::mProgressFraction() const {
  if (baseActivationTime <= 0) return 1.0f;
  return activationElapsedTime / baseActivationTime;
}

bool clInteractableBase::EventScannerInteractionProgress() {
  activationElapsedTime += GetScene().GetTime().deltaTime;
  // The clamp makes the fraction end at exactly 1: with a time of 1.5, 1.49 + 0.02 becomes 1.5,
  // not 1.51. A time of 0 completes on the first call.
  if (activationElapsedTime >= baseActivationTime) activationElapsedTime = baseActivationTime;
  activationLerpVal = mProgressFraction();
  if (activationLerpVal < 1) return false;
  return mRunCompletionSequence();
}

bool clInteractableBase::mRunCompletionSequence() {
  mRunHook(eventOnResult, evOnResultHardcodedFunc, evOnResultParamInt, evOnResultParamFloat, evOnResultParamString);
  ++currentHarvestCount;
  if (action == eAction::REQUIRES_TOOL && consumesTool) ConsumeTool();
  DeliverPlayload();
  // The count has already been raised: a limit of 1 disables on the first completion, a limit of 3
  // resets twice and disables on the third. The disabling path leaves activationLerpVal at 1,
  // which a felled tree still reads to start its fall.
  if (harvestCountBeforeDepletion == -1 || currentHarvestCount < harvestCountBeforeDepletion)
    ResetForNewHarvest();
  else
    DisableInteractable();
  return true;
}

// Keeps currentHarvestCount, so depletion still adds up over repeated harvests; FullReset clears
// that too.
void clInteractableBase::ResetForNewHarvest() {
  activationElapsedTime = 0;
  activationLerpVal = 0;
}

void clInteractableBase::FullReset() {
  activationElapsedTime = 0;
  currentHarvestCount = 0;
  activationLerpVal = 0;
}

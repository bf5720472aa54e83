/*
 * Collects hammer hits as resource units and passes each step and the completion on to the build
 * target. A hit changes only activationElapsedTime; activationLerpVal follows in the scanner's
 * progress call, so BuildStepEvent still sees the fraction from before the hit.
 */
#include "game/interactables/clInteractableBuild.h"

#include <algorithm>
#include <cmath>

#include "game/interactables/clBuildTarget.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clInteractableBuild) {
  b.Base<clInteractableBase>();
  b.Field("buildTarget", &clInteractableBuild::buildTarget);
}

// A cost of 12.3 becomes 13, and a whole cost stays as it is, so calling this before each use is
// harmless.
void clInteractableBuild::mWholeCost() {
  if (std::isfinite(baseActivationTime)) baseActivationTime = std::ceil(baseActivationTime);
}

void clInteractableBuild::SetBuildCost(float cost) {
  baseActivationTime = cost;
  mWholeCost();
}

void clInteractableBuild::Init() {
  mWholeCost();
  if (!buildTarget) platform::log::Error("Interactable build has no assigned build target: " + GetObject().Name());
}

bool clInteractableBuild::EventFeedInteractionProgressPercentage(float progressFeed) {
  mWholeCost();
  activationElapsedTime = std::min(activationElapsedTime + progressFeed, baseActivationTime);
  if (clBuildTarget* target = buildTarget.Get()) target->BuildStepEvent();
  return activationElapsedTime >= baseActivationTime;
}

// Adds no time: standing at the site builds nothing, and only fed units count.
bool clInteractableBuild::EventScannerInteractionProgress() {
  mWholeCost();
  activationElapsedTime = std::min(activationElapsedTime, baseActivationTime);
  activationLerpVal = mProgressFraction();
  if (activationLerpVal < 1) return false;
  return mRunCompletionSequence();
}

void clInteractableBuild::DeliverPlayload() {
  if (clBuildTarget* target = buildTarget.Get()) target->CompletedEvent();
}

void clInteractableBuild::DisableInteractable() { GetObject().SetActive(false); }

void clInteractableBuild::FullReset() { clInteractableBase::FullReset(); }

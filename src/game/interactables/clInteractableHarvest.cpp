/*
 * Turns axe hits into harvest progress, hands out the yield and drives the linked tree. A feed
 * only raises activationElapsedTime; the scanner's progress call then publishes the fraction,
 * wakes the tree and, at 1, runs the base's completion sequence.
 */
#include "game/interactables/clInteractableHarvest.h"

#include <algorithm>

#include "game/interactables/clCollapsableTree.h"
#include "game/interactables/clInteractableResult.h"
#include "game/interactables/clInteractableUser.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clInteractableHarvest) {
  b.Base<clInteractableBase>();
  b.Field("result", &clInteractableHarvest::result);
  b.Field("resultThing", &clInteractableHarvest::resultThing);
  b.Field("resultAmountMin", &clInteractableHarvest::resultAmountMin);
  b.Field("resultAmountMax", &clInteractableHarvest::resultAmountMax);
  b.Field("tree", &clInteractableHarvest::tree);
}

void clInteractableHarvest::Init() {
  if (!tree) platform::log::Error("harvest interactable has no harvest target assigned " + GetObject().Name());
}

// The feed is a share of the whole: with a time of 1.5, a hit of 0.2 adds 0.3. Returning true only
// reports the last hit; the payload waits for EventScannerInteractionProgress.
bool clInteractableHarvest::EventFeedInteractionProgressPercentage(float feed) {
  const float s = activationElapsedTime + baseActivationTime * feed;
  activationElapsedTime = std::min(s, baseActivationTime);
  return s >= baseActivationTime;
}

bool clInteractableHarvest::EventScannerInteractionProgress() {
  activationElapsedTime = std::min(activationElapsedTime, baseActivationTime);
  activationLerpVal = mProgressFraction();
  // The tree sleeps while its cut stands still.
  if (clCollapsableTree* t = tree.Get()) t->WakeUp();
  if (activationLerpVal < 1) return false;
  return mRunCompletionSequence();
}

void clInteractableHarvest::DeliverPlayload() {
  if (result == eResult::NOTHING) return;
  clInteractableUser* player = interactable_result::FindPlayer(*this);
  const clScavengingThing thing = interactable_result::RollThing(resultThing, resultAmountMin, resultAmountMax,
                                                                 player ? player->mThingRollBonus() : 0);
  // Without a player in the scene nothing is handed out, yet the completion sequence goes on.
  if (!player) return;
  if (result == eResult::GIVE_THING) player->PromptAcceptSearchedThing(thing);
  else if (result == eResult::GIVE_THING_SILENT) player->AcceptThingSilent(thing);
}

void clInteractableHarvest::DisableInteractable() {
  // The tree must detach itself before this object is switched off, and it finishes its fall on
  // its own afterwards.
  if (clCollapsableTree* t = tree.Get()) t->InteractableDone();
  GetObject().SetActive(false);
}

void clInteractableHarvest::FullReset() { clInteractableBase::FullReset(); }

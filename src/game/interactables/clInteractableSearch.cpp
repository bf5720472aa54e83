/*
 * Gives a finished search its outcome: rolls the thing and offers it to the player, spends the
 * tool, and hides or restores the mesh. The player lookup can fail, so each use is guarded.
 */
#include "game/interactables/clInteractableSearch.h"

#include "game/interactables/clInteractableResult.h"
#include "game/interactables/clInteractableUser.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clInteractableSearch) {
  b.Base<clInteractableBase>();
  b.Field("result", &clInteractableSearch::result);
  b.Field("resultThing", &clInteractableSearch::resultThing);
  b.Field("resultAmountMin", &clInteractableSearch::resultAmountMin);
  b.Field("resultAmountMax", &clInteractableSearch::resultAmountMax);
  b.Field("hideMeshOnResult", &clInteractableSearch::hideMeshOnResult);
}

void clInteractableSearch::ConsumeTool() {
  if (clInteractableUser* player = interactable_result::FindPlayer(*this)) player->ConsumeTool(requiredTool);
}

void clInteractableSearch::DeliverPlayload() {
  // A silent result is only meant for trees; a search gives nothing then.
  if (result != eResult::GIVE_THING) return;
  clInteractableUser* player = interactable_result::FindPlayer(*this);
  // With bounds 1 and 4 and a bonus of 1 the amount is 2, 3 or 4. Without a player the roll has no
  // bonus and is dropped.
  const clScavengingThing thing = interactable_result::RollThing(resultThing, resultAmountMin, resultAmountMax,
                                                                 player ? player->mThingRollBonus() : 0);
  if (player) player->PromptAcceptSearchedThing(thing);
}

void clInteractableSearch::DisableInteractable() {
  if (platform::Object* mesh = hideMeshOnResult.Get()) mesh->SetActive(false);
  GetObject().SetActive(false);
}

// Undoes the mesh part of DisableInteractable, after the base has done its own reset.
void clInteractableSearch::FullReset() {
  clInteractableBase::FullReset();
  if (platform::Object* mesh = hideMeshOnResult.Get()) mesh->SetActive(true);
}

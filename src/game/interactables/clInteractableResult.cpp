/*
 * Turns a pair of bounds into a thing record and leads from a component to the player.
 */
#include "game/interactables/clInteractableResult.h"

#include "game/core/clEngineParts.h"
#include "game/interactables/clInteractableUser.h"
#include "platform/random/random.h"
#include "platform/scene/component.h"

namespace interactable_result {

// Bounds 2 and 5 with a bonus of 1 draw 3, 4 or 5; equal or reversed bounds give amountMin without
// the bonus.
clScavengingThing RollThing(clScavengingThing::eThing thing, int amountMin, int amountMax, int libraryBonus) {
  if (amountMax <= amountMin) return clScavengingThing(thing, amountMin);
  // Range(int, int) leaves the upper bound out.
  return clScavengingThing(thing, platform::random().Range(amountMin + libraryBonus, amountMax + libraryBonus));
}

clInteractableUser* FindPlayer(const platform::Component& from) {
  clEngineParts* engine = clEngineParts::mFind(from);
  return engine ? engine->mPlayerAs<clInteractableUser>() : nullptr;
}

}  // namespace interactable_result

#pragma once
// What the search and harvest kinds share: the thing-result roll and the
// way to the player that receives it (and gives the roll its bonus).
#include "game/things/clScavengingThing.h"

namespace platform {
class Component;
}
class clInteractableUser;

namespace interactable_result {

// A thing record of `thing`: `amountMin` when the bounds do not span a
// range, otherwise drawn from [amountMin + bonus, amountMax + bonus).
clScavengingThing RollThing(clScavengingThing::eThing thing, int amountMin, int amountMax, int libraryBonus);

// The run's player, through the run engine; null outside a world.
clInteractableUser* FindPlayer(const platform::Component& from);

}  // namespace interactable_result

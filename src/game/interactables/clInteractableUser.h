#pragma once
// What an interactable asks of the one who uses it, the player
// (player/clJumper implements it next to platform::Component): take a thing
// found, asked first or not, give up the tool a search used, and ask before
// travelling; and the bonus its perks add to a thing roll.
#include "game/interactables/clInteractableNavigate.h"
#include "game/things/clScavengingThing.h"

class clInteractableUser {
 public:
  virtual ~clInteractableUser() = default;
  virtual void PromptAcceptSearchedThing(const clScavengingThing& thing) = 0;
  virtual void AcceptThingSilent(const clScavengingThing& thing) = 0;
  virtual void ConsumeTool(clScavengingThing::eThing theTool) = 0;
  virtual void PromptAcceptNavigation(clInteractableNavigate::eNavigation destination) = 0;
  // Added to both bounds of a thing roll (the library perk's bonus).
  virtual int mThingRollBonus() const = 0;
};

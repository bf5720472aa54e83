#pragma once
// A container, vehicle or prop searched for one thing over a timed search,
// optionally only with a tool in the bag; also the loot a knocked-out
// scavenger drops. Walking away throws the partial search away.
#include "game/interactables/clInteractableBase.h"
#include "platform/scene/object.h"

class clInteractableSearch : public clInteractableBase {
 public:
  eResult result = eResult::NOTHING;
  eThing resultThing = eThing::RES_WOOD;
  int resultAmountMin = 1;
  int resultAmountMax = 1;
  // Hidden once the search is used up.
  platform::Handle<platform::Object> hideMeshOnResult;

  void ConsumeTool() override;
  void DeliverPlayload() override;
  void DisableInteractable() override;
  void FullReset() override;
};

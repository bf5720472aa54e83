#pragma once
// A tree. Its progress comes from axe hits fed by the player (five hits of
// 0.2 fell it, whatever its activation time) and survives walking away;
// the felled tree is animated by its clCollapsableTree.
#include "game/interactables/clInteractableBase.h"

class clCollapsableTree;

class clInteractableHarvest : public clInteractableBase {
 public:
  eResult result = eResult::NOTHING;
  eThing resultThing = eThing::RES_WOOD;
  int resultAmountMin = 1;
  int resultAmountMax = 1;
  platform::Handle<clCollapsableTree> tree;

  void Init() override;
  bool EventFeedInteractionProgressPercentage(float feed) override;
  bool EventScannerInteractionProgress() override;
  // Partial cuts are kept when the player walks away.
  void EventScannerInteractionAborted() override {}
  void DeliverPlayload() override;
  void DisableInteractable() override;
  void FullReset() override;
};

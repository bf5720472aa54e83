#pragma once
// A building site. Hammer hits feed it resource units (baseActivationTime
// is the total cost in those units); the rising structure is shown by its
// clBuildTarget. Progress accumulates across visits and hits.
#include "game/interactables/clInteractableBase.h"

class clBuildTarget;

class clInteractableBuild : public clInteractableBase {
 public:
  platform::Handle<clBuildTarget> buildTarget;

  // The cost in whole units: the player drains whole units of wood, so a
  // fractional rest could never be paid.
  void SetBuildCost(float cost);

  void Init() override;
  bool EventFeedInteractionProgressPercentage(float progressFeed) override;
  bool EventScannerInteractionProgress() override;
  void EventScannerInteractionAborted() override {}
  void DeliverPlayload() override;
  void DisableInteractable() override;
  void FullReset() override;

 private:
  void mWholeCost();
};

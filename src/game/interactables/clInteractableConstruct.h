#pragma once
// The trigger in front of a shelter construct: standing in it opens the
// construct's page once per visit; walking out closes it.
#include "game/interactables/clInteractableBase.h"

class clInteractableConstruct : public clInteractableBase {
 public:
  // The construct; reached through its "OnEnterConstruct" and
  // "OnLeaveConstruct" handlers.
  platform::Handle<platform::Component> construct;

  bool EventScannerInteractionProgress() override;
  void InteractableLockReleased() override;
};

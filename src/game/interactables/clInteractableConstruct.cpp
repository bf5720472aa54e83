/*
 * Forwards the scanner's progress and release calls to the linked construct by handler name,
 * reporting completion at once without the base's timing, count or payload.
 */
#include "game/interactables/clInteractableConstruct.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clInteractableConstruct) {
  b.Base<clInteractableBase>();
  b.Field("construct", &clInteractableConstruct::construct);
}

bool clInteractableConstruct::EventScannerInteractionProgress() {
  if (platform::Component* c = construct.Get()) c->Call("OnEnterConstruct");
  return true;
}

void clInteractableConstruct::InteractableLockReleased() {
  if (platform::Component* c = construct.Get()) c->Call("OnLeaveConstruct");
}

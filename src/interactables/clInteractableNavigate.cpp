/*
 * Turns a completed interaction into a travel prompt on the player.
 */
#include "interactables/clInteractableNavigate.h"

#include "interactables/clInteractableResult.h"
#include "platform/scene/component_type.h"
#include "player/clJumper.h"

PLATFORM_COMPONENT(clInteractableNavigate) {
  b.Base<clInteractableBase>();
  b.Field("destination", &clInteractableNavigate::destination);
}

void clInteractableNavigate::DeliverPlayload() {
  // The destination crosses over by number, so both eNavigation enums must keep the same values.
  if (clJumper* player = interactable_result::FindPlayer(*this))
    player->PromptAcceptNavigation(static_cast<clJumper::eNavigation>(destination));
}

#include "game/interactables/clInteractableNavigate.h"

#include <string>

#include "game/interactables/clInteractableResult.h"
#include "game/interactables/clInteractableUser.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clInteractableNavigate) {
  b.Base<clInteractableBase>();
  b.Field("destination", &clInteractableNavigate::destination);
}

bool clInteractableNavigate::mIsKnownDestination(eNavigation d) {
  return d == eNavigation::SHELTER || d == eNavigation::CITY || d == eNavigation::MARKET;
}

void clInteractableNavigate::DeliverPlayload() {
  // A travel point set to a place that does not exist asks nothing: the
  // travel prompt would stop the player with no way to answer it.
  if (!mIsKnownDestination(destination)) {
    if (!reportedUnknownDestination) {
      reportedUnknownDestination = true;
      platform::log::Error("Unknown navigation " + std::to_string(static_cast<int>(destination)) + " on " +
                           GetObject().Name());
    }
    return;
  }
  if (clInteractableUser* player = interactable_result::FindPlayer(*this)) player->PromptAcceptNavigation(destination);
}

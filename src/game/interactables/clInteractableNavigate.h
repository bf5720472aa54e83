#pragma once
// The point where the player asks to travel. It never goes away: each
// completed wait opens the travel prompt again.
#include "game/interactables/clInteractableBase.h"

class clInteractableNavigate : public clInteractableBase {
 public:
  enum class eNavigation : int32_t { SHELTER = 0, CITY = 1, MARKET = 2 };

  eNavigation destination = eNavigation::SHELTER;

  void DeliverPlayload() override;

  static bool mIsKnownDestination(eNavigation d);

 private:
  // A broken travel point says so once, not on every wait completed.
  bool reportedUnknownDestination = false;
};

#pragma once
// The point where the player asks to travel. It never goes away: each
// completed wait opens the travel prompt again.
#include "interactables/clInteractableBase.h"

class clInteractableNavigate : public clInteractableBase {
 public:
  enum class eNavigation : int32_t { SHELTER = 0, CITY = 1, MARKET = 2 };

  eNavigation destination = eNavigation::SHELTER;

  void DeliverPlayload() override;
};

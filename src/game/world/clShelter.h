#pragma once
// The shelter, where the constructs stand.
#include <vector>

#include "game/world/clWorldLocation.h"

class clConstruct;

class clShelter : public clWorldLocation {
 public:
  std::vector<platform::Handle<platform::Object>> shelterRoots;
  // In construct order: ids 0 … 9 stand at the position of their id (the
  // objectives look them up that way). Weak, as each lives on its own object.
  std::vector<platform::Handle<clConstruct>> constructs;
  // Cleared on the first frame in which the profile manager exists.
  bool waitProfilesAvailableAndLoad = true;

  void Update() override;
  void Show() override { mShowWithRoots(shelterRoots); }
  void Hide() override { mHideWithRoots(shelterRoots); }
  void LoadProfilesShelterData() {}
};

#pragma once
// The shelter, where the constructs stand.
#include <vector>

#include "game/world/clWorldLocation.h"

class clShelter : public clWorldLocation {
 public:
  std::vector<platform::Handle<platform::Object>> shelterRoots;
  // The objects of the constructs (each carries an economy/clConstruct), in
  // construct order: ids 0 … 9 stand at the position of their id (the
  // objectives look them up that way). Weak, as each lives on its own.
  std::vector<platform::Handle<platform::Object>> constructs;
  // Cleared on the first frame in which the profile manager exists.
  bool waitProfilesAvailableAndLoad = true;

  void Update() override;
  void Show() override { mShowWithRoots(shelterRoots); }
  void Hide() override { mHideWithRoots(shelterRoots); }
  void LoadProfilesShelterData() {}
};

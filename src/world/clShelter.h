#pragma once
// The shelter, where the constructs stand.
#include <vector>

#include "world/clWorldLocation.h"

class clShelter : public clWorldLocation {
 public:
  std::vector<platform::Handle<platform::Object>> shelterRoots;
  // Cleared on the first frame in which the profile manager exists.
  bool waitProfilesAvailableAndLoad = true;

  void Update() override;
  void Show() override { mShowWithRoots(shelterRoots); }
  void Hide() override { mHideWithRoots(shelterRoots); }
  void LoadProfilesShelterData() {}
};

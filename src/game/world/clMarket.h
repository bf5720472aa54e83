#pragma once
// The market, where the trader stands.
#include <vector>

#include "game/world/clWorldLocation.h"

class clMarket : public clWorldLocation {
 public:
  // Cleared on the first frame in which the profile manager exists.
  bool waitProfilesAvailableAndLoad = true;
  std::vector<platform::Handle<platform::Object>> marketRoots;

  void Update() override;
  void Show() override { mShowWithRoots(marketRoots); }
  void Hide() override { mHideWithRoots(marketRoots); }
  void LoadProfilesMarketData() {}
};

#pragma once
// A source kept in memory only: the "Bag" the player carries in the city and
// the "Loadout" chosen before the ride. Their users empty them.
#include <string>

#include "game/things/clInventorySourceBase.h"

class clInventorySourceBag : public clInventorySourceBase {
 public:
  // When set (the loadout: "Main"), whatever is still held when the app
  // quits goes back into that source instead of being lost with the
  // process: units in the loadout have already left the stored stock.
  std::string returnContentsOnQuitTo;

  void LoadInventoryFromDataSource() override {}
  void SaveInventoryToDataSource() override {}
  void OnApplicationQuit() override;
};

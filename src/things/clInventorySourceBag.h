#pragma once
// A source kept in memory only: the "Bag" the player carries in the city and
// the "Loadout" chosen before the ride. Their users empty them.
#include "things/clInventorySourceBase.h"

class clInventorySourceBag : public clInventorySourceBase {
 public:
  void LoadInventoryFromDataSource() override {}
  void SaveInventoryToDataSource() override {}
};

#pragma once
// The shelter stock, "Main": read from and written to the profile's
// resource slots (slot i holds kind i). Every change saves the profile.
#include "game/things/clInventorySourceBase.h"

class clInventorySourceMain : public clInventorySourceBase {
 public:
  void Update() override;
  // Re-reads the profile; waits for the profile store when it is not there yet.
  void LoadInventoryFromDataSource() override;
  // Writes the fifteen slots and saves the profile. Refused until a load has
  // read the profile: an empty list would store every kind as 0.
  void SaveInventoryToDataSource() override;

  // The list reflects the profile (the last load read it).
  bool IsLoaded() const { return loaded; }
  bool IsWaitingForProfiles() const { return waitProfilesAvailableAndLoad; }

 private:
  bool waitProfilesAvailableAndLoad = false;
  bool loaded = false;
};

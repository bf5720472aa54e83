/*
 * Mirrors the profile's resource slots in the inherited record list. A load turns each slot above
 * 0 into a record; a save writes the amounts of all kinds back and has the profile saved. If the
 * profile store is not there at load time, a flag makes Update try again once it appears, and
 * saves are refused until a load has succeeded.
 */
#include "game/things/clInventorySourceMain.h"

#include "game/core/clGameRefs.h"
#include "game/persistence/clProfileManager.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clInventorySourceMain) { b.Base<clInventorySourceBase>(); }

void clInventorySourceMain::Update() {
  clInventorySourceBase::Update();
  if (waitProfilesAvailableAndLoad && clGameRefs::pProfileManager) {
    // Cleared before the load, which sets it again if the store is still out of reach.
    waitProfilesAvailableAndLoad = false;
    LoadInventoryFromDataSource();
  }
}

void clInventorySourceMain::LoadInventoryFromDataSource() {
  inventoryContents.clear();
  clProfileManager* profiles = clGameRefs::pProfileManager.Get();
  if (!profiles) {
    loaded = false;
    waitProfilesAvailableAndLoad = true;
    return;
  }
  const auto& stored = profiles->mGetGameResources();
  for (int i = 0; i < clScavengingThing::cTHINGS_COUNT; ++i)
    if (stored[static_cast<size_t>(i)] > 0) inventoryContents.emplace_back(static_cast<eThing>(i), stored[static_cast<size_t>(i)]);
  loaded = true;
}

void clInventorySourceMain::SaveInventoryToDataSource() {
  clProfileManager* profiles = clGameRefs::pProfileManager.Get();
  if (!profiles) {
    platform::log::Warning("clInventorySourceMain::SaveInventoryToDataSource -> no profile store; save refused");
    return;
  }
  if (!loaded) {
    platform::log::Warning(
        "clInventorySourceMain::SaveInventoryToDataSource -> the main inventory has not been loaded from "
        "the profile yet; save refused");
    return;
  }
  // This is a working copy; the profile changes only through the set call below. Kinds without a
  // record come back as 0, which clears the slot of a kind that was used up.
  auto things = profiles->mGetGameResources();
  for (int i = 0; i < clScavengingThing::cTHINGS_COUNT; ++i)
    things[static_cast<size_t>(i)] = GetThingAmount(static_cast<eThing>(i));
  profiles->mSetGameResources(things);
  profiles->mSaveData();
}

/*
 * Calls the market's profile data loader a single time, on the first update that finds a profile
 * manager, then clears its waiting flag.
 */
#include "game/world/clMarket.h"

#include "game/core/clGameRefs.h"
#include "game/persistence/clProfileManager.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clMarket) {
  b.Base<clWorldLocation>();
  b.Field("marketRoots", &clMarket::marketRoots);
}

void clMarket::Update() {
  if (waitProfilesAvailableAndLoad && clGameRefs::pProfileManager) {
    waitProfilesAvailableAndLoad = false;
    LoadProfilesMarketData();
  }
}

/*
 * Registers the shelter's fields on top of its base's, and calls for the profile data once, on the
 * first update that finds a profile manager.
 */
#include "game/world/clShelter.h"

#include "game/core/clGameRefs.h"
#include "game/persistence/clProfileManager.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clShelter) {
  b.Base<clWorldLocation>();
  b.Field("shelterRoots", &clShelter::shelterRoots);
  b.Field("constructs", &clShelter::constructs);
}

void clShelter::Update() {
  if (waitProfilesAvailableAndLoad && clGameRefs::pProfileManager) {
    waitProfilesAvailableAndLoad = false;
    LoadProfilesShelterData();
  }
}

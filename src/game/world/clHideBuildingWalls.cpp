/*
 * Switches walls and loot in opposition as trigger events arrive, beginning with the outside state
 * whether or not the door stands.
 */
#include "game/world/clHideBuildingWalls.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clHideBuildingWalls) {
  b.Field("door", &clHideBuildingWalls::door);
  b.Field("hidePivot", &clHideBuildingWalls::hidePivot);
  b.Field("lootRoot", &clHideBuildingWalls::lootRoot);
  b.Handler("PlayerEnteredTrigger", &clHideBuildingWalls::PlayerEnteredTrigger);
  b.Handler("PlayerExitedTrigger", &clHideBuildingWalls::PlayerExitedTrigger);
}

void clHideBuildingWalls::Start() { mShowInside(false); }

// A missing door counts as open.
bool clHideBuildingWalls::mIsShut() const {
  const platform::Object* d = door.Get();
  return d && d->ActiveSelf();
}

void clHideBuildingWalls::mShowInside(bool inside) {
  if (platform::Object* walls = hidePivot.Get()) walls->SetActive(!inside);
  if (platform::Object* loot = lootRoot.Get()) loot->SetActive(inside);
}

void clHideBuildingWalls::PlayerEnteredTrigger() {
  if (!mIsShut()) mShowInside(true);
}

// The door is read only when an event arrives, so opening it while the player stands inside
// changes nothing until the next one.
void clHideBuildingWalls::PlayerExitedTrigger() {
  if (!mIsShut()) mShowInside(false);
}

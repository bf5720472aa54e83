/*
 * Hands whatever this source still holds to another named source when the application quits, then
 * empties itself. The target takes the records through its own AddThing, so it merges and saves
 * them as ordinary additions.
 */
#include "game/things/clInventorySourceBag.h"

#include "platform/log/log.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clInventorySourceBag) {
  b.Base<clInventorySourceBase>();
  b.Field("returnContentsOnQuitTo", &clInventorySourceBag::returnContentsOnQuitTo);
}

void clInventorySourceBag::OnApplicationQuit() {
  if (returnContentsOnQuitTo.empty() || inventoryContents.empty()) return;
  clInventorySourceBase* target = GetKnownInventoryByName(returnContentsOnQuitTo).Get();
  // Filling from itself would double each record, and the erase below would then lose them all.
  if (!target || target == this) {
    platform::log::Warning(inventoryName + " could not return its things on quit: no source named " +
                           returnContentsOnQuitTo);
    return;
  }
  platform::log::Info(inventoryName + ": returning " + std::to_string(GetThingsTotalAmount()) + " things to " +
                      returnContentsOnQuitTo + " on quit");
  target->FillFromOtherInventory(*this);
  // The fill leaves this source as it was; without the erase the units would be held twice.
  EraseContents();
}

/*
 * Keeps a fixed set of slots in step with one inventory source. Start, Update and
 * SetInventorySource settle which source is used, link it to this container through mBind, and end
 * in Reload, which empties the slots and fills them again from the source's records. While there
 * is no source, a flag set by Reload makes Update try again each frame. A linked source can ask
 * for a refresh through HintSourceHasChanged.
 */
#include "game/things/clInventoryContainer.h"

#include <algorithm>

#include "game/things/clInventorySlot.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clInventoryContainer) {
  b.Field("source", &clInventoryContainer::source);
  b.Field("getSourceByName", &clInventoryContainer::getSourceByName);
  b.Field("desiredSourceName", &clInventoryContainer::desiredSourceName);
  b.Field("allowSlotButtons", &clInventoryContainer::allowSlotButtons);
  b.Field("slots", &clInventoryContainer::slots);
  b.Field("autoReloadIfSourceChanges", &clInventoryContainer::autoReloadIfSourceChanges);
  b.Field("filterType", &clInventoryContainer::filterType);
  b.Field("filterArray", &clInventoryContainer::filterArray);
  b.Field("usageFilterArray", &clInventoryContainer::usageFilterArray);
  b.Handler("Reload", &clInventoryContainer::Reload);
}

void clInventoryContainer::Start() {
  if (getSourceByName) {
    source = clInventorySourceBase::GetKnownInventoryByName(desiredSourceName);
    if (!source)
      platform::log::Warning("Warning: Inventory Container desired source named: " + desiredSourceName +
                             " was not found in known inventory sources");
  }
  if (clInventorySourceBase* s = source.Get()) mBind(s);
  // Empty slots meanwhile, and a retry every frame until there is a source.
  else Reload();
}

void clInventoryContainer::Update() {
  if (!reloadWhenSourceBecomesAvailable) return;
  // Cleared before the attempt because Reload sets it again when there is still no source; that is
  // what keeps the retry going frame after frame.
  reloadWhenSourceBecomesAvailable = false;
  // A source by name may come up later than this container (or come back
  // with a new world): look again, quietly, while there is none.
  if (!source && getSourceByName) source = clInventorySourceBase::GetKnownInventoryByName(desiredSourceName);
  if (clInventorySourceBase* s = source.Get()) mBind(s);
  else Reload();
}

// Passing null empties the slots and starts the retry in Update, which looks up desiredSourceName
// again if getSourceByName is set.
void clInventoryContainer::SetInventorySource(clInventorySourceBase* aSource) {
  source = platform::Handle<clInventorySourceBase>(aSource);
  if (aSource) mBind(aSource);
  else Reload();
}

void clInventoryContainer::mBind(clInventorySourceBase* aSource) {
  aSource->SetLinkedContainer(this);
  Reload();
}

bool clInventoryContainer::FilterListContainsThing(eThing aThing) const {
  return std::find(filterArray.begin(), filterArray.end(), aThing) != filterArray.end();
}

bool clInventoryContainer::UsageFilterListContainsThing(eThing aThing) const {
  return std::find(usageFilterArray.begin(), usageFilterArray.end(), aThing) != usageFilterArray.end();
}

bool clInventoryContainer::FilterShows(eThing aThing) const {
  switch (filterType) {
    case eFilterType::ALLOW: return FilterListContainsThing(aThing);
    case eFilterType::REJECT: return !FilterListContainsThing(aThing);
    default: return true;
  }
}

// Works in two passes: the first resets every slot, so kinds no longer held leave nothing behind,
// and the second hands out the records. A null slot ends the reload before the source is touched.
void clInventoryContainer::Reload() {
  for (size_t i = 0; i < slots.size(); ++i) {
    clInventorySlot* slot = slots[i].Get();
    if (!slot) {
      platform::log::Error("Slot is null on container: " + GetObject().Name());
      return;
    }
    // Set before any thing is registered, since RegisterThing asks the container whether the slot
    // becomes a button.
    slot->container = platform::Handle<clInventoryContainer>(this);
    slot->slotID = static_cast<int>(i);
    slot->Init();
  }
  clInventorySourceBase* src = source.Get();
  if (!src) {
    reloadWhenSourceBecomesAvailable = true;
    return;
  }
  reloadWhenSourceBecomesAvailable = false;
  src->LoadInventoryFromDataSource();
  // Copies: the slots keep what they show, the source's list may change.
  const std::vector<clScavengingThing> records = src->GetContents();
  size_t shown = 0;
  for (const clScavengingThing& record : records) {
    // Checked before Kind() is used, so a record with an unknown index is skipped and takes no
    // slot.
    if (record.thingTypeIndex < 0 || record.thingTypeIndex >= clScavengingThing::cTHINGS_COUNT) continue;
    if (!FilterShows(record.Kind())) continue;
    // Tested only for a record that would be shown: three slots and three matching records give no
    // warning, a fourth match does.
    if (shown >= slots.size()) {
      platform::log::Warning("out of slots on inventory container to display all source inventory things");
      return;
    }
    // Skipped records leave no gaps. With REJECT and B in filterArray, the records A, B, C put A
    // in slot 0 and C in slot 1. The first pass has already checked that no slot is null.
    slots[shown]->RegisterThing(record);
    ++shown;
  }
}

void clInventoryContainer::HintSourceHasChanged() {
  // With the option off, a change in the source stays unseen until something calls Reload.
  if (autoReloadIfSourceChanges) Reload();
}

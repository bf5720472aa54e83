/*
 * Keeps a list of kind-and-amount records and a process-wide registry in which sources are looked
 * up by name. Awake registers the source and empties its list, Start asks the derived class to
 * load it, and OnDestroy or DestroyInventory takes it out of the registry. AddThing and
 * ConsumeThing change the list first, then save, then hint the linked container, so a listener
 * that reads back sees the final amounts. The debug flags go through the same two methods from
 * Update.
 */
#include "game/things/clInventorySourceBase.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/things/clInventorySourceListener.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clInventorySourceBase) {
  b.Field("inventoryName", &clInventorySourceBase::inventoryName);
  b.Field("DEBUG_dumpInventoryContents", &clInventorySourceBase::DEBUG_dumpInventoryContents);
  b.Field("DEBUG_AddThingAmmount", &clInventorySourceBase::DEBUG_AddThingAmmount);
  b.Field("DEBUG_thing", &clInventorySourceBase::DEBUG_thing);
  b.Field("DEBUG_AddThingOrder", &clInventorySourceBase::DEBUG_AddThingOrder);
  b.Field("DEBUG_ConsumeThingOrder", &clInventorySourceBase::DEBUG_ConsumeThingOrder);
}

// Handles of destroyed sources can linger until the next Awake or Unregister, so each one is
// resolved before its name is read.
platform::Handle<clInventorySourceBase> clInventorySourceBase::GetKnownInventoryByName(std::string_view theName) {
  for (const auto& h : knownInventories)
    if (clInventorySourceBase* source = h.Get(); source && source->inventoryName == theName) return h;
  return {};
}

void clInventorySourceBase::Awake() {
  // Drop sources of scenes that are gone before adding this one.
  std::erase_if(knownInventories, [](const auto& h) { return !h; });
  knownInventories.emplace_back(this);
  inventoryContents.clear();
}

// Loading waits for Start because Awake clears the list; a load made before that would be wiped.
void clInventorySourceBase::Start() { LoadInventoryFromDataSource(); }

void clInventorySourceBase::OnDestroy() { Unregister(); }

void clInventorySourceBase::Unregister() {
  // Running this twice does no harm: when OnDestroy follows DestroyInventory, there is nothing
  // left to erase.
  std::erase_if(knownInventories, [this](const auto& h) { return !h || h.Get() == this; });
}

void clInventorySourceBase::Update() {
  // Each trigger is reset before its action runs, so setting it once gives one action and not one
  // per frame.
  if (DEBUG_dumpInventoryContents) {
    DEBUG_dumpInventoryContents = false;
    DumpContents();
  }
  if (DEBUG_AddThingOrder) {
    DEBUG_AddThingOrder = false;
    AddThing(DEBUG_thing, DEBUG_AddThingAmmount);
  }
  if (DEBUG_ConsumeThingOrder) {
    DEBUG_ConsumeThingOrder = false;
    ConsumeThing(DEBUG_thing, DEBUG_AddThingAmmount, false);
  }
}

void clInventorySourceBase::DumpContents() const {
  platform::log::Info("INVENTORY CONTENTS : " + inventoryName);
  for (const clScavengingThing& thing : inventoryContents)
    platform::log::Info("=== " + clScavengingThing::NameOf(thing.Kind()) + " amount: " + std::to_string(thing.amount));
}

// Stopping at the first match is enough, since AddThing merges into an existing record and so
// keeps one per kind.
int clInventorySourceBase::FindThingIndex(eThing theThing) const {
  for (size_t i = 0; i < inventoryContents.size(); ++i)
    if (inventoryContents[i].Kind() == theThing) return static_cast<int>(i);
  return -1;
}

std::optional<clScavengingThing> clInventorySourceBase::GetThingAt(int index) const {
  if (index < 0 || index >= static_cast<int>(inventoryContents.size())) return std::nullopt;
  return inventoryContents[static_cast<size_t>(index)];
}

void clInventorySourceBase::AddThing(eThing thingToAdd, int amountToAdd) {
  if (amountToAdd < 0) {
    // A negative grant would take things away without the checks a consume makes.
    platform::log::Warning("clInventorySourceBase::AddThing -> negative amount refused: " +
                           std::to_string(amountToAdd) + " of " + clScavengingThing::NameOf(thingToAdd) + " on " +
                           inventoryName);
    return;
  }
  if (int i = FindThingIndex(thingToAdd); i >= 0) {
    int32_t& amount = inventoryContents[static_cast<size_t>(i)].amount;
    // The sum is made in 64 bits and capped: 2147483647 held plus 5 stays 2147483647 instead of
    // overflowing.
    amount = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(amount) + amountToAdd, INT32_MAX));
  } else {
    inventoryContents.emplace_back(thingToAdd, amountToAdd);
  }
  SaveInventoryToDataSource();
  NotifyChanged();
}

void clInventorySourceBase::ConsumeThing(eThing thingToConsume, int amountToConsume, bool consumeAll) {
  if (!consumeAll && amountToConsume < 0) {
    // A negative consume would be a grant that skips AddThing.
    platform::log::Warning("clInventorySourceBase::ConsumeThing -> negative amount refused: " +
                           std::to_string(amountToConsume) + " of " + clScavengingThing::NameOf(thingToConsume) +
                           " on " + inventoryName);
    return;
  }
  const int i = FindThingIndex(thingToConsume);
  if (i < 0) return;
  clScavengingThing& thing = inventoryContents[static_cast<size_t>(i)];
  // Asking for more than is held is not an error: 3 held minus 5 gives -2, and the record is
  // removed. A caller that must be paid in full has to ask CanConsumeThingAmount first.
  const int64_t left = consumeAll ? 0 : static_cast<int64_t>(thing.amount) - amountToConsume;
  if (left <= 0) {
    // The erase shifts later records down by one, so indexes taken earlier go stale, and the
    // reference above must not be used after it.
    inventoryContents.erase(inventoryContents.begin() + i);
  } else {
    thing.amount = static_cast<int32_t>(left);
  }
  SaveInventoryToDataSource();
  NotifyChanged();
}

int clInventorySourceBase::GetThingAmount(eThing theThing) const {
  const int i = FindThingIndex(theThing);
  return i < 0 ? 0 : inventoryContents[static_cast<size_t>(i)].amount;
}

bool clInventorySourceBase::CanConsumeThingAmount(eThing theThing, int amount) const {
  const int i = FindThingIndex(theThing);
  // A kind without a record gives false even for an amount of 0.
  return i >= 0 && inventoryContents[static_cast<size_t>(i)].amount >= amount;
}

void clInventorySourceBase::EraseContents() { inventoryContents.clear(); }

void clInventorySourceBase::DestroyInventory() {
  EraseContents();
  Unregister();
}

int64_t clInventorySourceBase::GetThingsTotalAmount() const {
  // Every record may hold up to the int32 limit: the sum needs the room.
  int64_t total = 0;
  for (const clScavengingThing& thing : inventoryContents) total += thing.amount;
  return total;
}

int clInventorySourceBase::GetThingsTypeCount() const { return static_cast<int>(inventoryContents.size()); }

void clInventorySourceBase::FillFromOtherInventory(const clInventorySourceBase& otherInventory) {
  // Walk a copy: the other may be this very source.
  const std::vector<clScavengingThing> things = otherInventory.inventoryContents;
  // Each record passes through AddThing, so it is capped, saved and hinted on its own: three
  // records mean three saves.
  for (const clScavengingThing& thing : things) AddThing(thing.Kind(), thing.amount);
}

void clInventorySourceBase::SetLinkedContainer(platform::Component* aContainer) {
  linkedContainer = platform::Handle<platform::Component>(aContainer);
}

// The handle stores a plain component, so the listener interface is found by a cast at run time; a
// linked component without it is passed over silently. A container already being destroyed gets no
// hint, as it should not start a reload.
void clInventorySourceBase::NotifyChanged() {
  platform::Component* container = linkedContainer.Get();
  if (!container || container->Destroying()) return;
  if (auto* listener = dynamic_cast<clInventorySourceListener*>(container)) listener->HintSourceHasChanged();
}

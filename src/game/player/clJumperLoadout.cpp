/*
 * Keeps the player's side of the bag: what is carried, the thing currently on offer, and the
 * active melee weapon. Inventories are looked up by name on each use, and bagCurrentLoad is a
 * cached total refreshed after the changes made here. An offer passes through BufferOffer,
 * TakeOffer and PutOfferInBag in that order. FillBagFromLoadout picks the weapon type, which
 * SetupActiveWeapon turns into a visible object and the attack methods read for rate and damage.
 */
#include "game/player/clJumperLoadout.h"

#include <algorithm>
#include <string>

#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"

clInventorySourceBase* clJumperLoadout::Bag() {
  return clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_BAG).Get();
}

int clJumperLoadout::BagAmount(eThing thing) {
  const clInventorySourceBase* bag = Bag();
  return bag ? bag->GetThingAmount(thing) : 0;
}

// A negative bonus counts as 0, so capacity never drops below the base.
int clJumperLoadout::BagMaxCapacityFor(int perkSewingBonus) {
  return cBASE_BAG_MAX_CAPACITY + std::max(0, perkSewingBonus);
}

void clJumperLoadout::AddBasicSurvivalKitOnTutorial() {
  clInventorySourceBase* main =
      clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_MAIN).Get();
  if (!main) return;
  main->AddThing(eThing::TOOL_CROWBAR, 2);
  main->AddThing(eThing::TOOL_LOCKPICK, 6);
  main->AddThing(eThing::CONSUMABLE_BANDAGE, 5);
  main->AddThing(eThing::WEP_BASEBALL_BAT, 4);
  main->AddThing(eThing::RES_WOOD, 30);
  main->AddThing(eThing::RES_NAILS, 30);
  main->AddThing(eThing::RES_METAL, 30);
}

void clJumperLoadout::RecountBag() {
  const clInventorySourceBase* bag = Bag();
  bagCurrentLoad = bag ? bag->GetThingsTotalAmount() : 0;
}

// Returns what was really added. Room is never negative, so a bag already over the limit gains
// nothing and loses nothing. Carrying 27 with a capacity of 30, an amount of 5 adds 3.
int clJumperLoadout::AddWoodCapped(int amount, int carryCapacity) {
  clInventorySourceBase* bag = Bag();
  if (!bag || amount <= 0) return 0;
  const int room = std::max(0, carryCapacity - bag->GetThingAmount(eThing::RES_WOOD));
  const int add = std::min(amount, room);
  if (add > 0) bag->AddThing(eThing::RES_WOOD, add);
  bagCurrentLoad = bag->GetThingsTotalAmount();
  return add;
}

void clJumperLoadout::AcceptThingSilent(const clScavengingThing& thing, int carryCapacity) {
  clInventorySourceBase* bag = Bag();
  if (!bag) {
    platform::log::Info("Null bag inventory");
    return;
  }
  if (thing.amount <= 0) return;
  // Checked before the cast to eThing, so an unknown index never reaches the inventory.
  if (thing.thingTypeIndex < 0 || thing.thingTypeIndex >= clScavengingThing::cTHINGS_COUNT) {
    platform::log::Warning("Jumper was given a thing of unknown kind: " + std::to_string(thing.thingTypeIndex));
    return;
  }
  const auto kind = static_cast<eThing>(thing.thingTypeIndex);
  // Only wood has a carry limit on this path; other kinds go in with their full amount.
  if (kind == eThing::RES_WOOD) AddWoodCapped(thing.amount, carryCapacity);
  else bag->AddThing(kind, thing.amount);
  RecountBag();
}

void clJumperLoadout::ConsumeFromBag(eThing thing, int n) {
  if (clInventorySourceBase* bag = Bag()) bag->ConsumeThing(thing, n, false);
  RecountBag();
}

// False means the bag is full, and the offer then stays buffered with its amount uncut. Otherwise
// it is trimmed to the room left: load 18 of 20 turns an offer of 5 into 2.
bool clJumperLoadout::BufferOffer(const clScavengingThing& thing) {
  thingBuffer = thing;
  RecountBag();
  if (bagCurrentLoad >= bagMaxCapacity) return false;
  thingBuffer.amount = static_cast<int>(std::min<int64_t>(thingBuffer.amount, bagMaxCapacity - bagCurrentLoad));
  return true;
}

// Copies the offer and empties the buffer in one step, so a second call cannot hand out the same
// thing again.
clScavengingThing clJumperLoadout::TakeOffer() {
  const clScavengingThing offered = thingBuffer;
  thingBuffer = clScavengingThing();
  return offered;
}

// Returns whether the bag is now full, not whether the thing was added. Without a bag it is false.
bool clJumperLoadout::PutOfferInBag(const clScavengingThing& offered) {
  clInventorySourceBase* bag = Bag();
  if (!bag) return false;
  if (offered.amount > 0) bag->AddThing(offered.Kind(), offered.amount);
  bagCurrentLoad = bag->GetThingsTotalAmount();
  return bagCurrentLoad >= bagMaxCapacity;
}

void clJumperLoadout::FillBagFromLoadout() {
  clInventorySourceBase* loadout =
      clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_LOADOUT).Get();
  clInventorySourceBase* bag = Bag();
  if (loadout && bag) {
    // The loadout is erased only after its contents were copied, and only when both inventories
    // exist.
    bag->FillFromOtherInventory(*loadout);
    loadout->EraseContents();
  }
  bagCurrentLoad = bag ? bag->GetThingsTotalAmount() : 0;
  // Reset first, so a bag without weapons clears the flag. The first weapon found in the bag's
  // order becomes the active one.
  hasWeapon = false;
  if (bag)
    for (const clScavengingThing& t : bag->GetContents())
      if (t.thingTypeIndex >= 0 && t.thingTypeIndex < clScavengingThing::cTHINGS_COUNT &&
          clScavengingThing::cTHINGS_TYPE[t.thingTypeIndex] == clScavengingThing::eThingType::WEAPON) {
        hasWeapon = true;
        weaponActiveType = static_cast<eThing>(t.thingTypeIndex);
        break;
      }
}

void clJumperLoadout::HideAllWeapons() {
  for (const auto& w : weaponsArray)
    if (platform::Object* o = w.Get()) o->SetActive(false);
}

void clJumperLoadout::SetupActiveWeapon() {
  // Everything is hidden first so that switching never leaves two weapons visible.
  HideAllWeapons();
  int index = -1;
  if (weaponActiveType == eThing::WEP_BASEBALL_BAT) index = 0;
  else if (weaponActiveType == eThing::WEP_BATON) index = 1;
  else platform::log::Warning("Impossible translation of thing into jumper weapon.");
  // Index 0 is the bat and 1 the baton, so weaponsArray must be filled in that order. An array
  // that is too short gives null and ends in the error below.
  if (index >= 0) weaponActiveObj = index < static_cast<int>(weaponsArray.size()) ? weaponsArray[index] : nullptr;
  if (platform::Object* o = weaponActiveObj.Get()) o->SetActive(true);
  else platform::log::Error("Jumper Can't activate null weapon gameobj.");
}

void clJumperLoadout::ShowActiveWeapon(bool shown) {
  if (platform::Object* o = weaponActiveObj.Get()) o->SetActive(shown);
}

float clJumperLoadout::GetMeleeAttackRate() const {
  if (weaponActiveType == eThing::WEP_BASEBALL_BAT || weaponActiveType == eThing::WEP_BATON) return 1.0f;
  platform::log::Warning("Jumper weapon attack rate not defined");
  return 1.0f;
}

float clJumperLoadout::MeleeAttackDamage() const {
  if (weaponActiveType == eThing::WEP_BASEBALL_BAT) return 20;
  if (weaponActiveType == eThing::WEP_BATON) return 10;
  platform::log::Warning("Jumper weapon attack damage not defined");
  return 0;
}

// Adds up time until it exceeds the rate, then starts again from 0, dropping any excess. With a
// rate of 1, steps of 0.4 give 0.4, 0.8 and 1.2, so the third call is due.
bool clJumperLoadout::MeleeAttackDue(float dt) {
  weaponMeleeAttackElapsedTime += dt;
  if (weaponMeleeAttackElapsedTime <= GetMeleeAttackRate()) return false;
  weaponMeleeAttackElapsedTime = 0;
  return true;
}

#pragma once
// What the player carries: the bag (its capacity, its load, the found thing
// waiting to be accepted into it), what the loadout puts into it, and the
// weapons among it with their models in the hands. The bag itself is the
// inventory named "Bag".
#include <cstdint>
#include <vector>

#include "game/things/clScavengingThing.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clInventorySourceBase;

class clJumperLoadout {
 public:
  using eThing = clScavengingThing::eThing;

  static constexpr int cBASE_BAG_MAX_CAPACITY = 30;

  int bagMaxCapacity = cBASE_BAG_MAX_CAPACITY;
  int64_t bagCurrentLoad = 0;
  clScavengingThing thingBuffer;  // the found thing awaiting acceptance
  bool hasWeapon = false;
  bool weaponIsEquipped = false;
  eThing weaponActiveType = eThing::WEP_BASEBALL_BAT;
  platform::Handle<platform::Object> weaponActiveObj;
  // Entry 0 the baseball bat's model, entry 1 the baton's.
  std::vector<platform::Handle<platform::Object>> weaponsArray;
  float weaponMeleeAttackElapsedTime = 0;

  // The player's bag, or null.
  static clInventorySourceBase* Bag();
  static int BagAmount(eThing thing);
  // The bag's capacity, from the sewing perk's bonus.
  static int BagMaxCapacityFor(int perkSewingBonus);
  // Two crowbars, six lockpicks, five bandages, four bats and 30 each of
  // wood, nails and metal into the main inventory.
  static void AddBasicSurvivalKitOnTutorial();

  void RecountBag();
  // Wood `amount` into the bag, never past carryCapacity; returns what went
  // in. Nothing for a missing bag or a negative amount.
  int AddWoodCapped(int amount, int carryCapacity);
  // A harvested or dropped thing straight into the bag: wood up to
  // carryCapacity, anything else in full.
  void AcceptThingSilent(const clScavengingThing& thing, int carryCapacity);
  // Takes n of a thing out of the bag, if there is a bag.
  void ConsumeFromBag(eThing thing, int n);
  // Keeps the offered thing, cut to the bag's free room; false when the
  // bag has no room at all.
  bool BufferOffer(const clScavengingThing& thing);
  // The offered thing, taken out of the buffer (so it is added once).
  clScavengingThing TakeOffer();
  // Puts an accepted offer into the bag; true when the bag is now full.
  bool PutOfferInBag(const clScavengingThing& offered);
  // Everything from the loadout into the bag, the loadout emptied; the
  // first weapon in the bag becomes the active one.
  void FillBagFromLoadout();

  void HideAllWeapons();
  // Shows the model of weaponActiveType (logs a kind without a model).
  void SetupActiveWeapon();
  void ShowActiveWeapon(bool shown);
  float GetMeleeAttackRate() const;
  float MeleeAttackDamage() const;
  // Counts the time facing a scavenger; true each time a blow is due.
  bool MeleeAttackDue(float dt);
};

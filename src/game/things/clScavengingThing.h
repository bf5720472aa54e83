#pragma once
// The kinds of things the player can carry, store, craft, trade or use, the
// record that pairs a kind with an amount, the per-kind tables and the loot
// roll of dropped loot.
//
// eThing values are array indices everywhere (profile slots, icon lists,
// the tables below), so the numbering is fixed and never regrouped: walk
// cTHINGS_TYPE to find every weapon or consumable, never a value range.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/clNotificationNames.h"

class clScavengingThing {
 public:
  enum class eThing : int32_t {
    RES_WOOD = 0,
    RES_CHEM = 1,
    RES_FUEL = 2,
    RES_FOOD = 3,
    RES_TOOL = 4,
    RES_NAILS = 5,
    RES_METAL = 6,
    RES_BATTERY = 7,
    RES_BUILD_MAT = 8,
    TOOL_LOCKPICK = 9,
    TOOL_CROWBAR = 10,
    CONSUMABLE_AMMO = 11,
    WEP_BASEBALL_BAT = 12,
    CONSUMABLE_BANDAGE = 13,
    WEP_BATON = 14,
  };

  enum class eThingType : int32_t {
    RESOURCE = 0,
    TOOL = 1,
    CONSUMABLE = 2,
    WEAPON = 3,
  };

  // The number of kinds, taken from the last one.
  static constexpr int cTHINGS_COUNT = static_cast<int>(eThing::WEP_BATON) + 1;

  // What one loot roll decided; the receiver draws the amount itself.
  struct stLootDef {
    eThing resultThing = eThing::RES_WOOD;
    int32_t resultAmountMin = 0;
    int32_t resultAmountMax = 0;
    friend bool operator==(const stLootDef&, const stLootDef&) = default;
  };

  // An eThing value; the creator sets both fields.
  int32_t thingTypeIndex = 0;
  int32_t amount = 0;

  clScavengingThing() = default;
  clScavengingThing(eThing aThing, int32_t aAmount) : thingTypeIndex(static_cast<int32_t>(aThing)), amount(aAmount) {}

  eThing Kind() const { return static_cast<eThing>(thingTypeIndex); }
  friend bool operator==(const clScavengingThing&, const clScavengingThing&) = default;

  static constexpr int Index(eThing aThing) { return static_cast<int>(aThing); }

  static inline const std::array<eThingType, cTHINGS_COUNT> cTHINGS_TYPE = {
      eThingType::RESOURCE,   eThingType::RESOURCE, eThingType::RESOURCE,   eThingType::RESOURCE,
      eThingType::RESOURCE,   eThingType::RESOURCE, eThingType::RESOURCE,   eThingType::RESOURCE,
      eThingType::RESOURCE,   eThingType::TOOL,     eThingType::TOOL,       eThingType::CONSUMABLE,
      eThingType::WEAPON,     eThingType::CONSUMABLE, eThingType::WEAPON,
  };

  // The enumeration names, for logs and the usage notifications.
  static inline const std::array<std::string, cTHINGS_COUNT> cTHING_NAMES = {
      "RES_WOOD",      "RES_CHEM",        "RES_FUEL",         "RES_FOOD",           "RES_TOOL",
      "RES_NAILS",     "RES_METAL",       "RES_BATTERY",      "RES_BUILD_MAT",      "TOOL_LOCKPICK",
      "TOOL_CROWBAR",  "CONSUMABLE_AMMO", "WEP_BASEBALL_BAT", "CONSUMABLE_BANDAGE", "WEP_BATON",
  };

  // Posted by an inventory slot when the player "uses" a thing of that kind.
  static inline const std::array<std::string, cTHINGS_COUNT> cTHING_INVENTORY_CONTAINER_USAGE_NOTIFICATIONS = {
      clNotificationNames::NTF_INV_CONT_USAGE_RES_WOOD,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_CHEM,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_FUEL,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_FOOD,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_TOOL,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_NAILS,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_METAL,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_BATTERY,
      clNotificationNames::NTF_INV_CONT_USAGE_RES_BUILD_MAT,
      clNotificationNames::NTF_INV_CONT_USAGE_TOOL_LOCKPICK,
      clNotificationNames::NTF_INV_CONT_USAGE_TOOL_CROWBAR,
      clNotificationNames::NTF_INV_CONT_USAGE_CONSUMABLE_AMMO,
      clNotificationNames::NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT,
      clNotificationNames::NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE,
      clNotificationNames::NTF_INV_CONT_USAGE_WEP_BATON,
  };

  static eThingType TypeOf(eThing aThing) { return cTHINGS_TYPE[Index(aThing)]; }
  static const std::string& NameOf(eThing aThing) { return cTHING_NAMES[Index(aThing)]; }

  // One loot outcome for a scavenger's drop: a single integer draw from the
  // shared generator, mapped through LootForRoll.
  static stLootDef GenerateRandomLoot();
  // The bands of the roll r (0 … 99), highest band first.
  static stLootDef LootForRoll(int r);
};

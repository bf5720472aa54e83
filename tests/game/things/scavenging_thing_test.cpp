// The catalogue of kinds, its two tables and the loot roll.
#include "game/things/clScavengingThing.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "platform/random/random.h"

namespace {

using T = clScavengingThing;
using eThing = T::eThing;
using eThingType = T::eThingType;

// The numbers matter as much as the names: they index the type table, the notification table and
// the saved counts, so renumbering a kind would make those read another kind's entry.
TEST(ThingsCatalogue, EveryKindHasItsFixedValueTypeAndUsageNotification) {
  const struct {
    eThing kind;
    int value;
    eThingType type;
    const char* notification;
  } cases[] = {
      {eThing::RES_WOOD, 0, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_WOOD"},
      {eThing::RES_CHEM, 1, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_CHEM"},
      {eThing::RES_FUEL, 2, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_FUEL"},
      {eThing::RES_FOOD, 3, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_FOOD"},
      {eThing::RES_TOOL, 4, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_TOOL"},
      {eThing::RES_NAILS, 5, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_NAILS"},
      {eThing::RES_METAL, 6, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_METAL"},
      {eThing::RES_BATTERY, 7, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_BATTERY"},
      {eThing::RES_BUILD_MAT, 8, eThingType::RESOURCE, "NTF_INV_CONT_USAGE_RES_BUILD_MAT"},
      {eThing::TOOL_LOCKPICK, 9, eThingType::TOOL, "NTF_INV_CONT_USAGE_TOOL_LOCKPICK"},
      {eThing::TOOL_CROWBAR, 10, eThingType::TOOL, "NTF_INV_CONT_USAGE_TOOL_CROWBAR"},
      {eThing::CONSUMABLE_AMMO, 11, eThingType::CONSUMABLE, "NTF_INV_CONT_USAGE_CONSUMABLE_AMMO"},
      {eThing::WEP_BASEBALL_BAT, 12, eThingType::WEAPON, "NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT"},
      {eThing::CONSUMABLE_BANDAGE, 13, eThingType::CONSUMABLE, "NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE"},
      {eThing::WEP_BATON, 14, eThingType::WEAPON, "NTF_INV_CONT_USAGE_WEP_BATON"},
  };
  // A kind added without a row here stops the test before the loop, so the table can't fall behind
  // the enumeration unnoticed.
  ASSERT_EQ(T::cTHINGS_COUNT, static_cast<int>(std::size(cases)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(static_cast<int>(c.kind), c.value);
    EXPECT_EQ(T::cTHINGS_TYPE[static_cast<size_t>(c.value)], c.type);
    EXPECT_EQ(T::TypeOf(c.kind), c.type);
    EXPECT_EQ(T::cTHING_INVENTORY_CONTAINER_USAGE_NOTIFICATIONS[static_cast<size_t>(c.value)], c.notification);
    // The notification is the prefix and the enumeration name.
    EXPECT_EQ("NTF_INV_CONT_USAGE_" + T::NameOf(c.kind), c.notification);
  }
  // The types' numbers are pinned as well, apart from the kinds that use them.
  EXPECT_EQ(static_cast<int>(eThingType::RESOURCE), 0);
  EXPECT_EQ(static_cast<int>(eThingType::TOOL), 1);
  EXPECT_EQ(static_cast<int>(eThingType::CONSUMABLE), 2);
  EXPECT_EQ(static_cast<int>(eThingType::WEAPON), 3);
}

TEST(ThingsCatalogue, AFreshRecordIsWoodOfNothingUntilTheCreatorSetsIt) {
  // Index 0 is also the number of RES_WOOD, so an unset record can't be told from wood by its
  // kind; only the amount of 0 shows that it holds nothing.
  const T thing;
  EXPECT_EQ(thing.thingTypeIndex, 0);
  EXPECT_EQ(thing.Kind(), eThing::RES_WOOD);
  EXPECT_EQ(thing.amount, 0);
  const T bandage(eThing::CONSUMABLE_BANDAGE, 3);
  EXPECT_EQ(bandage.thingTypeIndex, 13);
  EXPECT_EQ(bandage.amount, 3);
}

// Each band is tested at its lowest and highest roll, so a limit moved by one fails. For example,
// 20 still gives nails and 21 already gives wood.
TEST(ThingsLoot, EachBandEdgeGivesItsThingAndAmounts) {
  const struct {
    int r;
    eThing thing;
    int min;
    int max;
  } cases[] = {
      {0, eThing::RES_NAILS, 2, 6},    {20, eThing::RES_NAILS, 2, 6},   {21, eThing::RES_WOOD, 2, 6},
      {40, eThing::RES_WOOD, 2, 6},    {41, eThing::RES_METAL, 2, 6},   {60, eThing::RES_METAL, 2, 6},
      {61, eThing::RES_FUEL, 1, 3},    {70, eThing::RES_FUEL, 1, 3},    {71, eThing::RES_CHEM, 1, 3},
      {80, eThing::RES_CHEM, 1, 3},    {81, eThing::RES_BATTERY, 1, 3}, {90, eThing::RES_BATTERY, 1, 3},
      {91, eThing::RES_TOOL, 1, 3},    {99, eThing::RES_TOOL, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    const T::stLootDef loot = T::LootForRoll(c.r);
    EXPECT_EQ(loot.resultThing, c.thing);
    EXPECT_EQ(loot.resultAmountMin, c.min);
    EXPECT_EQ(loot.resultAmountMax, c.max);
  }
}

TEST(ThingsLoot, TheHundredRollsSplitTwentyOneTwentyTwentyTenTenTenNine) {
  std::map<eThing, int> counts;
  // The first band runs from 0 to 20 and so has 21 rolls, while the last runs from 91 to 99 and
  // has 9. Comparing whole maps also fails if a kind outside the seven turns up.
  for (int r = 0; r < 100; ++r) ++counts[T::LootForRoll(r).resultThing];
  const std::map<eThing, int> expected = {
      {eThing::RES_NAILS, 21}, {eThing::RES_WOOD, 20},    {eThing::RES_METAL, 20}, {eThing::RES_FUEL, 10},
      {eThing::RES_CHEM, 10},  {eThing::RES_BATTERY, 10}, {eThing::RES_TOOL, 9},
  };
  EXPECT_EQ(counts, expected);
}

// The generator is shared by the whole process. Its state is copied before each test and put back
// afterwards, so the seeds used here don't change what other tests draw.
class ThingsLootRandom : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = platform::random(); }
  void TearDown() override { platform::random() = saved_; }
  platform::Random saved_;
};

TEST_F(ThingsLootRandom, ARollIsOneIntegerDrawFromTheSharedGenerator) {
  for (uint64_t seed : {1u, 7u, 12345u}) {
    platform::random().Seed(seed);
    // A separate generator with the same seed repeats by hand the one draw that the roll is
    // expected to make.
    platform::Random replay(seed);
    const T::stLootDef loot = T::GenerateRandomLoot();
    EXPECT_EQ(loot, T::LootForRoll(replay.Range(0, 100)));
    // Nothing else was drawn.
    EXPECT_EQ(platform::random().NextU32(), replay.NextU32());
  }
}

TEST_F(ThingsLootRandom, ManyRollsApproachTheBandChancesAndNeverDropOtherKinds) {
  platform::random().Seed(2024);
  // For the 0.21 band the standard deviation of the share is about 0.002 at this many rolls, so
  // the tolerance of 0.01 is nearly five times that. The fixed seed makes the result repeatable.
  constexpr int kRolls = 40000;
  std::array<int, T::cTHINGS_COUNT> counts{};
  for (int i = 0; i < kRolls; ++i) {
    const T::stLootDef loot = T::GenerateRandomLoot();
    ++counts[static_cast<size_t>(T::Index(loot.resultThing))];
    // An amount is given as a range, so the lower end must not pass the upper one.
    ASSERT_LE(loot.resultAmountMin, loot.resultAmountMax);
  }
  const std::map<eThing, double> chance = {
      {eThing::RES_NAILS, 0.21}, {eThing::RES_WOOD, 0.20},    {eThing::RES_METAL, 0.20}, {eThing::RES_FUEL, 0.10},
      {eThing::RES_CHEM, 0.10},  {eThing::RES_BATTERY, 0.10}, {eThing::RES_TOOL, 0.09},
  };
  for (int k = 0; k < T::cTHINGS_COUNT; ++k) {
    const auto kind = static_cast<eThing>(k);
    SCOPED_TRACE(T::NameOf(kind));
    const double share = static_cast<double>(counts[static_cast<size_t>(k)]) / kRolls;
    auto it = chance.find(kind);
    if (it == chance.end()) {
      // Exactly zero, with no tolerance: 100 stray drops in 40000 would be a share of 0.0025 and
      // would pass a check to within 0.01.
      EXPECT_EQ(counts[static_cast<size_t>(k)], 0);
    } else {
      EXPECT_NEAR(share, it->second, 0.01);
    }
  }
}

}  // namespace

// Perk buildings: their static accessors read straight from the profile
// slots (also with no perk building in the scene), and building or
// upgrading one changes what they return at once.
#include <gtest/gtest.h>

#include "game/economy/clConstructPerk.h"
#include "game/economy/constructs_test_util.h"
#include "game/interactables/clInteractableResult.h"
#include "game/player/clJumper.h"

namespace {

using namespace construct_test;

// One snapshot of the five perk values, so a single comparison also catches a change in a value
// the test did not mean to touch. The initializers are positional, so this order must match the
// one in Read().
struct Effects {
  int radiation, stash, radio, library, sewing;
  bool operator==(const Effects&) const = default;
};

// Goes through static accessors, so it needs neither a perk object nor a scene.
Effects Read() {
  return {clConstructPerk::GetPerkRadiationExtraSeconds(), clConstructPerk::GetPerkStorageMaxStashValue(),
          clConstructPerk::GetPerkRadioDealBonus(), clConstructPerk::GetPerkLibraryBonus(),
          clConstructPerk::GetPerkSewingBonus()};
}

// Runs without the fixture, so no profile manager exists. Storage is the one value with a base
// above zero, 20; the others are pure bonuses.
TEST(PerkAccessors, WithoutAProfileStoreGiveTheBaseValues) {
  game_test::ResetProcessState();
  EXPECT_EQ(Read(), (Effects{0, 20, 0, 0, 0}));
}

class Perk : public ConstructScene {
 protected:
  // Writes the slot before the component is created, because the component takes its level and
  // prices from the slot as it is enabled. With the two steps swapped it would start from whatever
  // the slot held before.
  clConstructPerk* Place(Id id, int level) {
    SetSlot(id, level, 0, kNow);
    return Make<clConstructPerk>("Perk", [id](clConstructPerk& p) {
      p.constructID = id;
      p.requirements = {eThing::RES_WOOD, eThing::RES_BUILD_MAT};
    });
  }
};

TEST_F(Perk, AccessorsFollowEachPerksOwnSlot) {
  EXPECT_EQ(Read(), (Effects{0, 20, 0, 0, 0}));
  SetSlot(Id::RADIATION_SUIT, 3, 0, kNow);
  SetSlot(Id::STORAGE, 5, 0, kNow);
  SetSlot(Id::RADIO, 2, 0, kNow);
  SetSlot(Id::LIBRARY, 4, 0, kNow);
  SetSlot(Id::SEWING_MACHINE, 2, 0, kNow);
  // Each perk has its own step per level: radiation 3 × 5 = 15, storage 20 + 5 × 2 = 30, radio 2 ×
  // 1 = 2, library 4 × 1 = 4, sewing 2 × 2 = 4.
  EXPECT_EQ(Read(), (Effects{15, 30, 2, 4, 4}));
  // Neighbouring slots (generators, the workbench) change nothing.
  SetSlot(Id::LAB, 9, 0, kNow);
  SetSlot(Id::WORKBENCH, 1, 0, kNow);
  EXPECT_EQ(Read(), (Effects{15, 30, 2, 4, 4}));
}

TEST_F(Perk, BuildingTheRadioRaisesTheDealBonusAtOnce) {
  clConstructPerk* radio = Place(Id::RADIO, 0);
  // The prices in these tests fit 10 + 2 × level for each material: 10 at level 0, 12 at level 1
  // and 208 at level 99.
  EXPECT_EQ(radio->requirementsAmount, (std::vector<int>{10, 10}));
  Stock(eThing::RES_WOOD, 10);
  // One more than the price, so the single unit left over shows that the exact price was taken and
  // not the whole stock.
  Stock(eThing::RES_BUILD_MAT, 11);
  radio->AttemptUpgradeConstruct(true);
  EXPECT_EQ(radio->level, 1);
  EXPECT_EQ(clConstructPerk::GetPerkRadioDealBonus(), 1);
  // Reads the slot back from the file, which proves that the upgrade saved the profile and did not
  // only change it in memory.
  EXPECT_EQ(SavedSlot(Id::RADIO).level, 1);
  EXPECT_EQ(Held(eThing::RES_WOOD), 0);
  EXPECT_EQ(Held(eThing::RES_BUILD_MAT), 1);
  EXPECT_EQ(radio->requirementsAmount, (std::vector<int>{12, 12}));
}

TEST_F(Perk, RefusedBuildsAndUpgradesChangeNothing) {
  clConstructPerk* storage = Place(Id::STORAGE, 0);
  storage->AttemptUpgradeConstruct(true);  // no stock
  EXPECT_EQ(storage->level, 0);
  // Level 99 is refused for a reason other than stock: 300 of each material is well above the 208
  // that the next step would cost. Both values of the argument are tried.
  clConstructPerk* top = Place(Id::SEWING_MACHINE, 99);
  Stock(eThing::RES_WOOD, 300);
  Stock(eThing::RES_BUILD_MAT, 300);
  top->AttemptUpgradeConstruct(false);
  top->AttemptUpgradeConstruct(true);
  EXPECT_EQ(top->level, 99);
  EXPECT_EQ(Held(eThing::RES_WOOD), 300);
  // 99 × 2, so the refused calls left the slot at its level as well as the component.
  EXPECT_EQ(clConstructPerk::GetPerkSewingBonus(), 198);
}

TEST_F(Perk, TheFunctionTextsShowTheCurrentValues) {
  const struct {
    Id id;
    int level;
    const char* text;
  } cases[] = {
      {Id::RADIATION_SUIT, 3, "WITHSTAND 15 MORE\nSECONDS OF\nRADIATION EXPOSURE"},
      {Id::STORAGE, 5, "STORE UP TO 30 OF EACH\nGENERATED RESOUCE"},
      {Id::RADIO, 2, "NEGOTIATION BONUS:\n2%"},
      {Id::LIBRARY, 1, "LOOT BONUS:\n1%"},
      {Id::SEWING_MACHINE, 2, "CARRY MORE\n4\nLOOT ITEMS"},
      {Id::PLANT_BOXES, 2, ""},
  };
  // Each case writes a different slot, so objects left over from earlier cases do not affect the
  // text under test.
  for (const auto& c : cases) {
    clConstructPerk* p = Place(c.id, c.level);
    EXPECT_EQ(p->PerkFunctionText(), c.text);
  }
}

TEST_F(Perk, TheBuildReminderShowsWhenTheNextStepIsAffordableAtAnyLevel) {
  platform::Object& marker = scene.CreateObject("Reminder");
  // 10 + 2 × 99 gives the 208 stocked below. The reminder looks at affordability alone, so it
  // shows even at a level where an upgrade is refused.
  SetSlot(Id::LIBRARY, 99, 0, kNow);
  clConstructPerk* p = Make<clConstructPerk>("Library", [&](clConstructPerk& c) {
    c.constructID = Id::LIBRARY;
    c.requirements = {eThing::RES_WOOD, eThing::RES_FOOD};
    c.useBuildReminder = true;
    c.buildReminder = marker.GetHandle();
  });
  // The marker is switched during a frame, so a frame has to run after each change before it is
  // checked.
  Frames(1);
  EXPECT_FALSE(marker.ActiveSelf());
  Stock(eThing::RES_WOOD, 208);
  Stock(eThing::RES_FOOD, 208);
  Frames(1);
  EXPECT_TRUE(marker.ActiveSelf());
  // Entering the construct hides the marker although the stock still covers the price.
  p->OnEnterConstruct();
  Frames(1);
  EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(Perk, BuiltPerksRaiseThePlayersLimitsAndTheLoot) {
  // Nothing built: the base limits.
  EXPECT_FLOAT_EQ(clJumperSurvival::RadiationMaxTimeFor(clConstructPerk::GetPerkRadiationExtraSeconds(), false), 210.0f);
  // The second argument adds 120 seconds to the base of 210.
  EXPECT_FLOAT_EQ(clJumperSurvival::RadiationMaxTimeFor(clConstructPerk::GetPerkRadiationExtraSeconds(), true), 330.0f);
  EXPECT_EQ(clJumperLoadout::BagMaxCapacityFor(clConstructPerk::GetPerkSewingBonus()), 30);

  clConstructPerk* suit = Place(Id::RADIATION_SUIT, 2);
  clConstructPerk* sewing = Place(Id::SEWING_MACHINE, 1);
  Stock(eThing::RES_WOOD, 100);
  Stock(eThing::RES_BUILD_MAT, 100);
  suit->AttemptUpgradeConstruct(false);
  sewing->AttemptUpgradeConstruct(false);
  // The suit went from level 2 to 3, so 210 + 3 × 5 = 225. The sewing machine went from 1 to 2, so
  // the bag holds 30 + 2 × 2 = 34.
  EXPECT_FLOAT_EQ(clJumperSurvival::RadiationMaxTimeFor(clConstructPerk::GetPerkRadiationExtraSeconds(), false), 225.0f);
  EXPECT_EQ(clJumperLoadout::BagMaxCapacityFor(clConstructPerk::GetPerkSewingBonus()), 34);

  // A library at level 2 lifts a 1 … 3 roll to 3 or 4; a fixed amount stays.
  // The interactables take the bonus from the player who uses them.
  SetSlot(Id::LIBRARY, 2, 0, kNow);
  // Held through the interface the interactables use, so the bonus is fetched the way they fetch
  // it.
  const clInteractableUser& player = *scene.CreateObject("Player").AddComponent<clJumper>();
  const int bonus = player.mThingRollBonus();
  bool saw3 = false, saw4 = false;
  for (int i = 0; i < 200; ++i) {
    // Rolls are random, so 200 of them make it very unlikely that either value stays unseen by
    // chance.
    const int amount = interactable_result::RollThing(eThing::RES_FOOD, 1, 3, bonus).amount;
    ASSERT_TRUE(amount == 3 || amount == 4) << amount;
    saw3 |= amount == 3;
    saw4 |= amount == 4;
  }
  EXPECT_TRUE(saw3 && saw4);
  EXPECT_EQ(interactable_result::RollThing(eThing::RES_FOOD, 1, 1, bonus).amount, 1);
}

}  // namespace

// Generators: building, upgrading, production over real time (also while
// away, for at most a day), the stash cap and collecting.
#include <gtest/gtest.h>

#include <limits>

#include "game/economy/clConstructGenerator.h"
#include "game/economy/clConstructPerk.h"
#include "game/economy/constructs_test_util.h"
#include "platform/log/log.h"

namespace {

using namespace construct_test;

// Checks how a generator turns elapsed time into units and how its level sets price and speed. On
// load or on showing, the time since the slot's stamp goes into generatorElapsedTime; the next
// frame adds its own time and ProcessGenerationOfResource takes whole periods out of it, one unit
// each, up to maxStash. In these cases the rate is level + 2 units an hour and the price 10 + 2 *
// level of each requirement. Collecting and hiding write stash and stamp back to the profile,
// which is where the next count of time away starts.
class Generator : public ConstructScene {
 protected:
  // A plant box making food from wood and nails, its slot as given.
  clConstructGenerator* Place(int level, int stash, int64_t lastSession) {
    SetSlot(Id::PLANT_BOXES, level, stash, lastSession);
    return Make<clConstructGenerator>("PlantBox", [](clConstructGenerator& g) {
      g.constructID = Id::PLANT_BOXES;
      g.requirements = {eThing::RES_WOOD, eThing::RES_NAILS};
      g.generatedThing = eThing::RES_FOOD;
    });
  }
};

TEST(GeneratorTime, AwaySecondsAreWholeAndClampedToOneDay) {
  const int64_t day = clConstructGenerator::cMAX_AWAY_SECONDS;
  // The last four rows use the ends of the int64_t range, where a plain now - last would overflow,
  // which is undefined for signed integers. The order of the stamps must therefore decide between
  // 0 and a full day before any such difference is relied on.
  const struct {
    int64_t last, now, seconds;
  } cases[] = {
      {kNow, kNow, 0},
      {kNow - 3600 * kSecond, kNow, 3600},
      {kNow - 3600 * kSecond - kSecond / 2, kNow, 3600},  // the fraction is dropped
      {kNow - 3 * 86'400 * kSecond, kNow, day},
      {kNow + 3600 * kSecond, kNow, 0},  // clock set back
      {std::numeric_limits<int64_t>::min(), kNow, day},  // damaged stamps never overflow
      {std::numeric_limits<int64_t>::max(), kNow, 0},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), day},
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clConstructGenerator::AwaySeconds(c.last, c.now), c.seconds) << c.last << " -> " << c.now;
}

TEST_F(Generator, OneHourAwayAtLevelOneMakesThreeUnitsOnTheFirstFrame) {
  clConstructGenerator* g = Place(1, 0, kNow - 3600 * kSecond);
  // The time away is credited during creation, but no unit exists until a frame runs.
  EXPECT_FLOAT_EQ(g->generatorElapsedTime, 3600.0f);
  EXPECT_EQ(g->generateRate, 3);
  Frames(1);
  // Level 1 makes 3 units an hour, so a period is 1200 s and 3600 s hold three of them. The third
  // is made only because the frame's own time lifts the total above 3600.
  EXPECT_EQ(g->stash, 3);
  // What is left is the frame's own time.
  EXPECT_NEAR(g->generatorElapsedTime, kFrame, 1e-3f);
}

TEST_F(Generator, AnExactPeriodRemainderDoesNotProduce) {
  clConstructGenerator* g = Place(1, 0, kNow - 3600 * kSecond);
  // Adds no time, so the loop sees exactly 3600, then 2400, then 1200. It stops there because a
  // period is spent only when the elapsed time is greater than it, not equal.
  g->ProcessGenerationOfResource(0);
  EXPECT_EQ(g->stash, 2);
  EXPECT_FLOAT_EQ(g->generatorElapsedTime, 1200.0f);
}

TEST_F(Generator, ThreeDaysAwayCreditOneDayCutToTheCap) {
  clConstructGenerator* g = Place(1, 0, kNow - 3 * 86'400 * kSecond);
  EXPECT_FLOAT_EQ(g->generatorElapsedTime, 86'400.0f);
  // One day at 1200 s a unit would be 72 units; the cap without the storage perk is 20.
  EXPECT_EQ(g->maxStash, 20);
  Frames(1);
  EXPECT_EQ(g->stash, 20);
  // The full stash did not bank the rest: less than one period remains.
  EXPECT_LT(g->generatorElapsedTime, g->ProductionPeriod());
}

TEST_F(Generator, AClockMovedBackCreditsNothing) {
  // The stamp lies five hours in the future. The difference is negative and counts as 0, so the 4
  // units already stored are neither added to nor reduced.
  clConstructGenerator* g = Place(1, 4, kNow + 5 * 3600 * kSecond);
  EXPECT_FLOAT_EQ(g->generatorElapsedTime, 0.0f);
  Frames(1);
  EXPECT_EQ(g->stash, 4);
}

// The rate is already 2 at level 0, so a day would yield units if production looked at the rate
// alone; it must depend on the level.
TEST_F(Generator, NothingIsProducedBeforeItIsBuilt) {
  clConstructGenerator* g = Place(0, 0, kNow - 86'400 * kSecond);
  Frames(3);
  EXPECT_EQ(g->stash, 0);
}

// Time away counts only while the generator stands: away before the build
// pays nothing when it goes up, away after it does.
TEST_F(Generator, TimeAwayCountsOnlyOnceItIsBuilt) {
  constexpr int64_t kDay = 86'400 * kSecond;
  const struct {
    const char* label;
    int64_t storedSession;  // the slot's stamp at scene creation
    bool buildBeforeHiding;
    int stash;  // one frame after a day hidden, then built (if not yet)
  } cases[] = {
      {"a day away before the scene, unbuilt", kNow - kDay, false, 0},
      {"a day hidden while unbuilt", kNow, false, 0},
      {"a day hidden once built", kNow, true, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The previous case left the clock a day ahead, so it goes back before the slot and the
    // generator are set up.
    folder.clock.now = kNow;
    clConstructGenerator* g = Place(0, 0, c.storedSession);
    Frames(1);
    Stock(eThing::RES_WOOD, 10);
    Stock(eThing::RES_NAILS, 10);
    // Building before or after the hidden day is the only difference between the last two cases;
    // the same day pays 20 units in one and none in the other.
    if (c.buildBeforeHiding) g->AttemptUpgradeGenerator(true);
    g->GetObject().SetActive(false);
    folder.clock.now = kNow + kDay;
    g->GetObject().SetActive(true);
    if (!c.buildBeforeHiding) g->AttemptUpgradeGenerator(true);
    ASSERT_EQ(g->level, 1);
    // One frame is enough to turn any credited time into units, so a wrongly kept day would show
    // at once.
    Frames(1);
    EXPECT_EQ(g->stash, c.stash);
    scene.DestroyImmediate(&g->GetObject());
  }
}

TEST_F(Generator, CostsAndRatesFollowTheLevel) {
  const struct {
    int level, rate, cost;
  } cases[] = {{0, 2, 10}, {1, 3, 12}, {5, 7, 20}, {10, 12, 30}};
  for (const auto& c : cases) {
    clConstructGenerator* g = Place(c.level, 0, kNow);
    EXPECT_EQ(g->generateRate, c.rate) << c.level;
    // Place sets no amounts; the generator works out one per requirement. This stops the test
    // before the lines below index a list that is too short.
    ASSERT_EQ(g->requirementsAmount.size(), 2u);
    EXPECT_EQ(g->requirementsAmount[0], c.cost) << c.level;
    EXPECT_EQ(g->requirementsAmount[1], c.cost) << c.level;
    scene.DestroyImmediate(&g->GetObject());
  }
}

TEST_F(Generator, BuildWithExactStockThenUpgradeAtTheNextPrice) {
  clConstructGenerator* g = Place(0, 0, kNow);
  Stock(eThing::RES_WOOD, 10);
  Stock(eThing::RES_NAILS, 10);
  // True asks for the first build, false for an upgrade. Each is refused in the other's state, so
  // a second build cannot pass as a cheap upgrade.
  g->AttemptUpgradeGenerator(true);
  EXPECT_EQ(g->level, 1);
  EXPECT_EQ(Held(eThing::RES_WOOD), 0);
  EXPECT_EQ(Held(eThing::RES_NAILS), 0);
  EXPECT_EQ(SavedSlot(Id::PLANT_BOXES).level, 1);
  EXPECT_EQ(g->requirementsAmount[0], 12);

  // A second build is refused; an upgrade without stock too.
  g->AttemptUpgradeGenerator(true);
  g->AttemptUpgradeGenerator(false);
  EXPECT_EQ(g->level, 1);
  Stock(eThing::RES_WOOD, 12);
  // One nail more than the price of 12, so the 1 left over shows that the price was taken and not
  // the whole stock.
  Stock(eThing::RES_NAILS, 13);
  g->AttemptUpgradeGenerator(false);
  EXPECT_EQ(g->level, 2);
  EXPECT_EQ(Held(eThing::RES_WOOD), 0);
  EXPECT_EQ(Held(eThing::RES_NAILS), 1);
  EXPECT_EQ(g->generateRate, 4);
}

TEST_F(Generator, NoUpgradePastTheTopLevel) {
  clConstructGenerator* g = Place(99, 0, kNow);
  // Level 99 would cost 10 + 2 * 99 = 208 of each. With 500 in stock, only the top level can be
  // the reason for the refusal.
  Stock(eThing::RES_WOOD, 500);
  Stock(eThing::RES_NAILS, 500);
  g->AttemptUpgradeGenerator(false);
  EXPECT_EQ(g->level, 99);
  EXPECT_EQ(Held(eThing::RES_WOOD), 500);
}

TEST_F(Generator, CollectMovesTheStashAndSavesItEmpty) {
  clConstructGenerator* g = Place(1, 5, kNow);
  g->AttemptCollect();
  EXPECT_EQ(g->stash, 0);
  EXPECT_EQ(Held(eThing::RES_FOOD), 5);
  const auto saved = SavedSlot(Id::PLANT_BOXES);
  // Saved at once, without waiting for the generator to be hidden. If the old stash stayed in the
  // profile, the next load would hand out the same 5 units again.
  EXPECT_EQ(saved.stash, 0);
  EXPECT_EQ(saved.lastSession, kNow);
  EXPECT_EQ(profile->mGetGameResources()[static_cast<size_t>(eThing::RES_FOOD)], 5);
}

TEST_F(Generator, CollectingAnEmptyStashDoesNotSave) {
  clConstructGenerator* g = Place(1, 0, kNow - 10 * kSecond);
  profile->mSaveData();
  g->AttemptCollect();
  // A save would have moved the stamp to kNow, so the stamp from ten seconds ago shows that there
  // was none.
  EXPECT_EQ(SavedSlot(Id::PLANT_BOXES).lastSession, kNow - 10 * kSecond);
}

TEST_F(Generator, TheStoragePerkRaisesTheCapOnTheNextRefresh) {
  SetSlot(Id::STORAGE, 5, 0, kNow);
  clConstructGenerator* g = Place(1, 0, kNow - 86'400 * kSecond);
  // The perk adds 2 to the cap per level: 20 + 2 * 5 = 30, and 32 at level 6.
  EXPECT_EQ(g->maxStash, 30);
  Frames(1);
  EXPECT_EQ(g->stash, 30);
  SetSlot(Id::STORAGE, 6, 0, kNow);
  EXPECT_EQ(g->maxStash, 30);  // until it refreshes
  g->UpdateGeneratorParameters();
  EXPECT_EQ(g->maxStash, 32);
}

TEST_F(Generator, HidingSavesTheStashAndShowingAgainCreditsTheTimeBetween) {
  clConstructGenerator* g = Place(1, 2, kNow);
  g->GetObject().SetActive(false);
  EXPECT_EQ(Slot(Id::PLANT_BOXES).stash, 2);
  EXPECT_EQ(SavedSlot(Id::PLANT_BOXES).lastSession, kNow);
  // Two periods of 1200 s pass while hidden. With the 2 units saved and the frame's own time on
  // top, the stash comes to 4.
  folder.clock.now = kNow + 2400 * kSecond;
  g->GetObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(g->stash, 4);
}

TEST_F(Generator, ADeferredLoadStillCreditsTheTimeAway) {
  // The profile store comes after the shelter: the load waits, and when it
  // happens the away time is credited as on a normal enable.
  SetSlot(Id::PLANT_BOXES, 1, 0, kNow - 3600 * kSecond);
  clGameRefs::pProfileManager.Reset();
  clConstructGenerator* g = Make<clConstructGenerator>("PlantBox", [](clConstructGenerator& c) {
    c.constructID = Id::PLANT_BOXES;
    c.requirements = {eThing::RES_WOOD};
  });
  EXPECT_TRUE(g->IsWaitingForProfiles());
  EXPECT_FALSE(g->profileDataLoaded);
  Frames(2);
  // Until the load, the generator stands at level 0 and makes nothing, so these frames cannot use
  // up or distort the credit.
  EXPECT_EQ(g->stash, 0);
  EXPECT_EQ(g->level, 0);
  clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  // The same frame loads the slot, credits the hour and produces. As on a normal enable, its own
  // time tips the third unit over.
  Frames(1);
  EXPECT_FALSE(g->IsWaitingForProfiles());
  EXPECT_EQ(g->level, 1);
  EXPECT_EQ(g->generateRate, 3);
  EXPECT_EQ(g->stash, 3);
}

TEST_F(Generator, PressesWaitForTheFingerToLift) {
  clConstructGenerator* g = Place(1, 3, kNow);
  // The finger goes down before the page opens, as when the player taps the construct itself. That
  // touch must not also count as a press on a button of the new page.
  input.InjectTouch(0, platform::input::TouchAction::Press, {100, 100});
  Frames(1);
  g->OnEnterConstruct();
  Frames(1);
  g->ButtonPressReceived(clConstructGenerator::cBUTTON_COLLECT);
  EXPECT_EQ(g->stash, 3);
  input.InjectTouch(0, platform::input::TouchAction::Release, {100, 100});
  // The release has to be seen in a frame before presses are accepted; the same call that was
  // ignored above then collects all 3 units.
  Frames(2);
  g->ButtonPressReceived(clConstructGenerator::cBUTTON_COLLECT);
  EXPECT_EQ(g->stash, 0);
  EXPECT_EQ(Held(eThing::RES_FOOD), 3);
}

}  // namespace

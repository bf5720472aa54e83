// The idle manager: prices, fractions and what they buy, run earnings,
// offline earnings, targets, upgrades against the balance, persistence, and
// the end of a run (popup, one payment, the flag that ends the run).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/core/clNotificationCenter.h"
#include "game/economy/clIdleManager.h"
#include "game/menus/clGenericPopups.h"
#include "game/screens/clPopupEndRun.h"
#include "idle_test_util.h"

namespace {

using idle_test::EconomyScene;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// ---- pure arithmetic

TEST(IdlePrices, FollowTheTableInSinglePrecision) {
  // Below level 10 the price is 20000 × 1.16^level, cut to a whole number. In exact arithmetic
  // level 2 would be 26912; single precision lands just below it, which gives 26911. From level 10
  // to 49 the expected prices fit 12000 × level − 350, so level 20 costs 239650. Changing the type
  // or the order of the arithmetic can move these values by one.
  const struct {
    int level;
    int64_t price;
  } cases[] = {
      {0, 20000},  {1, 23200},  {2, 26911},  {3, 31217},   {4, 36212},   {5, 42006},
      {6, 48727},  {7, 56524},  {8, 65568},  {9, 76059},   {10, 119650}, {11, 131650},
      {20, 239650}, {30, 359650}, {49, 587650}, {50, 699400},
      // later rows of the linear table
      {75, 1199400}, {90, 1800000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(clIdleManager::UpgradeCostForLevel(c.level, clIdleManager::cCOST_BASE_STRENGTH,
                                                 clIdleManager::cPROGRESSION_POWER_STRENGTH),
              c.price);
  }
}

TEST(IdlePrices, StayPositiveAndGrowAtLevelsNoPlayerReaches) {
  // Level × base no longer fits 32 bits here; a wrapped product would be a
  // negative price, and paying a negative price adds money.
  const int64_t atMax = clIdleManager::UpgradeCostForLevel(std::numeric_limits<int>::max(), 20000, 1.16f);
  // 200000 × 20000 is 4,000,000,000, above the 32-bit signed limit of 2,147,483,647. The expected
  // value below is therefore computed in 64 bits too.
  const int64_t past32Bits = clIdleManager::UpgradeCostForLevel(200000, 20000, 1.16f);
  EXPECT_GT(past32Bits, clIdleManager::UpgradeCostForLevel(90, 20000, 1.16f));
  EXPECT_GE(atMax, past32Bits);
  EXPECT_EQ(past32Bits, int64_t{200000} * 20000);  // row 3: multiplier 1, offset 0
}

// The fraction is level / 50, and the percentage is 2 × level + 1, so level 0 already shows 1 and
// level 50 shows 101. The percentage is a display value; it is not the fraction times 100.
TEST(IdleFractions, LevelOverFiftyAndPercentages) {
  const struct {
    int level;
    float fraction;
    int percentage;
  } cases[] = {
      {0, 0.0f, 1}, {1, 0.02f, 3}, {25, 0.5f, 51}, {39, 0.78f, 79}, {49, 0.98f, 99}, {50, 1.0f, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_FLOAT_EQ(clIdleManager::LevelFraction(c.level), c.fraction);
    // For the largest int, 2 × level + 1 would not fit an int, so the last check of this test
    // expects the result to stop at the limit.
    EXPECT_EQ(clIdleManager::LevelPercentage(c.level), c.percentage);
  }
  // Unbounded levels do not overflow the percentage.
  EXPECT_EQ(clIdleManager::LevelPercentage(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

// Each statistic is interpolated between two ends and cut to a whole number. The first runs from
// 50 to 600, so level 25 gives 50 + 0.5 × 550 = 325. The middle two run from 1 to 50, so level 10
// gives 1 + 0.2 × 49 = 10.8, kept as 10. The last runs from 3 to 20, so level 10 gives 6.4, kept
// as 6.
TEST(IdleFractions, BuyThePlayersStatistics) {
  const struct {
    int strength, speed, skipping;
    clIdleManager::stPlayerStats stats;
  } cases[] = {
      {0, 0, 0, {50, 1, 1, 3}},
      {25, 0, 0, {325, 1, 1, 3}},
      // 39 / 50 is a hair under 0.78 in single precision
      {39, 0, 0, {478, 1, 1, 3}},
      {0, 10, 10, {50, 10, 10, 6}},
      {0, 50, 50, {50, 50, 50, 20}},
      {50, 50, 50, {600, 50, 50, 20}},
      // past the top the interpolation holds at its end
      {80, 120, 51, {600, 50, 50, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("levels " + std::to_string(c.strength) + "/" + std::to_string(c.speed) + "/" +
                 std::to_string(c.skipping));
    EXPECT_EQ(clIdleManager::PlayerStatsFor(clIdleManager::LevelFraction(c.strength),
                                            clIdleManager::LevelFraction(c.speed),
                                            clIdleManager::LevelFraction(c.skipping)),
              c.stats);
  }
}

// The sum of three prices is divided by 2.26, 225 is added per level, and the result is cut down
// to whole hundreds. For three prices of 20000 at level 1 that is 26548 + 225 = 26773, so 26700.
// The cut comes last: cutting before the level is added would give 26725.
TEST(IdleRunEarnings, PricesOver226PlusLevelInWholeHundreds) {
  const struct {
    int64_t a, b, c;
    int level;
    int64_t earnings;
  } cases[] = {
      {20000, 20000, 20000, 0, 26500},   // the first level with nothing bought
      {20000, 20000, 20000, 1, 26700},   // 26548 + 225
      {20000, 20000, 20000, 10, 28700},  // 26548 + 2250
      {23200, 20000, 20000, 0, 27900},   // 27964
      {699400, 699400, 699400, 99, 950600},  // 928407 + 22275
      {0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "+" + std::to_string(c.b) + "+" + std::to_string(c.c) + " level " +
                 std::to_string(c.level));
    EXPECT_EQ(clIdleManager::RunEarningsFor(c.a, c.b, c.c, c.level), c.earnings);
  }
  // Sums past 64 bits stop at the top instead of wrapping negative.
  EXPECT_GT(clIdleManager::RunEarningsFor(kMax64, kMax64, kMax64, 0), 0);
}

// ---- with a profile

class IdleManager : public EconomyScene {};

// The check for null first shows that the fixture has not made a manager yet, so the one found
// afterwards was created by GetInstance itself.
TEST_F(IdleManager, GetInstanceMakesOneAndKeepsIt) {
  ASSERT_EQ(clIdleManager::instance.Get(), nullptr);
  clIdleManager* idle = clIdleManager::GetInstance();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->GetObject().Name(), "IdleManager");
  EXPECT_EQ(clIdleManager::GetInstance(), idle);
  EXPECT_EQ(scene.FindObjectsOfType<clIdleManager>().size(), 1u);
  EXPECT_FALSE(idle->runHasEnded);
  EXPECT_FALSE(idle->triggerGameOver);
}

TEST_F(IdleManager, LoadDataCopiesTheStoredLevels) {
  // Each level gets a different value, so a field copied into the wrong member would show up in
  // the checks below.
  clProfileManagerDefs::stIdleData stored = profile->mGetIdleData();
  stored.strengthLevel = 3;
  stored.speedLevel = 12;
  stored.skippingLevel = 50;
  stored.offlineLevel = 4;
  stored.targetLevel = 6;
  profile->mSetIdleData(stored);

  clIdleManager* idle = Idle();
  // The manager starts with zero levels even though the profile already holds others. Saving in
  // this state would overwrite the stored levels, so LoadData has to come first.
  EXPECT_EQ(idle->strengthLevel, 0);  // nothing until the main screen loads
  idle->LoadData();
  EXPECT_TRUE(clIdleManager::idleSystemInitialized);
  EXPECT_EQ(idle->strengthLevel, 3);
  EXPECT_EQ(idle->speedLevel, 12);
  EXPECT_EQ(idle->skippingLevel, 50);
  EXPECT_EQ(idle->offlineLevel, 4);
  EXPECT_EQ(idle->targetLevel, 6);
  EXPECT_EQ(idle->GetStrengthUpgradeCost(), 31217);
  // Level 12 lies in the linear range: 12000 × 12 − 350 = 143650.
  EXPECT_EQ(idle->GetSpeedUpgradeCost(), 143650);
  EXPECT_EQ(idle->GetSkippingUpgradeCost(), 699400);
  EXPECT_EQ(idle->GetOfflineUpgradeCost(), 36212);
  // The values seen in these tests fit 1 + 5 × level / 50, rounded down: 1 at level 4, 2 at level
  // 10 and 6 at level 50.
  EXPECT_EQ(idle->GetOfflineForCurrentLevel(), 1);
  // A target level t stands for the player level 2 × t + 1, so 6 gives 13.
  EXPECT_EQ(idle->GetCurrentTarget(), 13);
  EXPECT_EQ(idle->GetSkippingPercentage(), 101);
  // The stored levels 3, 12 and 50 as fractions of 50.
  EXPECT_EQ(idle->GetPlayerStats(), clIdleManager::PlayerStatsFor(0.06f, 0.24f, 1.0f));
}

// The members are set directly, because the cost and fraction getters work from the manager's own
// levels and not from the profile. Four different levels make a getter that reads the wrong one
// visible.
TEST_F(IdleManager, EveryParameterIsPricedByItsOwnLevel) {
  clIdleManager* idle = Idle();
  idle->strengthLevel = 2;
  idle->speedLevel = 9;
  idle->skippingLevel = 10;
  idle->offlineLevel = 50;
  EXPECT_EQ(idle->GetStrengthUpgradeCost(), 26911);
  EXPECT_EQ(idle->GetSpeedUpgradeCost(), 76059);
  EXPECT_EQ(idle->GetSkippingUpgradeCost(), 119650);
  EXPECT_EQ(idle->GetOfflineUpgradeCost(), 699400);
  EXPECT_FLOAT_EQ(idle->GetStrengthForCurrentLevel(), 0.04f);
  EXPECT_FLOAT_EQ(idle->GetSpeedForCurrentLevel(), 0.18f);
  EXPECT_FLOAT_EQ(idle->GetSkippingForCurrentLevel(), 0.2f);
  EXPECT_EQ(idle->GetStrengthPercentage(), 5);
  EXPECT_EQ(idle->GetOfflinePercentage(), 101);
  EXPECT_EQ(idle->GetOfflineForCurrentLevel(), 6);
  // The run's earnings follow the three player prices, not the offline one.
  EXPECT_EQ(idle->GetRunEarningsForLevel(0), 98500);  // 222620 / 2.26
}

// The rate per minute is the offline upgrade price divided by 60 and cut to a whole number before
// it is multiplied: 20000 / 60 gives 333, so an hour earns 19980 and not 20000. Less than two
// minutes, or a negative span, earns nothing. Longer spans count as at most 1440 minutes, and 1440
// × 333 = 479520.
TEST_F(IdleManager, OfflineEarningsNeedTwoMinutesAndStopAfterADay) {
  clIdleManager* idle = Idle();
  EXPECT_EQ(idle->GetOfflineEarningsPerMinute(), 333);
  const struct {
    int64_t minutes, earnings;
  } cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 666}, {60, 19980}, {1440, 479520}, {5000, 479520}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.minutes) + " minutes");
    EXPECT_EQ(idle->GetOfflineEarningsForMinutes(c.minutes), c.earnings);
  }
  idle->offlineLevel = 10;
  EXPECT_EQ(idle->GetOfflineForCurrentLevel(), 2);
  EXPECT_EQ(idle->GetOfflineEarningsPerMinute(), 1994);  // 119650 / 60
}

TEST_F(IdleManager, OfflineDebugLinesNameCostRateAndTotal) {
  clIdleManager* idle = Idle();
  idle->DEBUG_GetOfflineEarnings = true;
  // Drops whatever was logged while the manager was set up, because the log is compared as a whole
  // below.
  log.Clear();
  // 5000 minutes go in, but the debug line shows 1440: the limit is applied before the line is
  // written.
  EXPECT_EQ(idle->GetOfflineEarningsForMinutes(5000), 479520);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"OFFLINE EARNINGS DEBUG", "Upgrade cost: 20000",
                                                   "Earnings per minute: 333",
                                                   "minutes: 1440  | Total Earning: 479,520"}));
}

// The target level rises until 2 × level + 1 is strictly greater than the player's level, and it
// never moves down in these cases. From 0 with the player at 4, the targets 1 and 3 are passed and
// 5 is returned, leaving level 2. A player exactly on a target needs the next one: at level 1 the
// answer is 3.
TEST_F(IdleManager, TargetsStepByTwoPastThePlayersLevel) {
  clIdleManager* idle = Idle();
  const struct {
    int startTarget, playerLevel, returned, targetAfter;
  } cases[] = {
      {0, 0, 1, 0}, {0, 1, 3, 1}, {0, 4, 5, 2}, {2, 5, 7, 3}, {2, 3, 5, 2}, {0, -7, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.startTarget) + " player " + std::to_string(c.playerLevel));
    // One manager serves all the cases, so each case has to set its own starting target.
    idle->targetLevel = c.startTarget;
    EXPECT_EQ(idle->GetNewTarget(c.playerLevel), c.returned);
    EXPECT_EQ(idle->targetLevel, c.targetAfter);
    EXPECT_EQ(idle->GetCurrentTarget(), c.targetAfter * 2 + 1);
  }
}

// Buying each parameter: the level it raises, through the manager.
struct Parameter {
  const char* name;
  bool (clIdleManager::*upgrade)(bool);
  int clIdleManager::*level;
  int32_t clProfileManagerDefs::stIdleData::*stored;
};
// Each row has to pair an upgrade with the member it raises and the stored field that mirrors it;
// a mixed row would test one parameter against another's level.
const Parameter kParameters[] = {
    {"strength", &clIdleManager::UpgradeParameterStrength, &clIdleManager::strengthLevel,
     &clProfileManagerDefs::stIdleData::strengthLevel},
    {"speed", &clIdleManager::UpgradeParameterSpeed, &clIdleManager::speedLevel,
     &clProfileManagerDefs::stIdleData::speedLevel},
    {"skipping", &clIdleManager::UpgradeParameterSkipping, &clIdleManager::skippingLevel,
     &clProfileManagerDefs::stIdleData::skippingLevel},
    {"offline", &clIdleManager::UpgradeParameterOffline, &clIdleManager::offlineLevel,
     &clProfileManagerDefs::stIdleData::offlineLevel},
};

// A level 0 upgrade costs 20000 for each of the four parameters, so 19999 is the closest refusal
// and 20000 the smallest balance that pays. Each parameter runs through the same six balances.
TEST_F(IdleManager, AnUpgradeIsPaidForOnlyWithEnoughMoney) {
  const struct {
    int64_t balance;
    bool forFree;
    bool raised;
    int64_t balanceAfter;
  } cases[] = {
      {19999, false, false, 19999},  // refused: no credit
      {0, false, false, 0},
      {20000, false, true, 0},
      {50000, false, true, 30000},
      {0, true, true, 0},  // free: raised, nothing charged
      {50000, true, true, 50000},
  };
  for (const Parameter& p : kParameters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(p.name) + " balance " + std::to_string(c.balance) + (c.forFree ? " free" : ""));
      clIdleManager* idle = Idle();
      idle->LoadData();
      // An earlier case may have raised and stored this level, so it is set back to 0 and saved;
      // otherwise the price would no longer be 20000.
      idle->*p.level = 0;
      idle->SaveData();
      profile->mSetShopTokens(c.balance);
      // Puts the starting balance in the file as well, so that the file checks also hold for
      // refused upgrades.
      profile->mSaveData();

      // The parentheses are needed, since a call binds tighter than the ->* operator.
      EXPECT_EQ((idle->*p.upgrade)(c.forFree), c.raised);
      EXPECT_EQ(idle->*p.level, c.raised ? 1 : 0);
      EXPECT_EQ(profile->mGetShopTokens(), c.balanceAfter);
      const clProfileManagerDefs::clData stored = Stored();
      // Reading the file shows that level and balance were stored together: a level without its
      // charge, or a charge without its level, would fail here.
      EXPECT_EQ(stored.pIdleData.*p.stored, c.raised ? 1 : 0);
      EXPECT_EQ(stored.pShop.pTokens, c.balanceAfter);
    }
  }
}

// A refusal returns false and also leaves one warning in the log. A balance of 100 is far below
// the price of 20000.
TEST_F(IdleManager, ARefusedUpgradeSaysWhy) {
  clIdleManager* idle = Idle();
  profile->mSetShopTokens(100);
  EXPECT_FALSE(idle->UpgradeParameterStrength(false));
  EXPECT_EQ(Problems(), (std::vector<std::string>{"WARNING: Upgrade refused, the balance does not cover its price."}));
}

// With the player at level 4 the target level moves from 0 to 2, because 2 × 2 + 1 = 5 is the
// first target above 4. The upgrade also stores it.
TEST_F(IdleManager, ASpeedUpgradeMovesTheTargetPastThePlayersLevel) {
  profile->mSetLevel(4);
  profile->mSetShopTokens(20000);
  clIdleManager* idle = Idle();
  idle->LoadData();
  ASSERT_TRUE(idle->UpgradeParameterSpeed(false));
  EXPECT_EQ(idle->targetLevel, 2);
  EXPECT_EQ(Stored().pIdleData.targetLevel, 2);
  // The other upgrades leave the target alone.
  profile->mSetLevel(20);
  // At player level 20 a recalculated target level would be 10, as 2 × 10 + 1 = 21. Staying at 2
  // shows that the strength upgrade did not recalculate it.
  ASSERT_TRUE(idle->UpgradeParameterStrength(true));
  EXPECT_EQ(idle->targetLevel, 2);
}

// The levels are loaded before they are changed, as SaveData is meant to write levels over a
// loaded state. Five different values reveal fields stored in the wrong place.
TEST_F(IdleManager, SaveDataStoresTheLevelsAndTheTime) {
  clIdleManager* idle = Idle();
  idle->LoadData();
  idle->strengthLevel = 5;
  idle->speedLevel = 6;
  idle->skippingLevel = 7;
  idle->offlineLevel = 8;
  idle->targetLevel = 9;
  // Moves the fixed clock forward by 42 seconds, so the saved session time cannot be mistaken for
  // the time the profile was created.
  folder.clock.now = profile_test::kCreationTicks + 42 * platform::kTicksPerSecond;
  idle->SaveData();
  const clProfileManagerDefs::stIdleData stored = Stored().pIdleData;
  EXPECT_EQ(stored.strengthLevel, 5);
  EXPECT_EQ(stored.speedLevel, 6);
  EXPECT_EQ(stored.skippingLevel, 7);
  EXPECT_EQ(stored.offlineLevel, 8);
  EXPECT_EQ(stored.targetLevel, 9);
  EXPECT_EQ(stored.lastSession, profile_test::kCreationTicks + 42 * platform::kTicksPerSecond);
}

// A new manager holds zeros until its levels are loaded, and both collecting and upgrading write
// to the profile. Each of them therefore has to start from the stored levels, or the player's
// progress would be replaced by zeros.
TEST_F(IdleManager, NothingWritesZeroLevelsOverStoredOnesBeforeTheyAreLoaded) {
  clProfileManagerDefs::stIdleData stored = profile->mGetIdleData();
  stored.strengthLevel = 7;
  stored.speedLevel = 3;
  profile->mSetIdleData(stored);
  profile->mSetShopTokens(100000);
  profile->mSaveData();

  // A collect before the main screen ever loaded the levels...
  clIdleManager* idle = Idle();
  // No world exists here, so the run earns 0 and the balance stays at 100000 for the upgrade
  // below.
  idle->CollectRunMoney(false);
  EXPECT_EQ(Stored().pIdleData.strengthLevel, 7);
  EXPECT_EQ(Stored().pIdleData.speedLevel, 3);

  // ... and an upgrade bought from a fresh manager start from the stored level.
  scene.DestroyImmediate(&idle->GetObject());
  idle = Idle();
  ASSERT_TRUE(idle->UpgradeParameterStrength(false));
  EXPECT_EQ(idle->strengthLevel, 8);
  // The price proves which level the purchase started from: level 7 costs 56524, while an unloaded
  // level 0 would have cost 20000.
  EXPECT_EQ(profile->mGetShopTokens(), 100000 - 56524);  // the level-7 price
  EXPECT_EQ(Stored().pIdleData.strengthLevel, 8);
  EXPECT_EQ(Stored().pIdleData.speedLevel, 3);
}

// ---- the run's money

TEST_F(IdleManager, ARunPaysWhatItsPlayerEarned) {
  clIdleManager* idle = Idle();
  EXPECT_EQ(idle->GetRunEarnings(), 0);  // no world
  MakeWorld(true, 0);
  EXPECT_EQ(idle->GetRunEarningsForLevel(0), 26500);
  EXPECT_EQ(idle->GetRunEarnings(), 26500);
  // Once the player carries its own amount, GetRunEarnings returns that amount as it is, without
  // cutting it to hundreds. GetRunEarningsForLevel keeps computing from the upgrade prices and
  // ignores it.
  player->buildEarnings = 1234;
  EXPECT_EQ(idle->GetRunEarnings(), 1234);
  EXPECT_EQ(idle->GetRunEarningsForLevel(10), 28700);
  // Without the engine reference there is no run to pay for, so the result is 0 again even though
  // the player still carries 1234.
  clGameRefs::pEngine.mClear();
  EXPECT_EQ(idle->GetRunEarnings(), 0);
}

// The first collect adds 26500 to the 1000 already there and saves. Further calls, with either
// argument, add nothing until ResetForNewRun clears both run flags; the next collect then brings
// the balance to 27500 + 26500 = 54000.
TEST_F(IdleManager, CollectPaysOncePerRun) {
  MakeWorld(true, 0);
  profile->mSetShopTokens(1000);
  clIdleManager* idle = Idle();
  idle->CollectRunMoney(false);
  EXPECT_TRUE(idle->triggerGameOver);
  EXPECT_EQ(profile->mGetShopTokens(), 27500);
  EXPECT_EQ(Stored().pShop.pTokens, 27500);

  idle->CollectRunMoney(true);
  idle->CollectRunMoney(false);
  EXPECT_EQ(profile->mGetShopTokens(), 27500);

  idle->ResetForNewRun();
  EXPECT_FALSE(idle->triggerGameOver);
  EXPECT_FALSE(idle->runHasEnded);
  idle->CollectRunMoney(false);
  EXPECT_EQ(profile->mGetShopTokens(), 54000);
}

// Only 100 remain below the 64-bit limit, far less than the 26500 being paid. The balance has to
// stop at the limit, both in memory and in the file, since a wrapped sum would be negative.
TEST_F(IdleManager, MoneyStopsAtTheTopInsteadOfWrapping) {
  MakeWorld(true, 0);
  profile->mSetShopTokens(kMax64 - 100);
  clIdleManager* idle = Idle();
  idle->CollectRunMoney(false);
  EXPECT_EQ(profile->mGetShopTokens(), kMax64);
  EXPECT_EQ(Stored().pShop.pTokens, kMax64);
}

TEST_F(IdleManager, OnlyTheCollectAnswerPays) {
  MakeWorld(true, 0);
  clIdleManager* idle = Idle();
  idle->DEBUG_Verbose = true;
  // Leaving out the value posts the notification without any data, a case the handler has to
  // ignore as well.
  const auto post = [&](std::optional<int> result) {
    if (result)
      clNotificationCenter::PostNotification(nullptr, "NTF_BTN_COLLECT_RUN", {{"result", *result}});
    else
      clNotificationCenter::PostNotification(nullptr, "NTF_BTN_COLLECT_RUN");
  };
  // Result 0 means collect. A notification without a result must not be read as 0, so the empty
  // case is tried along with the other numbers.
  for (std::optional<int> ignored : {std::optional<int>(), std::optional<int>(1), std::optional<int>(2),
                                     std::optional<int>(333)}) {
    post(ignored);
    EXPECT_EQ(profile->mGetShopTokens(), 0);
    EXPECT_FALSE(idle->triggerGameOver);
  }
  // Checked before the accepted answer, so the line found afterwards can only come from that
  // answer. It depends on DEBUG_Verbose, which is set above.
  EXPECT_FALSE(log.Contains("Just collect"));
  post(0);
  EXPECT_EQ(profile->mGetShopTokens(), 26500);
  EXPECT_TRUE(idle->triggerGameOver);
  EXPECT_TRUE(log.Contains("Just collect"));
  // The offline answer is not offered and pays nothing.
  clNotificationCenter::PostNotification(nullptr, "NTF_BTN_COLLECT_OFFLINE", {{"result", 0}});
  EXPECT_EQ(profile->mGetShopTokens(), 26500);
}

TEST_F(IdleManager, TheRewardPathCollectsLikeTheButtonAndNotTwice) {
  MakeWorld(true, 0);
  MakeMenus();
  clIdleManager* idle = Idle();
  idle->FireLockPopup();
  ASSERT_GT(idle->pPopUpInterID, 0);
  clPopup* spinner = popups->GetPopupInstanceByID(idle->pPopUpInterID);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->popupType, clPopupManager::POPUP_ID_JUST_SPINNER);

  // Without a reward target the result only takes the spinner away.
  const int spinnerId = idle->pPopUpInterID;
  idle->HasVideoRewardResult(true);
  EXPECT_EQ(popups->GetPopupInstanceByID(spinnerId), nullptr);
  EXPECT_EQ(profile->mGetShopTokens(), 0);

  idle->videoRewardTarget = clIdleManager::cVIDEO_REWARD_TARGET_COLLECT_END_RUN;
  // The run is paid even though the result is false: with this target set, the reward path
  // collects whatever the video's outcome. The later calls, one through each path, find the run
  // already collected.
  idle->HasVideoRewardResult(false);
  EXPECT_EQ(profile->mGetShopTokens(), 26500);
  idle->HasVideoRewardResult(true);
  idle->CollectRunMoney(false);
  EXPECT_EQ(profile->mGetShopTokens(), 26500);
  EXPECT_TRUE(Problems().empty());
}

// Sets the flag that ends the run but adds no money, even though a won world with earnings is
// present.
TEST_F(IdleManager, TheInterstitialCallbackEndsTheRunWithoutPaying) {
  MakeWorld(true, 0);
  clIdleManager* idle = Idle();
  idle->mInterstitialCallback();
  EXPECT_TRUE(idle->triggerGameOver);
  EXPECT_EQ(profile->mGetShopTokens(), 0);
}

// ---- the end-of-run handshake

class IdleEndOfRun : public EconomyScene {
 protected:
  // The menus are built before the manager, so the popup manager is there when a run ends.
  void SetUp() override {
    MakeMenus();
    idle = Idle();
  }
  // Returns the first end-of-run popup in the list, or null if none is open. Handles whose popup
  // is gone give null, and the cast passes that on.
  clPopupEndRun* OpenEndRunPopup() const {
    for (const platform::Handle<clPopup>& h : popups->popupList)
      if (auto* p = dynamic_cast<clPopupEndRun*>(h.Get())) return p;
    return nullptr;
  }
  int OpenPopups() const { return static_cast<int>(popups->popupList.size()); }
  clIdleManager* idle = nullptr;
};

// The run ends in two steps. EventEndRun sets runHasEnded and opens the popup at once, while
// triggerGameOver waits until the player has answered. Setting both together would end the run
// before the money was collected.
TEST_F(IdleEndOfRun, TheWonRunsPopupPaysOnceAndLetsTheRunEnd) {
  MakeWorld(true, 0);
  profile->mSetShopTokens(500);
  idle->EventEndRun(0, 0);
  EXPECT_TRUE(idle->runHasEnded);
  EXPECT_FALSE(idle->triggerGameOver);
  clPopupEndRun* popup = OpenEndRunPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->popupType, clPopupManager::POPUP_ID_END_RUN);
  EXPECT_EQ(popup->resultNotificationName, "NTF_BTN_COLLECT_RUN");
  EXPECT_FALSE(popup->shadowInstance);
  // Lets the popup run for a second before its text is read.
  Seconds(1.0f);
  EXPECT_EQ(popup->txtTotalAmount->text, "$26,500");

  // Taps the button's place on screen, so the whole path is covered: input, popup closing, result
  // notification and payment. 500 + 26500 = 27000.
  Tap(OnScreen(popup->buttonA->GetObject()));
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_TRUE(idle->triggerGameOver);
  EXPECT_EQ(profile->mGetShopTokens(), 27000);
  EXPECT_EQ(Stored().pShop.pTokens, 27000);

  // Asked for again, the popup comes back; its collect pays nothing more.
  clNotificationCenter::PostNotification(nullptr, "NTF_FIRE_COLLECT_RUN_MONEY_POPUP");
  popup = OpenEndRunPopup();
  ASSERT_NE(popup, nullptr);
  // The new popup also needs some time before it is tapped.
  Seconds(0.5f);
  Tap(OnScreen(popup->buttonA->GetObject()));
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_EQ(profile->mGetShopTokens(), 27000);
  EXPECT_TRUE(Problems().empty()) << testing::PrintToString(Problems());
}

// The single payment is guarded in the manager and not in the popup, so two open popups that both
// answer with collect still pay 26500 once.
TEST_F(IdleEndOfRun, TwoPopupsOpenAtOnceStillPayOnce) {
  MakeWorld(true, 0);
  idle->EventEndRun(0, 0);
  clNotificationCenter::PostNotification(nullptr, "NTF_FIRE_COLLECT_RUN_MONEY_POPUP");
  ASSERT_EQ(OpenPopups(), 2);
  Seconds(0.5f);
  // The newer one is in front; answer it, then the one behind.
  for (int i = 0; i < 2; ++i) {
    // New popups are appended to the list, so the last entry is the one in front. It has to be
    // answered first, because a tap goes to a place on screen and the older popup lies behind it.
    clPopupEndRun* front = dynamic_cast<clPopupEndRun*>(popups->popupList.back().Get());
    ASSERT_NE(front, nullptr);
    Tap(OnScreen(front->buttonA->GetObject()));
  }
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_EQ(profile->mGetShopTokens(), 26500);
}

// A lost run still goes through the popup: the player sees $0, and the answer ends the run while
// the balance stays at 500.
TEST_F(IdleEndOfRun, ALostRunShowsAndPaysNothing) {
  MakeWorld(false, 3);
  profile->mSetShopTokens(500);
  idle->EventEndRun(0, 0);
  clPopupEndRun* popup = OpenEndRunPopup();
  ASSERT_NE(popup, nullptr);
  Seconds(0.5f);
  EXPECT_EQ(popup->txtTotalAmount->text, "$0");
  Tap(OnScreen(popup->buttonA->GetObject()));
  EXPECT_TRUE(idle->triggerGameOver);
  EXPECT_EQ(profile->mGetShopTokens(), 500);
}

// The menus made by SetUp are removed again, and the log is cleared so that only messages from
// ending the run are compared. The run still counts as ended, and one error names the missing
// popup manager.
TEST_F(IdleEndOfRun, WithoutMenusTheEndOfRunSaysSo) {
  scene.DestroyImmediate(&menus->GetObject());
  log.Clear();
  idle->EventEndRun(0, 0);
  EXPECT_TRUE(idle->runHasEnded);
  EXPECT_EQ(Problems(),
            (std::vector<std::string>{"ERROR: Idle manager found no popup manager for the end of run popup."}));
}

}  // namespace

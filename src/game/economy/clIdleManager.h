#pragma once
// The money side of the game. The balance is the profile's shop tokens.
// Three upgradeable player parameters (strength, speed, skipping) plus an
// offline parameter and a target level: it prices each upgrade, turns
// levels into the 0 … 1 fractions the player runs on, and runs the end of
// a run — the earnings popup, the payment into the balance, and the flag
// that lets the player end the run.
//
// Prices and fractions are single-precision on purpose: the tables the
// game was balanced with come out of that arithmetic.
#include <array>
#include <cstdint>
#include <string>

#include "game/core/clNotification.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clProfileManager;

class clIdleManager : public platform::Component {
 public:
  static constexpr int64_t cCOST_BASE_STRENGTH = 20000;
  static constexpr int64_t cCOST_BASE_SPEED = 20000;
  static constexpr int64_t cCOST_BASE_SKIPPING = 20000;
  static constexpr int64_t cCOST_BASE_OFFLINE = 20000;
  static constexpr float cPROGRESSION_POWER_STRENGTH = 1.16f;
  static constexpr float cPROGRESSION_POWER_SPEED = 1.16f;
  static constexpr float cPROGRESSION_POWER_SKIPPING = 1.16f;
  static constexpr float cPROGRESSION_POWER_OFFLINE = 1.16f;
  static constexpr int cSWITCH_TO_LINEAR_COST_AT_LEVEL = 10;
  // The main screen offers no upgrade from this level on.
  static constexpr int cMAX_LEVEL = 50;
  static constexpr float cOFFLINE_UPGRADES_PER_HOUR = 1.0f;
  static constexpr int64_t cOFFLINE_MINIMUM_MINUTES_TO_EARN = 2;
  static constexpr int64_t cOFFLINE_MAXIMUM_MINUTES_TO_EARN = 1440;  // one day
  static constexpr int cUNLOCK_TARGET_BASE = 2;
  static constexpr int cVIDEO_REWARD_TARGET_COLLECT_END_RUN = 0;
  static constexpr int cVIDEO_REWARD_TARGET_COLLECT_OFFLINE = 1;

  // A won run pays (sum of the three prices) / 2.26 + 225 per level,
  // rounded down to whole hundreds.
  static constexpr float cRUN_EARNINGS_PRICE_DIVISOR = 2.26f;
  static constexpr int64_t cRUN_EARNINGS_PER_LEVEL = 225;
  static constexpr int64_t cRUN_EARNINGS_ROUNDING = 100;

  // From `level` on, a price is level × base × multiplier + offset.
  struct stLinearUpgrade {
    int level;
    int offset;
    float multiplier;
  };
  static inline const std::array<stLinearUpgrade, 4> cLINEAR_UPGRADE_DATA{{
      {30, -350, 0.6f},
      {50, -600, 0.7f},
      {75, -600, 0.8f},
      {90, 0, 1.0f},
  }};

  // What the three fractions buy the player.
  struct stPlayerStats {
    int baseWoodCarryCapacity = 0;
    int baseHitHarvestValue = 0;
    int baseHitBuildValue = 0;
    int playerMaxBuildHitCap = 0;
    bool operator==(const stPlayerStats&) const = default;
  };

  int strengthLevel = 0;
  int speedLevel = 0;
  int skippingLevel = 0;
  int offlineLevel = 0;
  int targetLevel = 0;
  // The end of this run has begun (its popup is up).
  bool runHasEnded = false;
  int runScore = 0;
  // This run's money is settled; the player ends the run when it sees this.
  bool triggerGameOver = false;
  bool DEBUG_Verbose = false;
  bool DEBUG_GetOfflineEarnings = false;
  int videoRewardTarget = -1;
  int pPopUpInterID = -1;

  static inline platform::Handle<clIdleManager> instance;
  // LoadData has run in this process.
  static inline bool idleSystemInitialized = false;

  // The one idle manager; made on its own scene object "IdleManager" in the
  // current scene when there is none yet, so it is there for the main
  // screen and for the end of the first run. Null only without a scene.
  static clIdleManager* GetInstance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadData();
  // The five levels and the time into the profile, then the profile saved.
  void SaveData();

  float GetStrengthForCurrentLevel() const { return LevelFraction(strengthLevel); }
  float GetSpeedForCurrentLevel() const { return LevelFraction(speedLevel); }
  float GetSkippingForCurrentLevel() const { return LevelFraction(skippingLevel); }
  int GetOfflineForCurrentLevel() const;
  int GetStrengthPercentage() const { return LevelPercentage(strengthLevel); }
  int GetSpeedPercentage() const { return LevelPercentage(speedLevel); }
  int GetSkippingPercentage() const { return LevelPercentage(skippingLevel); }
  int GetOfflinePercentage() const { return LevelPercentage(offlineLevel); }

  int64_t GetStrengthUpgradeCost() const;
  int64_t GetSpeedUpgradeCost() const;
  int64_t GetSkippingUpgradeCost() const;
  int64_t GetOfflineUpgradeCost() const;

  int64_t GetOfflineEarningsPerMinute() const;
  int64_t GetOfflineEarningsForMinutes(int64_t minutes) const;

  int GetCurrentTarget() const;
  int GetNewTarget(int playerLevel);

  // Each raises its level by one and saves. A paid upgrade the balance does
  // not cover is refused (false, nothing changes); a free one never
  // charges.
  bool UpgradeParameterStrength(bool forFree);
  bool UpgradeParameterSpeed(bool forFree);
  bool UpgradeParameterSkipping(bool forFree);
  bool UpgradeParameterOffline(bool forFree);

  // The player calls this once per run, after its end-of-run pause; the
  // arguments are not used.
  void EventEndRun(float baseScore, int collectedTargets);
  void FireCollectRunMoneyPopup();
  // Pays this run's earnings into the balance, once per run; doubling is
  // not offered.
  void CollectRunMoney(bool doubleAmount);
  void ResetForNewRun();

  // What this run pays: the current world's player's earnings (set when it
  // wins; 0 for a run that was not won).
  int64_t GetRunEarnings() const;
  // The earnings of winning level `currentLevel` at the current prices, for
  // the player to keep when it wins.
  int64_t GetRunEarningsForLevel(int currentLevel) const;
  stPlayerStats GetPlayerStats() const {
    return PlayerStatsFor(GetStrengthForCurrentLevel(), GetSpeedForCurrentLevel(), GetSkippingForCurrentLevel());
  }

  // Rewarded-video plumbing; the ad service offers no videos, so nothing
  // reaches these in play.
  void HasVideoRewardResult(bool completed);
  void FireLockPopup();
  void mInterstitialCallback() { triggerGameOver = true; }

  void NTF_BTN_COLLECT_RUN(const clNotification& n);
  // Offline earnings are not offered; the answer is ignored.
  void NTF_BTN_COLLECT_OFFLINE() {}
  void NTF_FIRE_COLLECT_RUN_MONEY_POPUP() { FireCollectRunMoneyPopup(); }

  // The arithmetic, for any level.
  static int64_t UpgradeCostForLevel(int level, int64_t baseCost, float progressionPower);
  static float LevelFraction(int level) { return static_cast<float>(level) / static_cast<float>(cMAX_LEVEL); }
  static int LevelPercentage(int level);
  static int64_t RunEarningsFor(int64_t strengthCost, int64_t speedCost, int64_t skippingCost, int currentLevel);
  static stPlayerStats PlayerStatsFor(float strength, float speed, float skipping);

 private:
  // Levels read from the profile before anything writes them back, so a
  // save can never put zero levels over stored ones.
  void mEnsureLoaded();
  bool mCharge(int64_t cost, bool forFree);
  // Pays for one more step of `level` at its price once the levels are
  // loaded, and takes it; false, with nothing changed, when refused.
  bool mBuyStep(int64_t (clIdleManager::*aCost)() const, int& aLevel, bool aForFree);
  static clProfileManager* mProfile();

  bool loaded_ = false;
};

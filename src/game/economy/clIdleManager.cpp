/*
 * Keeps the player's idle upgrade levels and works out prices, offline and run earnings and unlock
 * targets from them. Levels come from the profile through LoadData and go back through SaveData; a
 * purchase loads them if needed, charges the price of the current level, raises the level and
 * saves. At the end of a run EventEndRun opens a popup whose button comes back as a notification
 * and leads to CollectRunMoney, which pays once until ResetForNewRun. The arithmetic saturates at
 * the type limits, so extreme levels give huge prices rather than wrapped ones.
 */
#include "game/economy/clIdleManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/core/clAuxFunctions.h"
#include "game/core/clEngineParts.h"
#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/economy/clEconomyPlayer.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/clock.h"

PLATFORM_COMPONENT(clIdleManager) {
  b.Field("DEBUG_Verbose", &clIdleManager::DEBUG_Verbose);
  b.Field("DEBUG_GetOfflineEarnings", &clIdleManager::DEBUG_GetOfflineEarnings);
  b.Handler(clNotificationNames::NTF_BTN_COLLECT_RUN, &clIdleManager::NTF_BTN_COLLECT_RUN);
  b.Handler(clNotificationNames::NTF_BTN_COLLECT_OFFLINE, &clIdleManager::NTF_BTN_COLLECT_OFFLINE);
  b.Handler(clNotificationNames::NTF_FIRE_COLLECT_RUN_MONEY_POPUP, &clIdleManager::NTF_FIRE_COLLECT_RUN_MONEY_POPUP);
}

namespace {

// Start and OnDestroy both walk this list, so subscribing and leaving stay matched. Each name also
// needs a Handler binding above.
constexpr const char* kObserved[] = {clNotificationNames::NTF_BTN_COLLECT_RUN,
                                     clNotificationNames::NTF_BTN_COLLECT_OFFLINE,
                                     clNotificationNames::NTF_FIRE_COLLECT_RUN_MONEY_POPUP};

// Truncation toward zero that stops at the type's limits instead of being
// undefined past them (levels are not bounded above).
template <class T>
T TruncSaturated(float v) {
  // NaN would pass both limit tests below and reach the cast, where the result is undefined.
  if (std::isnan(v)) return 0;
  // For int and int64_t the maximum rounds up to a power of two as a float, just past the type's
  // range. The >= test below therefore stops the values that would not fit.
  constexpr float kMax = static_cast<float>(std::numeric_limits<T>::max());
  constexpr float kMin = static_cast<float>(std::numeric_limits<T>::min());
  if (v >= kMax) return std::numeric_limits<T>::max();
  if (v <= kMin) return std::numeric_limits<T>::min();
  return static_cast<T>(v);
}

int64_t AddSaturated(int64_t a, int64_t b) {
  int64_t out;
  if (__builtin_add_overflow(a, b, &out))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

int64_t MulSaturated(int64_t a, int64_t b) {
  int64_t out;
  // On overflow the operand signs give the sign of the true product, and with it the limit to
  // return.
  if (__builtin_mul_overflow(a, b, &out))
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return out;
}

int ClampToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Mathf.Lerp: the parameter held to 0 … 1.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// ---- the arithmetic

int64_t clIdleManager::UpgradeCostForLevel(int level, int64_t baseCost, float progressionPower) {
  // Early levels grow exponentially, base × power^level with the fraction dropped; level 0 costs
  // exactly the base as long as a float can hold it.
  if (level < cSWITCH_TO_LINEAR_COST_AT_LEVEL) {
    const float factor = std::pow(progressionPower, static_cast<float>(level));
    return TruncSaturated<int64_t>(factor * static_cast<float>(baseCost));
  }
  // The last row whose level has been reached wins, so the table must be sorted by rising level.
  // Starting at the first row covers a level below every row.
  const stLinearUpgrade* row = &cLINEAR_UPGRADE_DATA[0];
  for (const stLinearUpgrade& r : cLINEAR_UPGRADE_DATA)
    if (r.level <= level) row = &r;
  // Level × base in whole numbers first; 64 bits so that a level past any
  // the game reaches cannot wrap into a negative price.
  const int64_t linear = MulSaturated(level, baseCost);
  // The offset is added after the conversion to whole numbers, so it is not lost in float
  // rounding.
  return AddSaturated(TruncSaturated<int64_t>(static_cast<float>(linear) * row->multiplier), row->offset);
}

int clIdleManager::LevelPercentage(int level) {
  // A fraction of 0 gives 1 and 0.25 gives 26. The sum is done in 64 bits, as adding 1 to a
  // saturated int would overflow.
  return ClampToInt(static_cast<int64_t>(TruncSaturated<int>(LevelFraction(level) * 100.0f)) + 1);
}

int64_t clIdleManager::RunEarningsFor(int64_t strengthCost, int64_t speedCost, int64_t skippingCost,
                                      int currentLevel) {
  const int64_t prices = AddSaturated(AddSaturated(strengthCost, speedCost), skippingCost);
  const int64_t fromPrices = TruncSaturated<int64_t>(static_cast<float>(prices) / cRUN_EARNINGS_PRICE_DIVISOR);
  const int64_t total = AddSaturated(fromPrices, MulSaturated(currentLevel, cRUN_EARNINGS_PER_LEVEL));
  // Integer division drops the remainder, so the payout is a whole multiple of the rounding step:
  // 2.7 steps pay 2, and less than one step pays nothing.
  return total / cRUN_EARNINGS_ROUNDING * cRUN_EARNINGS_ROUNDING;
}

// Inputs are fractions, held to 0 … 1 by Lerp01. At 0.5 each, the carry capacity is 325, both hit
// values are 25 (from 25.5) and the hit cap is 11 (from 11.5). Skipping feeds both the build value
// and the cap.
clIdleManager::stPlayerStats clIdleManager::PlayerStatsFor(float strength, float speed, float skipping) {
  stPlayerStats s;
  s.baseWoodCarryCapacity = TruncSaturated<int>(Lerp01(50.0f, 600.0f, strength));
  s.baseHitHarvestValue = TruncSaturated<int>(Lerp01(1.0f, 50.0f, speed));
  s.baseHitBuildValue = TruncSaturated<int>(Lerp01(1.0f, 50.0f, skipping));
  s.playerMaxBuildHitCap = TruncSaturated<int>(Lerp01(3.0f, 20.0f, skipping));
  return s;
}

// ---- instance

clIdleManager* clIdleManager::GetInstance() {
  // Creates the manager on first use, in the current scene. The result is null only when there is
  // no scene to put it in, so callers must check.
  if (clIdleManager* m = instance.Get()) return m;
  platform::Scene* scene = platform::Scene::Current();
  if (!scene) return nullptr;
  return scene->CreateObject("IdleManager").AddComponent<clIdleManager>();
}

void clIdleManager::Awake() {
  // The latest manager to awake becomes the shared one.
  instance = this;
  runHasEnded = false;
  triggerGameOver = false;
}

void clIdleManager::Start() {
  for (const char* name : kObserved) clNotificationCenter::AddObserver(this, name);
}

void clIdleManager::OnDestroy() {
  for (const char* name : kObserved) clNotificationCenter::RemoveObserver(this, name);
  // Only the current holder clears the pointer; an older manager going away must not unhook its
  // successor.
  if (instance.Get() == this) instance.Reset();
}

clProfileManager* clIdleManager::mProfile() { return clGameRefs::pProfileManager.Get(); }

void clIdleManager::LoadData() {
  // Without a profile (a scene that has no boot) the levels stay as they are.
  const clProfileManager* profile = mProfile();
  if (!profile) return;
  const clProfileManagerDefs::stIdleData data = profile->mGetIdleData();
  strengthLevel = data.strengthLevel;
  speedLevel = data.speedLevel;
  skippingLevel = data.skippingLevel;
  offlineLevel = data.offlineLevel;
  targetLevel = data.targetLevel;
  // Set only after a real load, so mEnsureLoaded tries again on the next call if no profile was
  // there yet.
  loaded_ = true;
  idleSystemInitialized = true;
}

void clIdleManager::mEnsureLoaded() {
  if (!loaded_) LoadData();
}

void clIdleManager::SaveData() {
  // Without this, a save before the first load would overwrite the stored levels with this
  // object's initial ones.
  mEnsureLoaded();
  clProfileManager* profile = mProfile();
  if (!profile || !loaded_) return;
  // Starts from the stored record, so any field not set below keeps its value.
  clProfileManagerDefs::stIdleData data = profile->mGetIdleData();
  data.strengthLevel = strengthLevel;
  data.speedLevel = speedLevel;
  data.skippingLevel = skippingLevel;
  data.offlineLevel = offlineLevel;
  data.targetLevel = targetLevel;
  // Every save moves the session time, including those made by purchases and by collecting a run.
  data.lastSession = GetScene().GetServices().clock->NowLocalTicks();
  profile->mSetIdleData(data);
  profile->mSaveData();
}

// ---- levels, prices, targets

int clIdleManager::GetOfflineForCurrentLevel() const {
  // One more per ten levels: level 0 gives 1, level 10 gives 2, and level 15 still gives 2.
  return TruncSaturated<int>(static_cast<float>(offlineLevel) * 0.1f + 1.0f);
}

// The price getters use the levels in memory and, being const, do not load them; mBuyStep loads
// first for that reason.
int64_t clIdleManager::GetStrengthUpgradeCost() const {
  return UpgradeCostForLevel(strengthLevel, cCOST_BASE_STRENGTH, cPROGRESSION_POWER_STRENGTH);
}
int64_t clIdleManager::GetSpeedUpgradeCost() const {
  return UpgradeCostForLevel(speedLevel, cCOST_BASE_SPEED, cPROGRESSION_POWER_SPEED);
}
int64_t clIdleManager::GetSkippingUpgradeCost() const {
  return UpgradeCostForLevel(skippingLevel, cCOST_BASE_SKIPPING, cPROGRESSION_POWER_SKIPPING);
}
int64_t clIdleManager::GetOfflineUpgradeCost() const {
  return UpgradeCostForLevel(offlineLevel, cCOST_BASE_OFFLINE, cPROGRESSION_POWER_OFFLINE);
}

int64_t clIdleManager::GetOfflineEarningsPerMinute() const {
  // An hour offline earns about the price of the next offline upgrade: a price of 600 gives 10 a
  // minute, and one below 60 gives 0.
  return TruncSaturated<int64_t>(static_cast<float>(GetOfflineUpgradeCost()) / 60.0f);
}

int64_t clIdleManager::GetOfflineEarningsForMinutes(int64_t minutes) const {
  // Too short an absence earns nothing at all, while a long one is capped rather than refused.
  if (minutes < cOFFLINE_MINIMUM_MINUTES_TO_EARN) return 0;
  minutes = std::min(minutes, cOFFLINE_MAXIMUM_MINUTES_TO_EARN);
  const int64_t perMinute = GetOfflineEarningsPerMinute();
  const int64_t total = MulSaturated(minutes, perMinute);
  if (DEBUG_GetOfflineEarnings) {
    platform::log::Info("OFFLINE EARNINGS DEBUG");
    platform::log::Info("Upgrade cost: " + std::to_string(GetOfflineUpgradeCost()));
    platform::log::Info("Earnings per minute: " + std::to_string(perMinute));
    platform::log::Info("minutes: " + std::to_string(minutes) +
                        "  | Total Earning: " + clAuxFunctions::mFormatValue(total));
  }
  return total;
}

int clIdleManager::GetCurrentTarget() const {
  return ClampToInt(static_cast<int64_t>(targetLevel) * cUNLOCK_TARGET_BASE + 1);
}

// Besides returning the target, this moves targetLevel forward until the target lies above
// playerLevel. It does not save, so the caller has to.
int clIdleManager::GetNewTarget(int playerLevel) {
  const int64_t target = static_cast<int64_t>(targetLevel) * cUNLOCK_TARGET_BASE + 1;
  if (target > playerLevel) return ClampToInt(target);
  // The smallest number of steps of 2 that passes the player's level.
  const int64_t steps = (playerLevel - target) / cUNLOCK_TARGET_BASE + 1;
  targetLevel = ClampToInt(targetLevel + steps);
  return ClampToInt(target + steps * cUNLOCK_TARGET_BASE);
}

// ---- upgrades

bool clIdleManager::mCharge(int64_t cost, bool forFree) {
  // A free upgrade needs neither a balance nor a profile.
  if (forFree) return true;
  clProfileManager* profile = mProfile();
  // The buttons are greyed out when the balance falls short, but nothing
  // else may buy an upgrade on credit either.
  if (!profile || profile->mGetShopTokens() < cost) {
    platform::log::Warning("Upgrade refused, the balance does not cover its price.");
    return false;
  }
  profile->mDecShopTokens(cost);
  return true;
}

bool clIdleManager::mBuyStep(int64_t (clIdleManager::*aCost)() const, int& aLevel, bool aForFree) {
  mEnsureLoaded();
  // The price is worked out before the level rises, so the buyer pays for the level held now. A
  // refusal leaves the level alone, and the callers then skip their save.
  if (!mCharge((this->*aCost)(), aForFree)) return false;
  if (aLevel < std::numeric_limits<int>::max()) ++aLevel;
  return true;
}

bool clIdleManager::UpgradeParameterStrength(bool forFree) {
  if (!mBuyStep(&clIdleManager::GetStrengthUpgradeCost, strengthLevel, forFree)) return false;
  SaveData();
  return true;
}

bool clIdleManager::UpgradeParameterSpeed(bool forFree) {
  if (!mBuyStep(&clIdleManager::GetSpeedUpgradeCost, speedLevel, forFree)) return false;
  // Done before SaveData so that a moved targetLevel is stored together with the new speed level.
  if (const clProfileManager* profile = mProfile()) GetNewTarget(profile->mGetLevel());
  SaveData();
  return true;
}

bool clIdleManager::UpgradeParameterSkipping(bool forFree) {
  if (!mBuyStep(&clIdleManager::GetSkippingUpgradeCost, skippingLevel, forFree)) return false;
  SaveData();
  return true;
}

bool clIdleManager::UpgradeParameterOffline(bool forFree) {
  if (!mBuyStep(&clIdleManager::GetOfflineUpgradeCost, offlineLevel, forFree)) return false;
  SaveData();
  return true;
}

// ---- end of run

int64_t clIdleManager::GetRunEarningsForLevel(int currentLevel) const {
  // Higher upgrade prices raise the payout of a run; the offline price plays no part.
  return RunEarningsFor(GetStrengthUpgradeCost(), GetSpeedUpgradeCost(), GetSkippingUpgradeCost(), currentLevel);
}

int64_t clIdleManager::GetRunEarnings() const {
  const clEngineParts* engine = clEngineParts::mCurrent();
  const clEconomyPlayer* player = engine ? engine->mPlayerAs<clEconomyPlayer>() : nullptr;
  // Without an engine or a player the run earned nothing, which callers can add as it is.
  return player ? player->mBuildEarnings() : 0;
}

void clIdleManager::EventEndRun(float /*baseScore*/, int /*collectedTargets*/) {
  runHasEnded = true;
  FireCollectRunMoneyPopup();
}

void clIdleManager::FireCollectRunMoneyPopup() {
  const clMenuManager* menus = clMenuManager::GetInstance();
  clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr;
  if (!popups) {
    platform::log::Error("Idle manager found no popup manager for the end of run popup.");
    return;
  }
  // The popup reports back under this name, which Start subscribed to, so the answer arrives in
  // NTF_BTN_COLLECT_RUN.
  popups->RequestPopupYesNo(clPopupManager::POPUP_ID_END_RUN, "", "", "", "", clNotificationNames::NTF_BTN_COLLECT_RUN,
                            false);
}

void clIdleManager::NTF_BTN_COLLECT_RUN(const clNotification& n) {
  const int* result = n.mGet<int>(clPopupManager::HASH_RESULT);
  // A notification without a result, or with any result other than button A, leaves the run
  // unsettled.
  if (!result || *result != clPopupManager::RESULT_BTN_A) return;
  if (DEBUG_Verbose) platform::log::Info("Just collect");
  CollectRunMoney(false);
}

void clIdleManager::CollectRunMoney(bool /*doubleAmount*/) {
  // The popup can be opened again and the reward path can collect too;
  // whichever comes first settles the run and the rest pay nothing.
  if (triggerGameOver) return;
  // The money is added before SaveData so that the save comes after the new balance is set.
  // Without a profile nothing is paid, yet the run still counts as settled.
  if (clProfileManager* profile = mProfile()) profile->mAddShopTokens(GetRunEarnings());
  SaveData();
  triggerGameOver = true;
}

void clIdleManager::ResetForNewRun() {
  // CollectRunMoney pays nothing for the next run until this flag is cleared, here or in Awake.
  triggerGameOver = false;
  runHasEnded = false;
}

// ---- rewarded videos

void clIdleManager::FireLockPopup() {
  const clMenuManager* menus = clMenuManager::GetInstance();
  // The id is kept so that HasVideoRewardResult can take the spinner down again.
  if (clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr)
    pPopUpInterID = popups->RequestPopupNoButtons(clPopupManager::POPUP_ID_JUST_SPINNER, "", "", "", false, 0);
}

void clIdleManager::HasVideoRewardResult(bool /*completed*/) {
  const clMenuManager* menus = clMenuManager::GetInstance();
  if (clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr) popups->RemovePopupByID(pPopUpInterID);
  // Forgets the id, so a later result does not refer to a popup already removed.
  pPopUpInterID = -1;
  // Either outcome of the video collects the run here; if the run is already settled,
  // CollectRunMoney returns without paying.
  if (videoRewardTarget == cVIDEO_REWARD_TARGET_COLLECT_END_RUN) CollectRunMoney(false);
}

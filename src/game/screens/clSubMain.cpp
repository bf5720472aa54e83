/*
 * Runs the main menu: it shows the balance and level, sells upgrades per tab and gives way to play
 * or options. Awake settles the new-player flags, Start fills the texts, and Update advances the
 * balance count and switches Play on once the screen has sprung in. Prices and purchases go
 * through the idle manager, reached by Idle, and after a purchase attempt the tab, the warnings
 * and the top bar are brought up to date. Earned money is held back until the coins fly, while
 * spent money shows at once.
 */
#include "game/screens/clSubMain.h"

#include "game/audio/clSoundManager.h"
#include "game/core/clAuxFunctions.h"
#include "game/core/clEngineParts.h"
#include "game/core/clEngineStatics.h"
#include "game/core/clGameData.h"
#include "game/core/clGameDefs.h"
#include "game/core/clGameRefs.h"
#include "game/core/clLevelDirector.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/economy/clIdleManager.h"
#include "game/menus/clLocStrings.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/player/clJumper.h"
#include "game/world/clMainCamera.h"
#include "game/world/clWorld.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clSubMain) {
  b.Base<clSubMenu>();
  b.Field("pMainPivot", &clSubMain::pMainPivot);
  b.Field("pTopPivot", &clSubMain::pTopPivot);
  b.Field("pivotBottom", &clSubMain::pivotBottom);
  b.Field("pivotLeft", &clSubMain::pivotLeft);
  b.Field("tcBtnPlayGame", &clSubMain::tcBtnPlayGame);
  b.Field("tcTabButtons", &clSubMain::tcTabButtons);
  b.Field("tcBtnUpgrade", &clSubMain::tcBtnUpgrade);
  b.Field("tcSettingsButtons", &clSubMain::tcSettingsButtons);
  b.Field("colorTabStrenght", &clSubMain::colorTabStrenght);
  b.Field("colorTabSpeed", &clSubMain::colorTabSpeed);
  b.Field("colorTabSkipping", &clSubMain::colorTabSkipping);
  b.Field("colorTabOffline", &clSubMain::colorTabOffline);
  b.Field("colorGreyButton", &clSubMain::colorGreyButton);
  b.Field("colorGaugeTargetReached", &clSubMain::colorGaugeTargetReached);
  b.Field("gameTitle", &clSubMain::gameTitle);
  b.Field("srUpgradeButton", &clSubMain::srUpgradeButton);
  b.Field("srBaseBar", &clSubMain::srBaseBar);
  b.Field("srBaseBarBottom", &clSubMain::srBaseBarBottom);
  b.Field("icoUpgradeMoney", &clSubMain::icoUpgradeMoney);
  b.Field("icoUpgradeVideo", &clSubMain::icoUpgradeVideo);
  b.Field("icoCostCoin", &clSubMain::icoCostCoin);
  b.Field("icoCostLevel", &clSubMain::icoCostLevel);
  b.Field("warningTabs", &clSubMain::warningTabs);
  b.Field("txtTabTitle", &clSubMain::txtTabTitle);
  b.Field("txtTabLevel", &clSubMain::txtTabLevel);
  b.Field("txtTabDesc", &clSubMain::txtTabDesc);
  b.Field("txtTabUpgradeCost", &clSubMain::txtTabUpgradeCost);
  b.Field("txtCurrency", &clSubMain::txtCurrency);
  b.Field("txtCurrentLevel", &clSubMain::txtCurrentLevel);
  b.Field("txtBestScore", &clSubMain::txtBestScore);
  b.Field("txtTapToPlay", &clSubMain::txtTapToPlay);
  b.Field("txtTip", &clSubMain::txtTip);
  b.Field("messages", &clSubMain::messages);
  b.Field("tutorialRoot", &clSubMain::tutorialRoot);
  b.Field("newsfeedPanel", &clSubMain::newsfeedPanel);
  b.Field("newsfeedPivot", &clSubMain::newsfeedPivot);
  b.Field("coinTrails", &clSubMain::coinTrails);
  b.Field("coinTrailFrom", &clSubMain::coinTrailFrom);
  b.Field("coinTrailTarget", &clSubMain::coinTrailTarget);
  b.Handler(clNotificationNames::NTF_SPRING_IN_SUB_MAIN, &clSubMain::NTF_SPRING_IN_SUB_MAIN);
  b.Handler(clNotificationNames::NTF_ACTIVATE_TAB_0, &clSubMain::NTF_ACTIVATE_TAB_0);
  b.Handler(clNotificationNames::NTF_ACTIVATE_TAB_1, &clSubMain::NTF_ACTIVATE_TAB_1);
  b.Handler(clNotificationNames::NTF_ACTIVATE_TAB_2, &clSubMain::NTF_ACTIVATE_TAB_2);
  b.Handler(clNotificationNames::NTF_ACTIVATE_TAB_3, &clSubMain::NTF_ACTIVATE_TAB_3);
  b.Handler(clNotificationNames::NTF_BTN_UPGRADE, &clSubMain::NTF_BTN_UPGRADE);
  b.Handler(clNotificationNames::NTF_BTN_PLAY, &clSubMain::NTF_BTN_PLAY);
  b.Handler(clNotificationNames::NTF_BTN_SETTINGS, &clSubMain::NTF_BTN_SETTINGS);
}

namespace {
// Keep this in step with the Handler entries above: a name needs both its entry there and its
// place here.
constexpr const char* kObserved[] = {
    clNotificationNames::NTF_SPRING_IN_SUB_MAIN, clNotificationNames::NTF_ACTIVATE_TAB_0,
    clNotificationNames::NTF_ACTIVATE_TAB_1,     clNotificationNames::NTF_ACTIVATE_TAB_2,
    clNotificationNames::NTF_ACTIVATE_TAB_3,     clNotificationNames::NTF_BTN_UPGRADE,
    clNotificationNames::NTF_BTN_PLAY,           clNotificationNames::NTF_BTN_SETTINGS,
};

// These helpers pass over an empty handle, so a scene may leave out a label, object, sprite or
// button.
void SetText(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->text = text;
}
void SetActive(const platform::Handle<platform::Object>& object, bool active) {
  if (platform::Object* o = object.Get()) o->SetActive(active);
}
void SetColor(const platform::Handle<platform::SpriteRenderer>& sprite, const glm::vec4& color) {
  if (platform::SpriteRenderer* s = sprite.Get()) s->color = color;
}
void SetInput(const platform::Handle<clMenuTouchComponent>& button, bool enabled) {
  if (clMenuTouchComponent* b = button.Get()) b->SetInputEnabled(enabled);
}

// The idle manager the screen prices and buys through; its levels are
// loaded before the first price is read.
clIdleManager* Idle() {
  clIdleManager* idle = clIdleManager::GetInstance();
  // The flag is static, so LoadData is called from here just once. It stays false while there is
  // no profile manager, and a later call tries again.
  if (idle && !clSubMain::idleManagerLoadCallDone && clGameRefs::pProfileManager) {
    idle->LoadData();
    clSubMain::idleManagerLoadCallDone = true;
  }
  return idle;
}
}  // namespace

// Read anew on each call, so callers see a purchase at once; without a profile it is 0.
int64_t clSubMain::mBalance() {
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  return profile ? profile->mGetShopTokens() : 0;
}

std::string clSubMain::TabTitle(int tab) {
  switch (tab) {
    case cTAB_STRENGTH: return "STRENGTH";
    case cTAB_SPEED: return "HARVESTING";
    case cTAB_SKIPPING: return "BUILDING";
    default: return "";
  }
}

std::string clSubMain::TabDescription(int tab) {
  switch (tab) {
    case cTAB_STRENGTH: return "Increase wood carry capacity";
    case cTAB_SPEED: return "Get more wood from each tree";
    case cTAB_SKIPPING: return "Build faster";
    default: return "";
  }
}

glm::vec4 clSubMain::mTabColor(int tab) const {
  switch (tab) {
    case cTAB_STRENGTH: return colorTabStrenght;
    case cTAB_SPEED: return colorTabSpeed;
    case cTAB_SKIPPING: return colorTabSkipping;
    default: return colorTabOffline;
  }
}

// Works out what a tab sells at the given balance. With no idle manager, or a tab outside strength
// to skipping, the offer goes back with its default values.
clSubMain::stTabOffer clSubMain::TabOffer(int tab, int64_t balance) {
  stTabOffer offer;
  const clIdleManager* idle = Idle();
  if (!idle || tab < cTAB_STRENGTH || tab > cTAB_SKIPPING) return offer;
  switch (tab) {
    case cTAB_STRENGTH:
      offer.level = idle->strengthLevel;
      offer.price = idle->GetStrengthUpgradeCost();
      break;
    case cTAB_SPEED:
      offer.level = idle->speedLevel;
      offer.price = idle->GetSpeedUpgradeCost();
      break;
    default:
      offer.level = idle->skippingLevel;
      offer.price = idle->GetSkippingUpgradeCost();
      break;
  }
  offer.maxed = offer.level >= clIdleManager::cMAX_LEVEL;
  offer.free = tab == videoUpgrade.videoUpgradeTargetTab;
  // The top level beats everything, and a free offer beats the price: with balance 50 and price 80
  // the upgrade is possible just for the video tab, and at cMAX_LEVEL for none.
  offer.possible = !offer.maxed && (balance >= offer.price || offer.free);
  return offer;
}

// Looks at the level alone and leaves the balance out; the idle manager judges the money when the
// upgrade is bought.
bool clSubMain::CanUpgradeStat(int statIndex) const {
  const clIdleManager* idle = Idle();
  if (!idle) return false;
  switch (statIndex) {
    case cTAB_STRENGTH: return idle->strengthLevel < clIdleManager::cMAX_LEVEL;
    case cTAB_SPEED: return idle->speedLevel < clIdleManager::cMAX_LEVEL;
    case cTAB_SKIPPING: return idle->skippingLevel < clIdleManager::cMAX_LEVEL;
    default: return false;
  }
}

void clSubMain::Awake() {
  // Known before the menu manager springs the screen in, which it does
  // before the screen's first frame.
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  // Without a profile manager this is false, so the full menu is shown instead of the intro
  // version.
  const bool newPlayer = profile && profile->mGetLevel() == 0;
  debugIntroMode = newPlayer;
  debugDisableIncremental = newPlayer;
}

void clSubMain::Start() {
  const int64_t balance = mBalance();
  // A negative balanceShownBefore means there is no earlier figure, so nothing counts up. If 100
  // was shown and the balance is now 130, the count is held at 100 until mStepBalance sends the
  // coins; if it is now 90, the count snaps straight to 90.
  coinsPending = balanceShownBefore >= 0 && balanceShownBefore < balance;
  balanceCount.mSnap(coinsPending ? balanceShownBefore : balance);
  UpdateTopPivotData();
  Idle();  // loads the idle levels the first time in the process
  mShowArrivalMessage();
  ActivateTab(activeTab);
  SetInput(tcBtnPlayGame, false);
  SetActive(tutorialRoot, debugIntroMode);
  if (platform::TextLabel* tip = txtTip.Get()) tip->GetObject().SetActive(false);
  mPlaceNewsfeed();
}

void clSubMain::mPlaceNewsfeed() {
  if (!allowShowNewsfeed || !clGameRefs::pNewsManager || newsfeedPanel.Empty()) return;
  // The panel hangs from the pivot if there is one, otherwise from this screen's own transform.
  platform::Transform* at = newsfeedPivot.Get();
  if (!GetScene().Instantiate(newsfeedPanel.path, at ? at : &GetTransform()))
    platform::log::Warning("the newsfeed panel could not be made");
}

// Picks at most one message. A queued nextMessage wins and is used up; otherwise the active
// location decides. The market and shelter tutorials show once, because their flag is cleared and
// written back, while the city message depends on tutorialModeActive and clears nothing.
void clSubMain::mShowArrivalMessage() {
  int message = cMESSAGE_NONE;
  if (nextMessage != cMESSAGE_NONE) {
    message = nextMessage;
    nextMessage = cMESSAGE_NONE;
  } else if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) {
    using eLoc = clWorld::eWorldLocation;
    const clWorld* world = clWorld::instance.Get();
    if (clWorld::mIsActiveLocation(eLoc::cLOCATION_MARKET)) {
      clProfileManagerDefs::stMarketData market = profile->mGetMarketData();
      if (market.marketTutorial) {
        message = cMESSAGE_TUTORIAL_MARKET;
        market.marketTutorial = false;
        // The flag was cleared in a local copy, so without this call the change would be lost and
        // the tutorial would return.
        profile->mSetMarketData(market);
      }
    } else if (clWorld::mIsActiveLocation(eLoc::cLOCATION_CITY)) {
      if (clEngineStatics::tutorialModeActive) message = cMESSAGE_TUTORIAL_CITY;
    } else if (clWorld::mIsActiveLocation(eLoc::cLOCATION_SHELTER)) {
      clProfileManagerDefs::stShelterData shelter = profile->mGetShelterData();
      if (shelter.shelterTutorial) {
        message = cMESSAGE_TUTORIAL_SHELTER;
        shelter.shelterTutorial = false;
        profile->mSetShelterData(shelter);
      } else if (world && world->previousLocation == eLoc::cLOCATION_CITY) {
        // Reached when the shelter tutorial is already done and the player came from the city; the
        // last game's outcome picks between the two messages.
        message = clLevelDirector::playerHasLostLastGame ? cMESSAGE_CAREFUL_RADIATION : cMESSAGE_MADE_SAFE_WITH_LOOT;
      }
    }
  }
  // The message number is the index into messages. The loop also switches off the others, so a
  // value matching no index hides them all.
  for (size_t i = 0; i < messages.size(); ++i)
    if (platform::Object* o = messages[i].Get()) o->SetActive(static_cast<int>(i) == message);
}

void clSubMain::Update() {
  mStepBalance(GetScene().GetTime().deltaTime);
  if (platform::TextLabel* tap = txtTapToPlay.Get()) tap->GetObject().SetActive(clEngineStatics::tutorialModeActive);
  // Latches after one success, so this code does not turn Play back on after
  // DisableInterfaceButtons has switched it off.
  if (!playButtonHasBeenEnabled && springInWasExecuted) {
    const clMenuPositionComponent* main = pMainPivot.Get();
    if ((!main || main->IsNearEnough()) && clMenuHooks::mVerifyNoInput()) {
      playButtonHasBeenEnabled = true;
      SetInput(tcBtnPlayGame, true);
    }
  }
}

void clSubMain::SpringInComponents() {
  if (imediateSpringIn) {
    // Used up on the first call, so a later spring-in goes by the camera again.
    imediateSpringIn = false;
    mSpringIn();
    return;
  }
  // The main camera posts "NTF_SPRING_IN_SUB_MAIN" when its opening fly-by
  // ends. With no fly-by under way that post has already gone (the player
  // skips the fly-by as it is placed) or never comes: waiting for it would
  // leave the screen, and Play, out for good.
  const clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get();
  if (!camera || camera->currentState != clMainCamera::eState::FLY_BY) mSpringIn();
}

// May be asked for more than once; springInWasExecuted lets the first call through and drops the
// rest. In intro mode just the main pivot comes in, while debugDisableIncremental by itself holds
// back the bottom one alone.
void clSubMain::mSpringIn() {
  if (springInWasExecuted) return;
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SpringToShowingPosition(cMAIN_PIVOT_SPRING_DELAY);
  if (!debugIntroMode) {
    if (clMenuPositionComponent* p = pTopPivot.Get()) p->SpringToShowingPosition(0);
    if (clMenuPositionComponent* p = pivotLeft.Get()) p->SpringToShowingPosition(0);
    if (!debugDisableIncremental)
      if (clMenuPositionComponent* p = pivotBottom.Get()) p->SpringToShowingPosition(0);
  }
  springInWasExecuted = true;
}

void clSubMain::SpringOutComponents() {
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SpringToHiddenPosition(0);
  if (!debugIntroMode) {
    if (clMenuPositionComponent* p = pTopPivot.Get()) p->SpringToHiddenPosition(0);
    if (clMenuPositionComponent* p = pivotLeft.Get()) p->SpringToHiddenPosition(0);
    if (!debugDisableIncremental)
      if (clMenuPositionComponent* p = pivotBottom.Get()) p->SpringToHiddenPosition(0);
  }
}

void clSubMain::RegisterObservers() {
  for (const char* name : kObserved) clNotificationCenter::AddObserver(this, name);
}

void clSubMain::UnRegisterObservers() {
  for (const char* name : kObserved) clNotificationCenter::RemoveObserver(this, name);
}

void clSubMain::UpdateTopPivotData() {
  // Money spent shows at once; money earned counts up (mStepBalance), once its coins fly.
  if (mBalance() < balanceCount.mShown()) balanceCount.mSnap(mBalance());
  const std::string balance = clAuxFunctions::mFormatValue(balanceCount.mShown());
  SetText(txtCurrency, balance);
  SetText(txtBestScore, balance);
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  const int64_t level = profile ? static_cast<int64_t>(profile->mGetLevel()) : 0;
  // The level is stored from 0 and shown from 1: a stored 4 reads Level 5, and having no profile
  // reads Level 1.
  SetText(txtCurrentLevel, "Level " + std::to_string(level + 1));
}

// Moves the shown balance towards the real one and rewrites the texts just when the number
// changes. While coins wait, the count gets its own value as target and so stands still.
void clSubMain::mStepBalance(float dt) {
  if (coinsPending) {
    const clMenuPositionComponent* top = pTopPivot.Get();
    const clMenuPositionComponent* main = pMainPivot.Get();
    // Both pivots must be near their place first, since mSendCoins reads the start and end
    // positions when it launches the coins.
    if (springInWasExecuted && (!top || top->IsNearEnough()) && (!main || main->IsNearEnough())) mSendCoins();
  }
  const int64_t balance = mBalance();
  const int64_t before = balanceCount.mShown();
  const bool spent = balance < before;  // UpdateTopPivotData snaps the count down to it
  if (!spent) balanceCount.mStep(coinsPending ? before : balance, dt);
  if (spent || balanceCount.mShown() != before) UpdateTopPivotData();
  // Kept for the next Start. While coins wait it remembers the number on screen, say 100 of 130,
  // so the coins can still fly next time; once they have gone it takes 130 even if the count is
  // still running.
  balanceShownBefore = coinsPending ? balanceCount.mShown() : balance;
}

void clSubMain::mSendCoins() {
  // Cleared before the checks below, so the count goes ahead even when a trail end is missing.
  coinsPending = false;
  const platform::Transform* from = coinTrailFrom.Get();
  const platform::Transform* to = coinTrailTarget.Get();
  if (!from || !to) return;
  float delay = 0;
  // Coins that are not available are passed over and add no delay, so the free ones start at 0,
  // one stagger, two staggers and so on.
  for (const auto& h : coinTrails)
    if (clGoToReload* coin = h.Get(); coin && coin->IsAvailable()) {
      coin->GoToTarget(from->Position(), to->Position(), cCOIN_TRAIL_TIME, delay, cCOIN_TRAIL_STAY,
                       clGoToReload::cGRADIENT_GOLD);
      delay += cCOIN_TRAIL_STAGGER;
    }
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) sound->mPlaySound(clGameDefs::cSOUND_COINS);
}

// Redraws the tab from a fresh offer, so it is also the way to refresh after a purchase or a
// change of balance. Order counts: the tab colour and price go in first, and the later branch may
// cover them with grey or FREE.
void clSubMain::ActivateTab(int idx) {
  activeTab = idx;
  SetActive(icoCostCoin, true);
  const stTabOffer offer = TabOffer(idx, mBalance());
  if (idx >= cTAB_STRENGTH && idx <= cTAB_SKIPPING) {
    const glm::vec4 color = mTabColor(idx);
    SetColor(srBaseBar, color);
    SetColor(srBaseBarBottom, color);
    SetColor(srUpgradeButton, color);
    if (platform::TextLabel* title = txtTabTitle.Get()) title->color = color;
    SetText(txtTabTitle, TabTitle(idx));
    SetText(txtTabDesc, TabDescription(idx));
    if (offer.maxed) {
      SetText(txtTabLevel, "MAX");
      SetText(txtTabUpgradeCost, "");
      SetActive(icoCostCoin, false);
    } else {
      // Level 0 reads Lv 1; the value is widened to 64 bits before 1 is added.
      SetText(txtTabLevel, "Lv " + std::to_string(static_cast<int64_t>(offer.level) + 1));
      SetText(txtTabUpgradeCost, clAuxFunctions::mFormatValue(offer.price));
    }
  }
  if (offer.possible) {
    SetInput(tcBtnUpgrade, true);
    if (offer.free) SetText(txtTabUpgradeCost, "FREE");
    SetActive(icoUpgradeMoney, !offer.free);
    SetActive(icoUpgradeVideo, offer.free);
  } else {
    SetColor(srUpgradeButton, colorGreyButton);
    SetInput(tcBtnUpgrade, false);
    SetActive(icoUpgradeMoney, true);
    SetActive(icoUpgradeVideo, false);
  }
  SetActive(icoCostLevel, false);
  // A purchase lowers the balance and so can change what the other tabs can afford, which is why
  // their marks are worked out again too.
  UpdateWarningTabs();
}

void clSubMain::UpdateWarningTabs() {
  const int64_t balance = mBalance();
  for (int i = 0; i < TAB_COUNT && i < static_cast<int>(warningTabs.size()); ++i)
    SetActive(warningTabs[static_cast<size_t>(i)], TabOffer(i, balance).possible);
}

void clSubMain::mTabPressed(int tab) {
  if (tab != cTAB_OFFLINE) ActivateTab(tab);  // there is no offline tab
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) sound->mPlaySound(cSOUND_TAP);
}

bool clSubMain::FinalizeUpgradeActiveTab(bool freeUpgrade) {
  // The idle manager decides: a paid upgrade the balance does not cover is
  // refused there, whatever state the button was left in. The video tab is
  // the only free one.
  const bool free = freeUpgrade || activeTab == videoUpgrade.videoUpgradeTargetTab;
  // Stays false without an idle manager, at the top level or on a tab that sells nothing, and is
  // what the caller gets back.
  bool granted = false;
  // Nothing is sold from the top level on, whatever the button was left at.
  if (clIdleManager* idle = Idle(); idle && CanUpgradeStat(activeTab)) {
    switch (activeTab) {
      case cTAB_SKIPPING: granted = idle->UpgradeParameterSkipping(free); break;
      case cTAB_SPEED: granted = idle->UpgradeParameterSpeed(free); break;
      case cTAB_STRENGTH: granted = idle->UpgradeParameterStrength(free); break;
      default: break;
    }
  }
  // Done on refusal too, which brings the button back in line with what the tab can really offer.
  ActivateTab(activeTab);
  UpdateTopPivotData();
  // The engine is looked up afresh: it is empty between worlds.
  if (clEngineParts* engine = clEngineParts::mCurrent())
    if (clJumper* player = engine->mPlayerAs<clJumper>(); player && engine->mDirector())
      player->UpdateStatsToIdleManager();
  return granted;
}

void clSubMain::NTF_BTN_PLAY() {
  if (platform::Object* root = tutorialRoot.Get(); root && root->ActiveSelf()) root->SetActive(false);
  allowShowNewsfeed = false;
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_FLOW_MAIN_MENU_PLAY);
}

void clSubMain::DisableInterfaceButtons() {
  SetInput(tcBtnPlayGame, false);
  for (auto& b : tcTabButtons) SetInput(b, false);
  for (auto& b : tcSettingsButtons) SetInput(b, false);
  SetInput(tcBtnUpgrade, false);
}

void clSubMain::EnableInterfaceButtons() {
  for (auto& b : tcTabButtons) SetInput(b, true);
  for (auto& b : tcSettingsButtons) SetInput(b, true);
  // The upgrade button is left to ActivateTab, which turns it on just when the tab's offer is
  // possible.
  ActivateTab(activeTab);
}

void clSubMain::NTF_BTN_SETTINGS() {
  // Done before the request so that these buttons do not answer while the options screen comes up.
  DisableInterfaceButtons();
  if (clMenuManager* menus = clMenuManager::GetInstance()) menus->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
}

// The new money may make an upgrade affordable, so the tab is worked out again. The shown balance
// does not jump: UpdateTopPivotData snaps it downwards only, and mStepBalance counts the rise.
void clSubMain::EventPlayerReceivedMoney() {
  UpdateTopPivotData();
  ActivateTab(activeTab);
}

bool clSubMain::VerifyInternetNoPopup() {
  // No network service is wired into this build: never connected.
  return false;
}

// Gives the same answer as VerifyInternetNoPopup and adds an error popup when that is false.
// Without a menu or popup manager the popup is left out and the result is still false.
bool clSubMain::VerifyInternetWithFeedbackPopup() {
  if (VerifyInternetNoPopup()) return true;
  const clMenuManager* menus = clMenuManager::GetInstance();
  if (clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr)
    popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, clLocStrings::mGet(clLocStrings::cLST_POPUP_TITLE_ERROR),
                           clLocStrings::mGet(clLocStrings::cLST_POPUP_MSG_NO_INTERNET),
                           clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
  return false;
}

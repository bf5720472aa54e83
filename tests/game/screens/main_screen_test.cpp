// The main screen over the game's own template: prices and button states
// per tab, buying through the idle manager, Play, and what a new player sees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/clNotificationCenter.h"
#include "game/economy/clIdleManager.h"
#include "game/economy/idle_test_util.h"
#include "game/flow/clGameManager.h"
#include "game/screens/clSubMain.h"
#include "game/services/clNewsfeed.h"

namespace {

// Opens the main screen for a chosen player, presses its buttons by posting their notifications,
// and checks labels, the idle manager's levels and the stored profile. Open fills the profile
// first and builds the menus after, because the screen takes its first look from those values. The
// active tab, the video offer, the queued message and the last shown balance are static in
// clSubMain and do not belong to one screen, so tests set them before Open. Loops that open the
// screen more than once remove the old menus between rounds.
class MainScreen : public idle_test::EconomyScene {
 protected:
  // The menus with the main screen in, for a player at `level` with `balance`.
  void Open(int level, int64_t balance, int strengthLevel = 0) {
    profile->mSetLevel(level);
    profile->mSetShopTokens(balance);
    // The idle data is read, changed in one field and set back, so the other levels keep what the
    // profile had.
    clProfileManagerDefs::stIdleData idle = profile->mGetIdleData();
    idle.strengthLevel = strengthLevel;
    profile->mSetIdleData(idle);
    MakeMenus();
    ASSERT_TRUE(menus->pSubMenu);
    screen = dynamic_cast<clSubMain*>(menus->pSubMenu.Get());
    ASSERT_NE(screen, nullptr);
  }
  // An empty handle counts as not shown, so a missing object fails a check for true but passes one
  // for false.
  bool Shown(const platform::Handle<platform::Object>& o) const { return o && o->ActiveSelf(); }
  static bool AtShowing(const clMenuPositionComponent& p) {
    const glm::vec3 at = p.GetTransform().LocalPosition();
    // Only x and y are compared, with a little room for a panel that is still settling.
    return std::abs(at.x - p.showingPosition.x) < 0.05f && std::abs(at.y - p.showingPosition.y) < 0.05f;
  }
  bool UpgradeEnabled() const { return screen->tcBtnUpgrade->isInputEnabled; }
  void Post(const char* name) { clNotificationCenter::PostNotification(nullptr, name); }

  clSubMain* screen = nullptr;
};

TEST_F(MainScreen, StrengthTabShowsItsPriceAndIsBuyableExactlyWhenTheBalanceCoversIt) {
  const struct {
    int64_t balance;
    bool possible;
  } cases[] = {{19999, false}, {20000, true}};
  // The two balances lie one coin either side of the 20,000 price, so an off-by-one in the
  // comparison would show.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    Open(1, c.balance);
    EXPECT_EQ(screen->txtTabTitle->text, "STRENGTH");
    EXPECT_EQ(screen->txtTabDesc->text, "Increase wood carry capacity");
    EXPECT_EQ(screen->txtTabLevel->text, "Lv 1");
    EXPECT_EQ(screen->txtTabUpgradeCost->text, "20,000");
    EXPECT_EQ(UpgradeEnabled(), c.possible);
    EXPECT_EQ(Shown(screen->warningTabs[0]), c.possible);
    EXPECT_EQ(screen->srUpgradeButton->color == screen->colorGreyButton, !c.possible);
    EXPECT_TRUE(Shown(screen->icoCostCoin));
    EXPECT_TRUE(Shown(screen->icoUpgradeMoney));
    EXPECT_FALSE(Shown(screen->icoUpgradeVideo));
    // The menus go at once, so the next round's Open builds a new screen from the new balance.
    scene.DestroyImmediate(&menus->GetObject());
  }
}

TEST_F(MainScreen, EachTabShowsItsOwnTexts) {
  Open(1, 0);
  const struct {
    const char* ntf;
    const char* title;
    const char* desc;
  } cases[] = {{"NTF_ACTIVATE_TAB_1", "HARVESTING", "Get more wood from each tree"},
               {"NTF_ACTIVATE_TAB_2", "BUILDING", "Build faster"},
               {"NTF_ACTIVATE_TAB_0", "STRENGTH", "Increase wood carry capacity"}};
  // Strength comes last although the screen starts on it: this tests the way back, and leaves it
  // active for the check that the tab 3 button changes nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ntf);
    Post(c.ntf);
    EXPECT_EQ(screen->txtTabTitle->text, c.title);
    EXPECT_EQ(screen->txtTabDesc->text, c.desc);
  }
  // There is no offline tab: its button changes nothing.
  Post("NTF_ACTIVATE_TAB_3");
  EXPECT_EQ(clSubMain::activeTab, clSubMain::cTAB_STRENGTH);
}

TEST_F(MainScreen, AMaxedParameterShowsMaxAndCannotBeBought) {
  // With a billion in hand money cannot be the reason for a refusal, so only the level cap is
  // tested.
  Open(3, 1'000'000'000, clIdleManager::cMAX_LEVEL);
  EXPECT_EQ(screen->txtTabLevel->text, "MAX");
  EXPECT_EQ(screen->txtTabUpgradeCost->text, "");
  EXPECT_FALSE(Shown(screen->icoCostCoin));
  EXPECT_FALSE(UpgradeEnabled());
  EXPECT_FALSE(Shown(screen->warningTabs[0]));
  EXPECT_FALSE(screen->CanUpgradeStat(clSubMain::cTAB_STRENGTH));
  // The purchase is also called directly, past the disabled button, and must refuse by itself.
  EXPECT_FALSE(screen->FinalizeUpgradeActiveTab(false));
  EXPECT_EQ(clIdleManager::GetInstance()->strengthLevel, clIdleManager::cMAX_LEVEL);
}

TEST_F(MainScreen, BuyingWithTheMoneyRaisesTheLevelChargesAndStores) {
  Open(1, 25000);
  Post("NTF_BTN_UPGRADE");
  // The stored level counts from 0 and the label from 1, so level 1 reads Lv 2. The charge is
  // 25,000 - 20,000 = 5,000.
  EXPECT_EQ(clIdleManager::GetInstance()->strengthLevel, 1);
  EXPECT_EQ(profile->mGetShopTokens(), 5000);
  // Stored() is checked beside the live profile, so a purchase that only changed memory would
  // fail.
  EXPECT_EQ(Stored().pIdleData.strengthLevel, 1);
  EXPECT_EQ(Stored().pShop.pTokens, 5000);
  EXPECT_EQ(screen->txtTabLevel->text, "Lv 2");
  EXPECT_EQ(screen->txtCurrency->text, "5,000");
  EXPECT_FALSE(UpgradeEnabled());  // the next level costs more than what is left
}

TEST_F(MainScreen, MoneyEarnedAwayFliesInAsCoinsAndTheBalanceCountsUpToIt) {
  const struct {
    int64_t shownBefore;  // what the counter showed when the screen last went
    bool coinsFly;
  } cases[] = {{-1, false}, {500, true}, {26500, false}, {90000, false}};
  // Coins fly only for a gain since the last screen: 500 to 26,500 is one. With -1 no balance was
  // shown before, 26,500 is no change, and 90,000 means the balance fell.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownBefore);
    clSubMain::balanceShownBefore = c.shownBefore;
    Open(1, 26500);
    ASSERT_EQ(screen->coinTrails.size(), 6u);
    for (const auto& coin : screen->coinTrails) {
      ASSERT_TRUE(coin);
      EXPECT_EQ(coin->currentState != clGoToReload::IDLE, c.coinsFly);
    }
    EXPECT_EQ(screen->txtCurrency->text, "26,500");
    EXPECT_EQ(clSubMain::balanceShownBefore, 26500) << "the next screen counts from here";
    // Destroy is followed by a frame, so the old menus are gone before the next round opens new
    // ones.
    scene.Destroy(&menus->GetObject());
    Frames(1);
  }
}

TEST_F(MainScreen, TheCoinsLeaveOnlyOnceTheScreenHasSprungInAndTheCountWaitsForThem) {
  clSubMain::balanceShownBefore = 1000;
  profile->mSetLevel(1);
  profile->mSetShopTokens(51000);
  // The menus are built by hand here instead of through Open, because the test has to look at the
  // screen only a few frames after Initialize.
  platform::Object* o = scene.Instantiate("Menus/MenuManager");
  ASSERT_NE(o, nullptr);
  menus = o->GetComponent<clMenuManager>();
  Frames(1);
  menus->Initialize();
  // Six frames are a tenth of a second, early enough that the screen is still springing in.
  Frames(6);
  screen = dynamic_cast<clSubMain*>(menus->pSubMenu.Get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->txtCurrency->text, "1,000") << "the old balance while the coins wait";
  EXPECT_EQ(screen->coinTrails.at(0)->currentState, clGoToReload::IDLE);
  bool sawBetween = false;
  // The label is read after every frame for two seconds; a balance that jumped would never show a
  // text between the two amounts.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const std::string& shown = screen->txtCurrency->text;
    sawBetween = sawBetween || (shown != "1,000" && shown != "51,000");
  }
  EXPECT_TRUE(sawBetween) << "the balance counts, it does not jump";
  EXPECT_EQ(screen->txtCurrency->text, "51,000");
  EXPECT_NE(screen->coinTrails.at(0)->currentState, clGoToReload::IDLE);
}

TEST_F(MainScreen, AnUpgradeWithoutTheMoneyIsRefusedEvenWhenTheButtonWasLeftEnabled) {
  Open(1, 19999);
  screen->tcBtnUpgrade->SetInputEnabled(true);  // a stale button state
  Post("NTF_BTN_UPGRADE");
  // The balance is checked again at the purchase, so nothing is bought or charged, and the refusal
  // also puts the stale button back to disabled.
  EXPECT_EQ(clIdleManager::GetInstance()->strengthLevel, 0);
  EXPECT_EQ(profile->mGetShopTokens(), 19999);
  EXPECT_EQ(Stored().pIdleData.strengthLevel, 0);
  EXPECT_FALSE(UpgradeEnabled());
}

TEST_F(MainScreen, TheVideoTargetTabIsFreeAndDoesNotCharge) {
  // The offer must be set before the screen opens. A balance of 100 is well below the 20,000 first
  // strength price, and it must still be 100 after the free upgrade.
  clSubMain::videoUpgrade.videoUpgradeTargetTab = clSubMain::cTAB_SPEED;
  Open(1, 100);
  Post("NTF_ACTIVATE_TAB_1");
  EXPECT_EQ(screen->txtTabUpgradeCost->text, "FREE");
  EXPECT_TRUE(UpgradeEnabled());
  EXPECT_TRUE(Shown(screen->icoUpgradeVideo));
  EXPECT_FALSE(Shown(screen->icoUpgradeMoney));
  EXPECT_TRUE(Shown(screen->warningTabs[1]));
  Post("NTF_BTN_UPGRADE");
  EXPECT_EQ(clIdleManager::GetInstance()->speedLevel, 1);
  EXPECT_EQ(profile->mGetShopTokens(), 100);
}

TEST_F(MainScreen, PlayTellsTheGameManagerAndOnlyAfterTheScreenHasSettled) {
  clGameManager* gm = scene.CreateObject("GameManager").AddComponent<clGameManager>();
  // With the manager disabled, the state read below is the one the Play button set and not the
  // result of its own later updates.
  gm->SetEnabled(false);
  clGameRefs::pGameManager = platform::Handle<clGameManager>(gm);
  Open(0, 0);
  ASSERT_TRUE(screen->tcBtnPlayGame->isInputEnabled);
  EXPECT_TRUE(Shown(screen->tutorialRoot));
  // A real tap at the button's place on screen, so hit testing and input are covered as well as
  // the handler.
  Tap(OnScreen(screen->tcBtnPlayGame->GetObject()));
  EXPECT_EQ(gm->pMainMenu, clGameManager::enMenuCtrl::FadeOut);
  EXPECT_FALSE(Shown(screen->tutorialRoot));
  EXPECT_FALSE(clSubMain::allowShowNewsfeed);
}

TEST_F(MainScreen, TheUpgradePanelIsShownOnlyAfterTheFirstLevel) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    Open(level, 0);
    // Level 0 means no level has been finished yet. The label counts from 1, so this player reads
    // Level 1.
    const bool newPlayer = level == 0;
    EXPECT_EQ(screen->debugIntroMode, newPlayer);
    EXPECT_EQ(AtShowing(*screen->pivotBottom), !newPlayer);
    EXPECT_EQ(AtShowing(*screen->pTopPivot), !newPlayer);
    EXPECT_TRUE(AtShowing(*screen->pMainPivot));
    EXPECT_EQ(Shown(screen->tutorialRoot), newPlayer);
    EXPECT_EQ(screen->txtCurrentLevel->text, "Level " + std::to_string(level + 1));
    scene.DestroyImmediate(&menus->GetObject());
  }
}

TEST_F(MainScreen, AQueuedMessageShowsOnceOnArrival) {
  // Queued before the screen exists; the screen takes the message on arrival and sets it back to
  // none, so the next one shows nothing.
  clSubMain::SetNextMessage(clSubMain::cMESSAGE_CAREFUL_OTHERS);
  Open(1, 0);
  // The message number is the index into the list, and all the other messages must stay hidden.
  for (size_t i = 0; i < screen->messages.size(); ++i)
    EXPECT_EQ(Shown(screen->messages[i]), static_cast<int>(i) == clSubMain::cMESSAGE_CAREFUL_OTHERS) << i;
  EXPECT_EQ(clSubMain::nextMessage, clSubMain::cMESSAGE_NONE);
}

TEST_F(MainScreen, WithoutANewsfeedAddressNothingOfTheNewsfeedIsMade) {
  ASSERT_FALSE(clGameRefs::pNewsManager);
  Open(1, 0);
  // A second of frames gives a newsfeed made late the time to appear.
  Seconds(1.0f);
  EXPECT_EQ(scene.FindObjectOfType<clNewsfeed>(), nullptr);
}

}  // namespace

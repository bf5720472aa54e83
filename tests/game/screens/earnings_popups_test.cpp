// The earnings popups from the game's templates: the end-of-run popup's
// title and amount and its collect button that waits for the finger to
// lift, and the offline-earnings popup's texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "game/core/clAuxFunctions.h"
#include "game/core/clNotificationCenter.h"
#include "game/economy/idle_test_util.h"
#include "game/input/clInputTranslator.h"
#include "game/menus/clPopupManager.h"
#include "game/screens/clPopupEndRun.h"
#include "game/screens/clPopupOfflineEarnings.h"

namespace {

using platform::input::TouchAction;

// SetUp makes the menus and nothing else, so a test that needs a player or the idle manager calls
// MakeWorld or Idle itself before it opens a popup.
class EarningsPopups : public idle_test::EconomyScene {
 protected:
  void SetUp() override { MakeMenus(); }
  // A non-empty list from Problems fails the test even when its own checks passed, and the list is
  // printed with the failure.
  void TearDown() override { EXPECT_TRUE(Problems().empty()) << testing::PrintToString(Problems()); }

  // Requests a popup, then looks it up by the id it was given. The dynamic_cast yields null both
  // when no popup has that id and when the popup is of another type, so callers assert on the
  // pointer before using it.
  template <class T>
  T* Open(int type, const std::string& result = "") {
    const int id = popups->RequestPopupYesNo(type, "", "", "", "", result, false);
    return dynamic_cast<T*>(popups->GetPopupInstanceByID(id));
  }
};

// Each row builds a world, opens the popup over it and removes both, so the rows do not depend on
// one another.
TEST_F(EarningsPopups, TheEndOfRunPopupShowsTheRunsEarningsInDollars) {
  const struct {
    bool won;
    int level;
    int earnings;
    const char* shown;
    const char* title;
  } cases[] = {
      {true, 0, 26500, "$26,500", "LEVEL COMPLETE"},
      {true, 40, 35500, "$35,500", "LEVEL COMPLETE"},
      {false, 0, 0, "$0", "GAME OVER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    MakeWorld(c.won, c.level);
    // Checks the input before the output: if the run's earnings are wrong, the row stops here and
    // does not go on to blame the popup's text.
    ASSERT_EQ(player->buildEarnings, c.earnings);
    auto* popup = Open<clPopupEndRun>(clPopupManager::POPUP_ID_END_RUN);
    ASSERT_NE(popup, nullptr);
    // The flag is static, so it belongs to the class and not to this popup. The request leaves it
    // false, the first frame sets it, and the dismissal below clears it at once, without waiting
    // for a frame.
    EXPECT_FALSE(clPopupEndRun::isActive);  // not started yet
    Frames(1);
    EXPECT_TRUE(clPopupEndRun::isActive);
    // With earnings of 0 the first and the final text are both "$0", so there is no intermediate
    // value to catch and the row skips this check.
    if (c.earnings > 0) {
      EXPECT_NE(popup->txtTotalAmount->text, c.shown) << "the earnings count up";
    }
    Frames(60);
    EXPECT_EQ(popup->txtTotalAmount->text, c.shown);
    ASSERT_TRUE(popup->txtTitle);
    EXPECT_EQ(popup->txtTitle->text, c.title);
    ASSERT_TRUE(popups->RequestDismissPopUp(popup->popupID));
    EXPECT_FALSE(clPopupEndRun::isActive);
    Frames(1);
    // Removes this row's engine object before the next row calls MakeWorld again.
    scene.DestroyImmediate(&engine->GetObject());
  }
  // Seven digits need two separators; the rows above reach five digits and need one.
  EXPECT_EQ(clPopupEndRun::FormatAmount(1234567), "$1,234,567");
}

TEST_F(EarningsPopups, TheCollectButtonWaitsUntilTheLastFingerIsLifted) {
  MakeWorld(true, 0);
  clIdleManager* idle = Idle();
  // The last tap of the run is still down when the popup opens.
  input.InjectTouch(0, TouchAction::Press, {40, 40});
  // Lets the press register as a held touch before the run ends.
  Frames(1);
  idle->EventEndRun(0, 0);
  // The idle manager opened this popup itself, so the test has no id to look it up by and takes
  // the newest entry of the list.
  auto* popup = dynamic_cast<clPopupEndRun*>(popups->popupList.back().Get());
  ASSERT_NE(popup, nullptr);
  // Half a second passes with the finger still down, which shows that waiting alone does not bring
  // the button up.
  Seconds(0.5f);
  EXPECT_FALSE(popup->buttonA->GetObject().ActiveSelf());
  EXPECT_FALSE(popup->buttonB->GetObject().ActiveSelf());
  EXPECT_FALSE(popup->hasActivatedButtons);

  input.InjectTouch(0, TouchAction::Release);
  Frames(1);  // the lifting frame still shows the finger
  EXPECT_FALSE(popup->buttonA->GetObject().ActiveSelf());
  // This is the first frame without a touch, and the popup activates its button on it.
  Frames(1);
  EXPECT_TRUE(popup->buttonA->GetObject().ActiveSelf());
  EXPECT_TRUE(popup->buttonA->isInputEnabled);
  EXPECT_TRUE(popup->hasActivatedButtons);
  EXPECT_FALSE(popup->buttonB->GetObject().ActiveSelf());  // collect is the only answer
  EXPECT_EQ(popup->currentState, clPopupEndRun::STATE_IDLE);
  // Showing the earnings pays nothing. The balance goes from 0 to 26500 on the tap below, the
  // amount a won run at level 0 earns.
  EXPECT_EQ(profile->mGetShopTokens(), 0);

  // Taps the button where it appears on screen, so the whole path is covered: touch, button,
  // notification, then the idle manager paying out and the popup closing.
  Tap(OnScreen(popup->buttonA->GetObject()));
  EXPECT_EQ(profile->mGetShopTokens(), 26500);
  EXPECT_TRUE(idle->triggerGameOver);
  EXPECT_TRUE(popups->popupList.empty());
  EXPECT_FALSE(clPopupEndRun::isActive);
}

TEST_F(EarningsPopups, OnADesktopAHeldMouseButtonKeepsCollectHiddenToo) {
  if (clAuxFunctions::mIsMobile()) GTEST_SKIP() << "desktop only";
  scene.CreateObject("InputTranslator").AddComponent<clInputTranslator>();
  MakeWorld(true, 0);
  // Keeps the held button from arriving as a touch, so the popup has to notice the mouse button
  // itself.
  input.SetMouseActsAsTouch(false);
  input.InjectMouseButton(platform::input::MouseButton::Left, true, {40, 40});
  Frames(1);
  auto* popup = Open<clPopupEndRun>(clPopupManager::POPUP_ID_END_RUN);
  ASSERT_NE(popup, nullptr);
  Seconds(0.3f);
  EXPECT_FALSE(popup->buttonA->GetObject().ActiveSelf());
  input.InjectMouseButton(platform::input::MouseButton::Left, false, {40, 40});
  // One frame is enough here, while a lifted finger needs two because its release frame still
  // reports the touch.
  Frames(1);
  EXPECT_TRUE(popup->buttonA->GetObject().ActiveSelf());
  ASSERT_TRUE(popups->RequestDismissPopUp(popup->popupID));
}

TEST_F(EarningsPopups, ButtonsCarryTheManagersNotificationsAndThePopupId) {
  auto* endRun = Open<clPopupEndRun>(clPopupManager::POPUP_ID_END_RUN, "NTF_BTN_COLLECT_RUN");
  ASSERT_NE(endRun, nullptr);
  // Opened while the first popup is still up. Both use the same two notification names, so the
  // hash, which is the popup's id as text, is what tells their buttons apart.
  auto* offline = Open<clPopupOfflineEarnings>(clPopupManager::POPUP_ID_OFFLINE_EARNINGS);
  ASSERT_NE(offline, nullptr);
  for (const auto& [a, b, id] : {std::tuple{endRun->buttonA.Get(), endRun->buttonB.Get(), endRun->popupID},
                                 std::tuple{offline->buttonA.Get(), offline->buttonB.Get(), offline->popupID}}) {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->touchUpNotification, clPopupManager::NTF_BTN_A);
    EXPECT_EQ(b->touchUpNotification, clPopupManager::NTF_BTN_B);
    EXPECT_EQ(a->touchNotificationHash, std::to_string(id));
    EXPECT_EQ(b->touchNotificationHash, std::to_string(id));
  }
  // The end-of-run popup keeps its template's button label.
  EXPECT_EQ(endRun->buttonAText->text, "COLLECT");
}

TEST_F(EarningsPopups, TheOfflinePopupShowsTheWholeSixtyFourBitAmount) {
  // 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so narrowing the
  // amount anywhere on its way to the text would show a different number.
  const struct {
    int64_t amount;
    const char* shown;
  } cases[] = {{0, "0"}, {479520, "479,520"}, {5'000'000'000, "5,000,000,000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // The amount is static and has to be set before the popup opens. It outlives the popup, which
    // is why it is put back to 0 after the loop.
    clPopupOfflineEarnings::offlineEarningsBaseAmount = c.amount;
    auto* popup = Open<clPopupOfflineEarnings>(clPopupManager::POPUP_ID_OFFLINE_EARNINGS);
    ASSERT_NE(popup, nullptr);
    Frames(1);
    EXPECT_EQ(popup->txtYouEarned->text, "You earned");
    EXPECT_EQ(popup->txtWhileOffline->text, "While offline");
    if (c.amount > 0) {
      EXPECT_NE(popup->txtAmount->text, c.shown) << "the amount counts up";
    }
    Frames(60);
    EXPECT_EQ(popup->txtAmount->text, c.shown);
    EXPECT_EQ(popup->buttonAText->text, "Collect");
    EXPECT_EQ(popup->buttonBText->text, "Collect");
    EXPECT_FALSE(popup->didShowPromo);
    ASSERT_TRUE(popups->RequestDismissPopUp(popup->popupID));
    Frames(1);
  }
  clPopupOfflineEarnings::offlineEarningsBaseAmount = 0;
}

TEST_F(EarningsPopups, TheOfflinePopupReportsItsCrossPromo) {
  auto* popup = Open<clPopupOfflineEarnings>(clPopupManager::POPUP_ID_OFFLINE_EARNINGS);
  ASSERT_NE(popup, nullptr);
  Frames(1);
  log.Clear();
  // Set by hand to stand for a promo on display. The failure callback clears it, so the dismissal
  // that follows has nothing to hide and logs no hide line.
  popup->didShowPromo = true;
  popup->OnCrossPromoFail();
  EXPECT_FALSE(popup->didShowPromo);
  EXPECT_TRUE(log.Contains("Popup offline earnings...Cross promo failed to show"));
  ASSERT_TRUE(popups->RequestDismissPopUp(popup->popupID));
  EXPECT_FALSE(log.Contains("Popup offline earnings...Hide cross promo"));

  popup = Open<clPopupOfflineEarnings>(clPopupManager::POPUP_ID_OFFLINE_EARNINGS);
  ASSERT_NE(popup, nullptr);
  Frames(1);
  // This time the flag is still set at the dismissal. The log was not cleared in between, but the
  // check above found no hide line, so one found now comes from this popup.
  popup->didShowPromo = true;
  ASSERT_TRUE(popups->RequestDismissPopUp(popup->popupID));
  EXPECT_TRUE(log.Contains("Popup offline earnings...Hide cross promo"));
}

TEST_F(EarningsPopups, AnOfflineCollectPaysNothing) {
  // Offline earnings are not offered: its answer reaches an observer that
  // ignores it.
  Idle();
  clPopupOfflineEarnings::offlineEarningsBaseAmount = 10000;
  auto* popup = Open<clPopupOfflineEarnings>(clPopupManager::POPUP_ID_OFFLINE_EARNINGS, "NTF_BTN_COLLECT_OFFLINE");
  ASSERT_NE(popup, nullptr);
  Seconds(0.5f);
  Tap(OnScreen(popup->buttonA->GetObject()));
  // The tap did reach the button, since the popup closed; the balance stays at 0 although 10000
  // was on offer.
  EXPECT_TRUE(popups->popupList.empty());
  EXPECT_EQ(profile->mGetShopTokens(), 0);
  clPopupOfflineEarnings::offlineEarningsBaseAmount = 0;
}

}  // namespace

// Menus without a pointer: keys and a pad move the focus over the buttons
// of the screen in front, press the focused one, and go back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/desktop_controls.h"
#include "game/economy/idle_test_util.h"
#include "game/menus/clMenuFocus.h"
#include "game/menus/clMenuTouchComponent.h"
#include "platform/render/line_renderer.h"

namespace {

using platform::input::Key;
using platform::input::PadButton;

// Fixture for driving the menus through injected keys and pad buttons. DesktopControls runs as a
// scene system on the inherited input, so a press takes effect only as frames run; the tests then
// read the result from clMenuFocus's static state and from the menu and popup managers.
class MenuKeys : public idle_test::EconomyScene {
 protected:
  void SetUp() override {
    controls = std::make_unique<app::DesktopControls>(input);
    scene.AddSystem(controls.get());
    profile->mSetLevel(3);  // past the first level: the whole main screen
    MakeMenus();
  }
  // The scene holds a bare pointer to controls, and this class's members are destroyed before the
  // inherited scene, so the system has to come off here.
  void TearDown() override { scene.RemoveSystem(controls.get()); }

  // Taps a key: held for two frames, then released for two. Shift goes down before the key and up
  // after it, so it covers the whole press. Inside this class a plain Key(...) calls this method,
  // while Key::Tab still names the enum, since lookup before :: ignores functions.
  void Key(Key k, bool shift = false) {
    if (shift) input.InjectKey(Key::LeftShift, true);
    input.InjectKey(k, true);
    Frames(2);
    input.InjectKey(k, false);
    if (shift) input.InjectKey(Key::LeftShift, false);
    Frames(2);
  }
  void Pad(PadButton b) {
    input.InjectPadButton(0, b, true);
    Frames(2);
    input.InjectPadButton(0, b, false);
    Frames(2);
  }
  // An empty string stands for no focused button.
  std::string Focused() const {
    const clMenuTouchComponent* b = clMenuFocus::mFocused();
    return b ? b->touchUpNotification : "";
  }
  // Tab until the focus is on the button that posts `notification`.
  bool TabTo(const std::string& notification) {
    // The focus is checked before each press, so nothing is pressed when it is already there, and
    // the limit of 20 turns an unreachable button into false instead of an endless loop.
    for (int i = 0; i < 20 && Focused() != notification; ++i) Key(Key::Tab);
    return Focused() == notification;
  }
  const platform::LineRenderer* Ring() const {
    const clMenuFocus* f = clMenuFocus::instance.Get();
    return f ? f->mRing() : nullptr;
  }

  std::unique_ptr<app::DesktopControls> controls;
};

TEST_F(MenuKeys, TheFirstKeyShowsTheRingOnPlayAndTabVisitsEveryButtonOnce) {
  EXPECT_EQ(Focused(), "NTF_BTN_PLAY") << "the main screen's largest button";
  ASSERT_NE(Ring(), nullptr);
  EXPECT_FALSE(Ring()->Enabled()) << "no ring before a key is used";
  Key(Key::Tab);
  EXPECT_EQ(Focused(), "NTF_BTN_PLAY") << "the first key only shows where the focus is";
  EXPECT_TRUE(clMenuFocus::mRingShown());
  EXPECT_TRUE(Ring()->Enabled());

  // The set records the focus before each Tab. With three targets it takes in Play and the two
  // others, and the third Tab lands on Play again; a button visited twice would leave the set
  // smaller than count.
  const size_t count = clMenuFocus::mTargets().size();
  ASSERT_GE(count, 3u) << "Play, the upgrade tabs and the settings";
  std::set<const clMenuTouchComponent*> seen;
  for (size_t i = 0; i < count; ++i) {
    seen.insert(clMenuFocus::mFocused());
    Key(Key::Tab);
  }
  EXPECT_EQ(seen.size(), count);
  EXPECT_EQ(Focused(), "NTF_BTN_PLAY") << "Tab wraps round";
  Key(Key::Tab);
  Key(Key::Tab, /*shift=*/true);
  EXPECT_EQ(Focused(), "NTF_BTN_PLAY") << "Shift+Tab goes back";

  // The ring goes round the focused button, where it shows.
  const clMenuTouchComponent* play = clMenuFocus::mFocused();
  const glm::vec2 centre(menus->pMenuCameraObject->WorldToScreenPoint(play->GetTransform().Position()));
  // The box starts inside out, so the first point sets both corners. A ring without points would
  // leave it that way and fail the checks below.
  glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const glm::vec3& p : Ring()->WorldPoints()) {
    const glm::vec2 s(menus->pMenuCameraObject->WorldToScreenPoint(p));
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  EXPECT_LT(lo.x, centre.x - 40);
  EXPECT_GT(hi.x, centre.x + 40);
  EXPECT_LT(lo.y, centre.y - 20);
  EXPECT_GT(hi.y, centre.y + 20);

  // Pointing puts the ring away; the focus stays.
  Tap({5, 5});
  EXPECT_FALSE(clMenuFocus::mRingShown());
  Frames(1);
  EXPECT_FALSE(Ring()->Enabled());
}

TEST_F(MenuKeys, EnterOnTheSettingsReachesOptionsAndEscapeOrItsBackButtonReturn) {
  // This press only brings up the ring; the presses in TabTo then move the focus.
  Key(Key::Tab);
  ASSERT_TRUE(TabTo("NTF_BTN_SETTINGS"));
  Key(Key::Return);
  Seconds(1.5f);
  ASSERT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_OPTIONS);
  EXPECT_FALSE(Focused().empty()) << "the new screen has a focus";

  Key(Key::Escape);
  Seconds(1.5f);
  ASSERT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
  EXPECT_EQ(Focused(), "NTF_BTN_PLAY") << "a new screen starts on its own default";

  // Again, now with the arrows and the options screen's own back button.
  Key(Key::Tab);
  ASSERT_TRUE(TabTo("NTF_BTN_SETTINGS"));
  Key(Key::Space);  // with the ring showing, Space presses too
  Seconds(1.5f);
  ASSERT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_OPTIONS);
  Key(Key::Down);
  // The search starts from wherever Down left the focus, which is not checked itself.
  for (int i = 0; i < 20 && Focused() != "NTF_BACK_BTN_PRESSED"; ++i) Key(Key::Tab);
  ASSERT_EQ(Focused(), "NTF_BACK_BTN_PRESSED");
  Key(Key::Return);
  Seconds(1.5f);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
}

TEST_F(MenuKeys, ThePadsDpadSouthAndEastDoWhatArrowsEnterAndEscapeDo) {
  // As with Tab, the first press only shows the ring on Play, and the second one moves.
  Pad(PadButton::DpadUp);
  ASSERT_EQ(Focused(), "NTF_BTN_PLAY");
  Pad(PadButton::DpadUp);
  EXPECT_NE(Focused(), "NTF_BTN_PLAY") << "something stands above Play";
  // Keyboard Tab carries on from where the pad left the focus, as both move the same one.
  ASSERT_TRUE(TabTo("NTF_BTN_SETTINGS"));
  Pad(PadButton::South);
  Seconds(1.5f);
  ASSERT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_OPTIONS);
  Pad(PadButton::East);
  Seconds(1.5f);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
}

TEST_F(MenuKeys, OverAPopupTheFocusIsOnItsButtonsAndEscapeAnswersOnlyASingleButton) {
  const int ok = popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "Note", "Saved.", "OK", "NTF_TEST_OK", true);
  ASSERT_GE(ok, 0);
  Seconds(1.0f);
  Key(Key::Tab);
  EXPECT_EQ(clMenuFocus::mTargets().size(), 1u) << "only the popup's button, not the screen behind";
  EXPECT_EQ(Focused(), clPopupManager::NTF_BTN_A);
  Key(Key::Escape);
  Seconds(0.5f);
  // A null lookup by the id from the request means that the popup is gone.
  EXPECT_EQ(popups->GetPopupInstanceByID(ok), nullptr) << "Escape pressed the only button";
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);

  const int question = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, "Reset?", "Sure?", "Yes", "No",
                                                 "NTF_TEST_YES_NO", true);
  ASSERT_GE(question, 0);
  Seconds(1.0f);
  Key(Key::Escape);
  Seconds(0.5f);
  EXPECT_NE(popups->GetPopupInstanceByID(question), nullptr) << "a question waits for its answer";
  Key(Key::Right);
  Key(Key::Right);
  const std::string answer = Focused();
  // Either button will do: what counts is that the arrows keep the focus within the popup.
  EXPECT_TRUE(answer == clPopupManager::NTF_BTN_A || answer == clPopupManager::NTF_BTN_B) << answer;
  Key(Key::Return);
  Seconds(0.5f);
  EXPECT_EQ(popups->GetPopupInstanceByID(question), nullptr) << "Enter answered it";
}

}  // namespace

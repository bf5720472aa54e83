// The game's own menu templates: the menu manager prefab, a screen for
// every sub-menu index, the stock popups, and the touch path through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/menus/clGenericPopups.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/menus/clSubMenu.h"
#include "game/menus/clThemeManager.h"
#include "menus_test_util.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"

namespace {

using platform::input::TouchAction;

// Loads the game's Menus/MenuManager template, opens its screens and popups, and works their
// buttons through injected touches. SetUp() leaves the main screen settled with this observer
// subscribed. A tap goes from a control's world position through the menu camera to a screen
// point, and the notifications that follow end up in got. TearDown() scans the log, so a test also
// fails on an error or warning logged while its own checks passed; the extra second at the end of
// several tests lets late effects reach that scan.
class MenusTemplateObserver : public platform::Component {
 public:
  std::vector<std::string> got;
  void NTF_BTN_PLAY() { got.push_back("play"); }
  // A missing result is recorded as -1, so it cannot pass for button A, whose answer is 0.
  void NTF_TEST_ANSWER(const clNotification& n) {
    const int* r = n.mGet<int>(clPopupManager::HASH_RESULT);
    got.push_back("answer " + std::to_string(r ? *r : -1));
  }
};

PLATFORM_COMPONENT(MenusTemplateObserver) {
  b.Handler("NTF_BTN_PLAY", &MenusTemplateObserver::NTF_BTN_PLAY);
  b.Handler("NTF_TEST_ANSWER", &MenusTemplateObserver::NTF_TEST_ANSWER);
}

bool IsProblem(const std::string& line) { return line.starts_with("ERROR") || line.starts_with("WARNING"); }

class MenusTemplates : public menus_test::MenuScene {
 protected:
  void SetUp() override {
    platform::Object* o = scene.Instantiate("Menus/MenuManager");
    ASSERT_NE(o, nullptr);
    manager = o->GetComponent<clMenuManager>();
    ASSERT_NE(manager, nullptr);
    popups = manager->pPopupManager.Get();
    ASSERT_NE(popups, nullptr);
    observer = scene.CreateObject("Observer").AddComponent<MenusTemplateObserver>();
    clNotificationCenter::AddObserver(observer, "NTF_BTN_PLAY");
    clNotificationCenter::AddObserver(observer, "NTF_TEST_ANSWER");
    Frames(1);
    manager->Initialize();
    Seconds(1.5f);  // the main screen is in and its panels have settled
  }
  void TearDown() override {
    for (const std::string& line : log.Lines())
      if (IsProblem(line)) ADD_FAILURE() << "logged: " << line;
  }

  // Where a world point shows on the screen.
  glm::vec2 OnScreen(const platform::Object& o) const {
    // The point is taken from the control's current transform, so tests need no fixed coordinates
    // for buttons. The cast drops the depth.
    return glm::vec2(manager->pMenuCameraObject->WorldToScreenPoint(o.GetTransform().Position()));
  }
  void Tap(glm::vec2 at) {
    // Press and release are kept two frames apart, and two more follow the release, so the answer
    // has arrived when Tap() returns.
    input.InjectTouch(0, TouchAction::Press, at);
    Frames(2);
    input.InjectTouch(0, TouchAction::Release, at);
    Frames(2);
  }
  platform::Object* Find(const std::string& path) const { return manager->GetObject().FindChild(path); }

  clMenuManager* manager = nullptr;
  clPopupManager* popups = nullptr;
  MenusTemplateObserver* observer = nullptr;
};

TEST_F(MenusTemplates, TheMenuManagerPrefabHasItsPartsAndShowsTheMainScreen) {
  EXPECT_EQ(manager->GetObject().Name(), "MenuManager");
  EXPECT_EQ(scene.Find("MenuManager"), &manager->GetObject());
  platform::Camera* camera = manager->pMenuCameraObject.Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_EQ(camera->GetObject().Name(), "MenuCamera");
  // Clearing depth alone keeps the picture the game camera has left, so the menus draw over it.
  // The layer checks below add that this camera draws the menus' layer but not layer 0.
  EXPECT_EQ(camera->clearFlags, platform::CameraClear::DepthOnly);
  EXPECT_TRUE(camera->DrawsLayer(platform::LayerFromName("MenuCamera")));
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_EQ(&popups->GetObject(), &manager->GetObject());
  EXPECT_EQ(manager->pSubMenus.size(), 8u);  // the last, the debug console
  EXPECT_EQ(popups->pPopupDefinitions.size(), 21u);
  EXPECT_NE(clThemeManager::GetInstance(), nullptr);

  EXPECT_EQ(manager->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
  ASSERT_TRUE(manager->pSubMenu);
  EXPECT_EQ(manager->pSubMenu->GetObject().Name(), "SubMain");
}

TEST_F(MenusTemplates, EverySubMenuIndexOpensAScreen) {
  // SetUp() leaves index 0 on show, and a request for the shown screen does nothing, so 0 comes
  // last, when it is a real change.
  for (int idx : {1, 2, 3, 4, 5, 6, 0}) {
    SCOPED_TRACE(idx);
    manager->RequestMenuIndex(idx);
    // Enough for the three frames of a swap, but less than the half second an old screen stays, so
    // outgoing screens overlap here. The second after the loop lets the last ones go.
    Seconds(0.2f);
    EXPECT_EQ(manager->activeSubMenuIndex, idx);
    ASSERT_TRUE(manager->pSubMenu);
    EXPECT_EQ(manager->pSubMenu->GetObject().Name(), manager->pSubMenus[static_cast<size_t>(idx)]);
    EXPECT_EQ(manager->pSubMenu->GetObject().Layer(), platform::LayerFromName("MenuCamera"));
  }
  Seconds(1);
}

TEST_F(MenusTemplates, TheMainScreensPlayButtonPostsPlay) {
  platform::Object* play = Find("SubMain/Bottom/BtnPlay");
  ASSERT_NE(play, nullptr);
  Tap(OnScreen(*play));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"play"}));
}

TEST_F(MenusTemplates, EachStockPopupKindCarriesItsClass) {
  const struct {
    int type;
    // The casts also give false for a null pointer, so a popup that was not found fails the check
    // as well.
    bool (*isRightClass)(clPopup*);
  } cases[] = {
      {clPopupManager::POPUP_ID_OK_A, [](clPopup* p) { return dynamic_cast<clPopupOk*>(p) != nullptr; }},
      {clPopupManager::POPUP_ID_YES_NO_A, [](clPopup* p) { return dynamic_cast<clPopupYesNo*>(p) != nullptr; }},
      {clPopupManager::POPUP_ID_YES_NO_CANCEL_A,
       [](clPopup* p) { return dynamic_cast<clPopupYesNoCancel*>(p) != nullptr; }},
      {clPopupManager::POPUP_ID_NO_BUTTONS, [](clPopup* p) { return dynamic_cast<clPopupNoButtons*>(p) != nullptr; }},
      {clPopupManager::POPUP_ID_JUST_SPINNER,
       [](clPopup* p) { return dynamic_cast<clPopupNoButtons*>(p) != nullptr; }},
      {clPopupManager::POPUP_ID_YES_NO_ICON,
       [](clPopup* p) { return dynamic_cast<clPopupYesNoIcon*>(p) != nullptr; }},
      {clPopupManager::POPUP_ID_ACTION_YES_NO,
       [](clPopup* p) { return dynamic_cast<clPopupActionYesNo*>(p) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The request with three button texts serves for each kind, including those that show fewer
    // buttons or none.
    const int id = popups->RequestPopupYesNoCancel(c.type, "CAPTION", "message", "A", "B", "C", "");
    ASSERT_GT(id, 0);
    clPopup* p = popups->GetPopupInstanceByID(id);
    EXPECT_TRUE(c.isRightClass(p));
    Seconds(0.5f);  // its first frames: parts checked, spinner running
    ASSERT_TRUE(popups->RequestDismissPopUp(id));
    Frames(1);
  }
  Seconds(1);  // shadows gone
}

TEST_F(MenusTemplates, AnOkPopupIsAnsweredByTouchAndItsShadowSwallowsTouchesBehindIt) {
  const int id = popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "error", "no internet?", "OK",
                                        "NTF_TEST_ANSWER", true);
  // Ids start at 1 for a popup manager that has just been reset and has opened nothing yet.
  ASSERT_EQ(id, 1);
  auto* ok = dynamic_cast<clPopupOk*>(popups->GetPopupInstanceByID(id));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->caption->text, "error");
  EXPECT_EQ(ok->message->text, "no internet?");
  EXPECT_EQ(ok->buttonAText->text, "OK");
  EXPECT_EQ(ok->buttonA->touchNotificationHash, "1");
  Seconds(0.5f);

  // The play button lies outside the popup's panel but under its shadow.
  platform::Object* play = Find("SubMain/Bottom/BtnPlay");
  ASSERT_NE(play, nullptr);
  // This tap is made twice: with the popup up it must reach nobody, and once popup and shadow are
  // gone it posts play. The second one proves that the point was right and that the first was
  // really held back.
  Tap(OnScreen(*play));
  EXPECT_TRUE(observer->got.empty());

  Tap(OnScreen(ok->buttonA->GetObject()));
  // Button A answers 0, and the popup is gone from its manager within the tap's own frames.
  EXPECT_EQ(observer->got, (std::vector<std::string>{"answer 0"}));
  EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
  Seconds(1);
  Tap(OnScreen(*play));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"answer 0", "play"}));
}

TEST_F(MenusTemplates, ATravelPromptIgnoresTheFingerThatOpenedIt) {
  input.InjectTouch(0, TouchAction::Press, {40, 40});  // still down from whatever opened the prompt
  Frames(1);
  const int id = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_ACTION_YES_NO, "EXIT", "GO TO SHELTER?", "", "",
                                           "NTF_TEST_ANSWER", true);
  auto* prompt = dynamic_cast<clPopupActionYesNo*>(popups->GetPopupInstanceByID(id));
  ASSERT_NE(prompt, nullptr);
  Seconds(0.5f);
  // Half a second on, both buttons are still off: they wait for the release, not for a time.
  // Otherwise the finger that opened the prompt could answer it.
  EXPECT_FALSE(prompt->buttonA->isInputEnabled);
  EXPECT_FALSE(prompt->buttonB->isInputEnabled);
  EXPECT_FALSE(prompt->playerHasReleasedInput);
  input.InjectTouch(0, TouchAction::Release);
  Frames(3);
  EXPECT_TRUE(prompt->playerHasReleasedInput);
  EXPECT_TRUE(prompt->buttonA->isInputEnabled);
  Tap(OnScreen(prompt->buttonB->GetObject()));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"answer 1"}));
  Seconds(1);
}

TEST_F(MenusTemplates, ATakeItemPromptForAFullBagHasNoYesButtonAndTheNextOneHasItAgain) {
  // A static flag, set before the request. It is back to false once the popup has run, as checked
  // below, so it works for one prompt; if it stayed set, the second prompt here would lack its yes
  // button too.
  clPopupYesNoIcon::supressYes = true;
  int id = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_ICON, "TAKE", "3", "", "",
                                     "NTF_TEST_ANSWER", true);
  auto* full = dynamic_cast<clPopupYesNoIcon*>(popups->GetPopupInstanceByID(id));
  ASSERT_NE(full, nullptr);
  Seconds(0.5f);
  EXPECT_FALSE(clPopupYesNoIcon::supressYes);
  EXPECT_FALSE(full->buttonA->GetObject().ActiveSelf());
  EXPECT_TRUE(full->txtBagFull->GetObject().ActiveSelf());
  EXPECT_TRUE(full->playerHasReleasedInput);  // no finger was down
  // Off because of the flag and not because of a finger, since playerHasReleasedInput is already
  // true. Button B stays on, so the prompt can still be answered.
  EXPECT_FALSE(full->buttonA->isInputEnabled);
  EXPECT_TRUE(full->buttonB->isInputEnabled);
  Tap(OnScreen(full->buttonA->GetObject()));
  EXPECT_TRUE(observer->got.empty());
  popups->RequestDismissPopUp(id);
  Frames(1);

  id = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_ICON, "TAKE", "3", "", "", "NTF_TEST_ANSWER", true);
  auto* room = dynamic_cast<clPopupYesNoIcon*>(popups->GetPopupInstanceByID(id));
  ASSERT_NE(room, nullptr);
  Seconds(0.5f);
  EXPECT_TRUE(room->buttonA->GetObject().ActiveSelf());
  EXPECT_FALSE(room->txtBagFull->GetObject().ActiveSelf());
  EXPECT_TRUE(room->buttonA->isInputEnabled);
  Tap(OnScreen(room->buttonA->GetObject()));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"answer 0"}));
  Seconds(1);
}

}  // namespace

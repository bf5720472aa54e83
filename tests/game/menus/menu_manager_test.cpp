// The menu manager's transition machine: swaps, clears, requests that meet
// in one frame, going back, and what happens when a screen cannot be built.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/menus/clSubMenu.h"
#include "menus_test_util.h"
#include "platform/scene/component_type.h"

namespace {

// Steps a clMenuManager frame by frame over small templates and checks its state, its index fields
// and the calls its screens receive. Build() writes the templates and makes the manager;
// InitializeAndShowFirst() brings it to Screen0 at rest, where many tests begin. The probe screens
// append to this shared vector from within the manager's frames, so its order is the order of the
// transition steps. A plain swap takes three frames (spring out, build the new screen, settle),
// and the frame counts in the tests follow from that.
std::vector<std::string> gScreenLog;

// A screen that records what the manager asks of it, as "label:call".
class MenusProbeScreen : public clSubMenu {
 public:
  // Filled from the template's "label" key, so the log tells Screen0, Screen1 and Screen2 apart
  // though they share one class.
  std::string label = "?";
  void SpringInComponents() override { gScreenLog.push_back(label + ":in"); }
  void SpringOutComponents() override { gScreenLog.push_back(label + ":out"); }
  void RegisterObservers() override { gScreenLog.push_back(label + ":register"); }
  void UnRegisterObservers() override { gScreenLog.push_back(label + ":unregister"); }
};

// The type name registered here is the one Build() writes into the templates, and the field name
// must match their JSON key.
PLATFORM_COMPONENT(MenusProbeScreen) {
  b.Base<clSubMenu>();
  b.Field("label", &MenusProbeScreen::label);
}

// Receives what the manager posts.
class MenusShareObserver : public platform::Component {
 public:
  std::vector<std::string> got;
  void NTF_HIGH_SCORE_SHARE_COMPLETE() { got.push_back("complete"); }
  void NTF_HIGH_SCORE_SHARE_FAILED() { got.push_back("failed"); }
};

PLATFORM_COMPONENT(MenusShareObserver) {
  b.Handler("NTF_HIGH_SCORE_SHARE_COMPLETE", &MenusShareObserver::NTF_HIGH_SCORE_SHARE_COMPLETE);
  b.Handler("NTF_HIGH_SCORE_SHARE_FAILED", &MenusShareObserver::NTF_HIGH_SCORE_SHARE_FAILED);
}

using State = clMenuManager::STATE;

// Both constants are positions in the pSubMenus list that Build() writes: Screen0 to Screen2 take
// 0 to 2, "Missing" is 3 and "NoScript" is 4. Reordering that list means changing these too.
constexpr int kMissing = 3;   // an entry whose template does not exist
constexpr int kNoScript = 4;  // a template without a sub-menu component

class MenusMenuManager : public menus_test::MenuScene {
 protected:
  void SetUp() override {
    gScreenLog.clear();
    Build();
  }

  // A fresh manager (the previous one, if any, destroyed first).
  void Build() {
    // Destroying takes effect with the next frame, so one runs before the pointer is dropped.
    // Otherwise two managers named MenuManager would stand in the scene at once.
    if (manager) {
      scene.Destroy(&manager->GetObject());
      Frames(1);
      manager = nullptr;
    }
    for (const char* n : {"0", "1", "2"})
      res.Write(std::string("Menus/SubMenus/Screen") + n,
                std::string(R"({"name": "Screen)") + n + R"(", "components": [{"type": "MenusProbeScreen", "label": ")" +
                    n + R"("}]})");
    res.Write("Menus/SubMenus/NoScript", R"({"name": "NoScript", "children": [{"name": "Art"}]})");
    // Five entries, so valid indices run from 0 to 4. The camera is a child of the manager like
    // the screens, which is why LiveScreens() has to skip it.
    res.Write("Menus/TestManager", R"({
      "name": "MenuManager",
      "components": [
        {"type": "clMenuManager", "initializationMenuIndex": 0,
         "pSubMenus": ["Screen0", "Screen1", "Screen2", "Missing", "NoScript"],
         "pPopupManager": ".", "pMenuCameraObject": "MenuCamera"},
        {"type": "clPopupManager"}],
      "children": [{"name": "MenuCamera", "position": [0, 0, -50],
                    "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5.12}]}]})");
    platform::Object* o = scene.Instantiate("Menus/TestManager");
    ASSERT_NE(o, nullptr);
    manager = o->GetComponent<clMenuManager>();
    ASSERT_NE(manager, nullptr);
  }

  // Start, Initialize, and the three frames that bring the first screen in.
  void InitializeAndShowFirst() {
    // The three frames after Initialize() go from INITIALIZE to IDLE, from IDLE to TRANSITION_IN
    // with Screen0 built, and back to IDLE with the index recorded.
    Frames(1);
    manager->Initialize();
    Frames(3);
    ASSERT_EQ(manager->activeSubMenuIndex, 0);
    ASSERT_EQ(manager->pCurrentState, State::IDLE);
    gScreenLog.clear();
  }

  // The screens under the manager that are not being destroyed (those left
  // to animate out still count until they go).
  std::vector<std::string> LiveScreens() const {
    std::vector<std::string> out;
    for (platform::Transform* t : manager->GetTransform().Children())
      if (t->GetObject().Name() != "MenuCamera" && !t->GetObject().Destroying()) out.push_back(t->GetObject().Name());
    return out;
  }
  platform::Object* Child(const std::string& name) const { return manager->GetObject().FindChild(name); }

  // Reading empties the log, so each check covers just the calls since the one before.
  std::vector<std::string> TakeScreenLog() {
    auto out = gScreenLog;
    gScreenLog.clear();
    return out;
  }

  menus_test::TempResources res;
  clMenuManager* manager = nullptr;
};

TEST_F(MenusMenuManager, DoesNothingUntilInitializedThenBringsInTheInitialScreen) {
  Frames(3);
  EXPECT_EQ(manager->pCurrentState, State::NOT_INITIALIZED);
  EXPECT_EQ(clMenuManager::GetInstance(), manager);
  manager->RequestMenuIndex(1);
  Frames(3);
  EXPECT_TRUE(LiveScreens().empty());

  manager->Initialize();
  EXPECT_EQ(manager->pCurrentState, State::INITIALIZE);
  // This frame only prepares: it puts the initial index 0 in the request buffer and goes idle.
  // Building starts in the next one.
  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, 0);  // the initial index replaced the early request
  EXPECT_EQ(manager->activeSubMenuIndex, -1);
  EXPECT_EQ(manager->previousSubMenuIndex, -1);
  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::TRANSITION_IN);
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"0:in", "0:register"}));
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen0"}));
  // The active index changes in this last step, a frame after the screen was built. The buffer
  // goes back to -1, which stands for no request.
  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_EQ(manager->activeSubMenuIndex, 0);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, -1);
  ASSERT_TRUE(manager->pSubMenu);
  EXPECT_EQ(&manager->pSubMenu->GetObject(), Child("Screen0"));
  EXPECT_FALSE(log.Contains("ERROR: PopupManager not assigned!"));
}

TEST_F(MenusMenuManager, InitializeReportsAMissingPopupManagerAndEachUnsetEntry) {
  manager->pPopupManager.Reset();
  // Two of the four entries are empty, hence two reports below. Entry 0 stays valid so that the
  // first screen can still arrive.
  manager->pSubMenus = {"Screen0", "", "Screen2", ""};
  Frames(1);
  manager->Initialize();
  EXPECT_EQ(log.Count("ERROR: PopupManager not assigned!"), 1u);
  EXPECT_EQ(log.Count("ERROR: Sub menu not assigned. Check the submenus array on the MenuManager prefab."), 2u);
  Frames(3);  // and it still goes on without a popup manager
  EXPECT_EQ(manager->activeSubMenuIndex, 0);
}

TEST_F(MenusMenuManager, InitializeResetsThePopupManagerAndTheIdleRecord) {
  auto* popups = manager->GetObject().GetComponent<clPopupManager>();
  // Values a fresh manager would not have, so the zeros checked below must come from the reset.
  popups->popupGUID_Generator = 41;
  manager->idleTasks.elapsedTime = 9;
  manager->idleTasks.newsfeedDone = true;
  Frames(1);
  manager->Initialize();
  Frames(1);
  EXPECT_EQ(popups->popupGUID_Generator, 0);
  EXPECT_EQ(manager->idleTasks.elapsedTime, 0);
  EXPECT_FALSE(manager->idleTasks.newsfeedDone);
  // Brings the first screen in. Neither frame adds to elapsedTime, as one has a request pending
  // and the other is in TRANSITION_IN, so the count below starts from 0.
  Frames(2);
  // Idle frames without a request count their time.
  Frames(30);
  EXPECT_NEAR(manager->idleTasks.elapsedTime, 30 * menus_test::kFrame, 1e-4);
}

TEST_F(MenusMenuManager, ASwapSpringsTheOldOutThenBringsTheNewInAndDestroysTheOldHalfASecondLater) {
  InitializeAndShowFirst();
  platform::Handle<platform::Object> old(Child("Screen0"));
  manager->RequestMenuIndex(1);
  // A request is just recorded, so the manager counts as idle until the next frame picks it up.
  EXPECT_TRUE(manager->IsMenuIdle());

  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::TRANSITION_OUT);
  EXPECT_FALSE(manager->IsMenuIdle());
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"0:out", "0:unregister"}));

  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::TRANSITION_IN);
  EXPECT_FALSE(manager->IsMenuIdle());
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"1:in", "1:register"}));
  EXPECT_EQ(manager->previousSubMenuIndex, 0);
  ASSERT_NE(Child("Screen1"), nullptr);
  // pSubMenu already points at the new screen here, although activeSubMenuIndex follows a frame
  // later.
  EXPECT_EQ(&manager->pSubMenu->GetObject(), Child("Screen1"));

  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_TRUE(manager->IsMenuIdle());
  EXPECT_EQ(manager->activeSubMenuIndex, 1);

  // The old screen animates out over its last half second.
  Seconds(0.4f);
  // 0.4 s is short of the half second and 0.6 s is past it, which leaves room for the frame
  // already run since the swap.
  EXPECT_TRUE(old);
  Seconds(0.2f);
  EXPECT_FALSE(old);
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen1"}));
}

TEST_F(MenusMenuManager, RequestingTheShownScreenDoesNothing) {
  InitializeAndShowFirst();
  platform::Handle<platform::Object> shown(Child("Screen0"));
  manager->RequestMenuIndex(0);
  Frames(5);
  EXPECT_TRUE(TakeScreenLog().empty());
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, -1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen0"}));
}

TEST_F(MenusMenuManager, AClearWithNothingShownIsDroppedAndTheManagerStaysIdle) {
  manager->initializationMenuIndex = -1;
  Frames(1);
  manager->Initialize();
  Frames(2);
  manager->RequestClearMenu();
  Frames(1);
  // The flag is dropped rather than kept, so it cannot take away a screen opened later. The state
  // stays IDLE, unlike a clear that had a screen to remove, which ends in OFFLINE.
  EXPECT_FALSE(manager->requestedClearMenus);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
}

TEST_F(MenusMenuManager, AClearTakesTheScreenAwayAndGoesOffline) {
  InitializeAndShowFirst();
  platform::Handle<platform::Object> old(Child("Screen0"));
  manager->RequestClearMenu();
  Frames(1);
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"0:out", "0:unregister"}));
  // With no new screen to bring in, the second frame ends in OFFLINE, which counts as idle too.
  // The removed screen's index is kept as the previous one, for going back.
  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::OFFLINE);
  EXPECT_TRUE(manager->IsMenuIdle());
  EXPECT_EQ(manager->activeSubMenuIndex, -1);
  EXPECT_EQ(manager->previousSubMenuIndex, 0);
  EXPECT_FALSE(manager->pSubMenu);
  Seconds(0.6f);
  EXPECT_FALSE(old);
}

TEST_F(MenusMenuManager, TwoRequestsBeforeOneFrame) {
  struct Case {
    const char* name;
    void (*requests)(clMenuManager&);
    State endState;
    int endActive;
    std::vector<std::string> live;
  };
  const Case cases[] = {
      {"clear then index: the index wins",
       [](clMenuManager& m) {
         m.RequestClearMenu();
         m.RequestMenuIndex(1);
       },
       State::IDLE, 1, {"Screen1"}},
      {"index then clear: the clear wins",
       [](clMenuManager& m) {
         m.RequestMenuIndex(1);
         m.RequestClearMenu();
       },
       State::OFFLINE, -1, {}},
      {"two indices: the last wins",
       [](clMenuManager& m) {
         m.RequestMenuIndex(1);
         m.RequestMenuIndex(2);
       },
       State::IDLE, 2, {"Screen2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh manager, since the one before may have been left OFFLINE or showing
    // another screen.
    Build();
    InitializeAndShowFirst();
    c.requests(*manager);
    Seconds(1);
    EXPECT_EQ(manager->pCurrentState, c.endState);
    EXPECT_EQ(manager->activeSubMenuIndex, c.endActive);
    EXPECT_EQ(LiveScreens(), c.live);
  }
}

TEST_F(MenusMenuManager, AnIndexRequestLeftOverAfterAClearWaitsUntilTheNextRequest) {
  InitializeAndShowFirst();
  manager->RequestMenuIndex(1);
  manager->RequestClearMenu();
  Seconds(1);
  ASSERT_EQ(manager->pCurrentState, State::OFFLINE);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, 1);  // recorded, not acted on
  EXPECT_TRUE(LiveScreens().empty());
  TakeScreenLog();

  // Offline, a request builds the new screen at once, with nothing to spring out.
  manager->RequestMenuIndex(2);
  // The request itself leaves OFFLINE, before a frame has run. It has also overwritten the
  // leftover 1 in the buffer, so Screen1 is not built.
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::TRANSITION_IN);
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"2:in", "2:register"}));
  Frames(1);
  EXPECT_EQ(manager->activeSubMenuIndex, 2);
  // Screen0 was the last one shown; index 1 was requested but not built, so it leaves no trace
  // here.
  EXPECT_EQ(manager->previousSubMenuIndex, 0);
}

TEST_F(MenusMenuManager, GoPreviousAndGoMainMenuNotifications) {
  InitializeAndShowFirst();
  // Screen0, then Screen1, then a clear: the clear records 1 as the previous index, and going back
  // must return to it.
  manager->RequestMenuIndex(1);
  Frames(3);
  manager->RequestClearMenu();
  Frames(2);
  ASSERT_EQ(manager->pCurrentState, State::OFFLINE);
  ASSERT_EQ(manager->previousSubMenuIndex, 1);

  clNotificationCenter::PostNotification(nullptr, "NTF_GO_PREVIOUS");
  // From OFFLINE nothing has to spring out, so two frames are enough: one builds, one settles.
  Frames(2);
  EXPECT_EQ(manager->activeSubMenuIndex, 1);
  Seconds(1);
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen1"}));

  clNotificationCenter::PostNotification(nullptr, "NTF_GO_MAIN_MENU");
  Frames(3);
  EXPECT_EQ(manager->activeSubMenuIndex, 0);
  EXPECT_EQ(manager->previousSubMenuIndex, 1);
}

// A request that arrives while a new screen is being brought in used to be
// taken as the active index, although the screen on show was the other one.
TEST_F(MenusMenuManager, TheActiveIndexIsTheScreenThatWasBuiltAndANewerRequestIsStillServed) {
  InitializeAndShowFirst();
  manager->RequestMenuIndex(1);
  Frames(2);
  ASSERT_EQ(manager->pCurrentState, State::TRANSITION_IN);
  // The index being built is kept apart from the request buffer, so the request for 2 below can
  // arrive without changing what is recorded as active.
  ASSERT_EQ(manager->mLoadingSubMenuIndex(), 1);
  manager->RequestMenuIndex(2);
  Frames(1);
  EXPECT_EQ(manager->activeSubMenuIndex, 1);
  EXPECT_EQ(&manager->pSubMenu->GetObject(), Child("Screen1"));
  EXPECT_EQ(manager->requestedMenuIndexBuffer, 2);
  Frames(3);
  EXPECT_EQ(manager->activeSubMenuIndex, 2);
  EXPECT_EQ(manager->previousSubMenuIndex, 1);
  Seconds(1);
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen2"}));
}

TEST_F(MenusMenuManager, RequestsForIndicesWithoutAnEntryAreRefused) {
  InitializeAndShowFirst();
  manager->RequestMenuIndex(1);  // pending, and must survive the bad ones
  // The list has five entries, so 5 is the first index past the end. -1 is left out because it is
  // the value for no request.
  for (int bad : {5, 6, 99, -2, -100}) {
    SCOPED_TRACE(bad);
    log.Clear();
    manager->RequestMenuIndex(bad);
    EXPECT_TRUE(log.Contains("WARNING: Requested sub menu index out of range: " + std::to_string(bad)));
    EXPECT_EQ(manager->requestedMenuIndexBuffer, 1);
  }
  Frames(3);
  EXPECT_EQ(manager->activeSubMenuIndex, 1);

  // A bad value written straight into the pending field is dropped too.
  manager->requestedMenuIndexBuffer = 42;
  Frames(2);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, -1);
  EXPECT_EQ(manager->activeSubMenuIndex, 1);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  Seconds(1);
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen1"}));
}

TEST_F(MenusMenuManager, WithdrawingAChangeAfterTheSpringOutBringsTheOldScreenBack) {
  InitializeAndShowFirst();
  manager->RequestMenuIndex(1);
  Frames(1);
  ASSERT_EQ(manager->pCurrentState, State::TRANSITION_OUT);
  // "Go previous" with no previous screen withdraws the pending request.
  clNotificationCenter::PostNotification(nullptr, "NTF_GO_PREVIOUS");
  // previousSubMenuIndex is -1 here, and going back asks for that value, which empties the buffer.
  EXPECT_EQ(manager->requestedMenuIndexBuffer, -1);
  // With nothing left to build, the manager springs the same Screen0 back in and registers it
  // again. Both halves are needed, since the first step had undone both.
  Frames(1);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_EQ(manager->activeSubMenuIndex, 0);
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"0:out", "0:unregister", "0:in", "0:register"}));
  Seconds(1);
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen0"}));
}

TEST_F(MenusMenuManager, AScreenThatCannotBeLoadedFromNothingIsRetriedEveryFrame) {
  manager->initializationMenuIndex = kMissing;
  Frames(1);
  manager->Initialize();
  // The first frame only gets from INITIALIZE to IDLE; each of the other three tries the load
  // once, hence the count of 3. The request stays in the buffer, and that causes the retry.
  Frames(4);
  EXPECT_EQ(log.Count("Unable to instantiate requested sub menu with index: 3"), 3u);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, kMissing);
  EXPECT_EQ(manager->activeSubMenuIndex, -1);
  // Another request gets through.
  manager->RequestMenuIndex(2);
  Frames(2);
  EXPECT_EQ(manager->activeSubMenuIndex, 2);
}

TEST_F(MenusMenuManager, AScreenThatCannotBeLoadedInPlaceOfAnotherLeavesTheOldOneStanding) {
  InitializeAndShowFirst();
  platform::Handle<platform::Object> old(Child("Screen0"));
  manager->RequestMenuIndex(kMissing);
  // The first frame springs Screen0 out; the second fails to build index 3 and springs Screen0
  // back in.
  Frames(2);
  EXPECT_EQ(log.Count("Unable to transition in requested sub menu with index: 3"), 1u);
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"0:out", "0:unregister", "0:in", "0:register"}));
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_EQ(manager->activeSubMenuIndex, 0);
  // With a screen to fall back on, the request is dropped instead of retried; otherwise Screen0
  // would spring out and in over and over.
  EXPECT_EQ(manager->requestedMenuIndexBuffer, -1);
  EXPECT_EQ(manager->previousSubMenuIndex, -1);
  Seconds(1);
  EXPECT_TRUE(old);
  EXPECT_EQ(manager->pSubMenu.Get(), old->GetComponent<clSubMenu>());
  EXPECT_EQ(log.Count("Unable to transition in requested sub menu with index: 3"), 1u);

  // And it still changes screens afterwards.
  manager->RequestMenuIndex(2);
  Frames(3);
  EXPECT_EQ(manager->activeSubMenuIndex, 2);
}

TEST_F(MenusMenuManager, AScreenWithoutItsScriptIsDestroyedAndNothingChanges) {
  // From nothing shown.
  manager->initializationMenuIndex = kNoScript;
  Frames(1);
  manager->Initialize();
  // The second frame makes the attempt, and the third would show a repeat. The count of 1 and the
  // empty buffer mean that a template that loads but lacks the component is not retried, unlike a
  // missing one.
  Frames(3);
  EXPECT_EQ(log.Count("Unable to retrieve subMenu component from subMenu prefab: NoScript"), 1u);
  EXPECT_EQ(manager->pCurrentState, State::IDLE);
  EXPECT_EQ(manager->activeSubMenuIndex, -1);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, -1);
  EXPECT_EQ(Child("NoScript"), nullptr);

  // In place of a shown screen: the shown one stays.
  manager->RequestMenuIndex(0);
  Frames(2);
  ASSERT_EQ(manager->activeSubMenuIndex, 0);
  TakeScreenLog();
  manager->RequestMenuIndex(kNoScript);
  Frames(2);
  EXPECT_EQ(log.Count("ERROR: unable to retrieve submenu component class: NoScript"), 1u);
  EXPECT_EQ(TakeScreenLog(), (std::vector<std::string>{"0:out", "0:unregister", "0:in", "0:register"}));
  // Gives the rejected object the frame it needs to go away.
  Frames(1);
  EXPECT_EQ(Child("NoScript"), nullptr);
  EXPECT_EQ(manager->activeSubMenuIndex, 0);
  EXPECT_EQ(LiveScreens(), (std::vector<std::string>{"Screen0"}));
}

TEST_F(MenusMenuManager, AScreenDestroyedBehindTheManagersBackIsReportedAndSkipped) {
  InitializeAndShowFirst();
  scene.Destroy(Child("Screen0"));
  // Lets the destruction take effect, so the manager finds no screen while activeSubMenuIndex
  // still says 0.
  Frames(1);
  manager->RequestMenuIndex(1);
  Frames(3);
  EXPECT_TRUE(log.Contains("ERROR: failed to transition out the current subMenu because it's null!"));
  EXPECT_EQ(manager->activeSubMenuIndex, 1);

  scene.Destroy(Child("Screen1"));
  Frames(1);
  manager->RequestClearMenu();
  Frames(2);
  EXPECT_TRUE(
      log.Contains("Request to clear menu has failed beacuse there is no submenu object instantiated!"));
  EXPECT_EQ(manager->pCurrentState, State::OFFLINE);
  // The previous index comes from the manager's own record, so it is right even though the screen
  // object was gone.
  EXPECT_EQ(manager->previousSubMenuIndex, 1);
}

TEST_F(MenusMenuManager, NewsfeedResultOpensTheStoreLinkOnlyForButtonA) {
  int opened = 0;
  // The hook captures a local by reference, so it must not stay set beyond this test; the nullptr
  // assigned further down also takes it away.
  clMenuHooks::pOpenNewsStoreLink = [&] { ++opened; };
  const struct {
    std::optional<int> result;
    // Button A is result 0. The empty optional stands for a notification posted with no result at
    // all, which must not be read as 0.
    int opens;
  } cases[] = {{0, 1}, {1, 0}, {2, 0}, {333, 0}, {std::nullopt, 0}};
  for (const auto& c : cases) {
    opened = 0;
    if (c.result)
      clNotificationCenter::PostNotification(nullptr, "NTF_NEWSFEED_RESULT", {{"result", *c.result}});
    else
      clNotificationCenter::PostNotification(nullptr, "NTF_NEWSFEED_RESULT");
    EXPECT_EQ(opened, c.opens) << (c.result ? *c.result : -1);
  }
  // Without a news manager there is nothing to open, and nothing breaks.
  clMenuHooks::pOpenNewsStoreLink = nullptr;
  clNotificationCenter::PostNotification(nullptr, "NTF_NEWSFEED_RESULT", {{"result", 0}});
  EXPECT_TRUE(log.Contains("WARNING: no news manager, the newsfeed's store link cannot be opened"));
}

TEST_F(MenusMenuManager, ShareMessagesByNameArePassedOnAsNotifications) {
  auto* observer = scene.CreateObject("Observer").AddComponent<MenusShareObserver>();
  clNotificationCenter::AddObserver(observer, "NTF_HIGH_SCORE_SHARE_COMPLETE");
  clNotificationCenter::AddObserver(observer, "NTF_HIGH_SCORE_SHARE_FAILED");
  // The messages go to an object found by name, so the manager's object has to be called
  // MenuManager, as Build() names it.
  platform::Object* byName = scene.Find("MenuManager");
  ASSERT_EQ(byName, &manager->GetObject());
  const std::string msg = "ignored";
  EXPECT_EQ(byName->SendMessage("IOS_MSG_SHARE_COMPLETED", platform::Payload::Of(msg)), 1);
  EXPECT_EQ(byName->SendMessage("IOS_MSG_SHARE_FAILED", platform::Payload::Of(msg)), 1);
  EXPECT_EQ(observer->got, (std::vector<std::string>{"complete", "failed"}));
}

}  // namespace

// The tutorial: the guide's steps, the tutorial screen's go button, and the
// stored tutorial flag and kit, which wait for the first run to begin.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/economy/clSubTutorial.h"
#include "game/economy/clTutorial.h"
#include "game/economy/idle_test_util.h"
#include "game/flow/clGameManager.h"
#include "game/menus/clMenuManager.h"
#include "game/things/clInventorySourceMain.h"
#include "platform/files/file_io.h"

namespace {

class Tutorial : public idle_test::EconomyScene {
 protected:
  void SetUp() override {
    text = scene.CreateObject("Text").AddComponent<platform::TextLabel>();
    marker = &scene.CreateObject("Marker");
    // Fields first, then creation, as a template builds it.
    platform::Object& g = scene.CreateObject("Guide");
    g.SetActive(false);
    guide = g.AddComponent<clTutorial>();
    guide->txtText = platform::Handle<platform::TextLabel>(text);
    guide->buildSiteParticles = marker->GetHandle();
    g.SetActive(true);
    Frames(1);
  }
  // Feeds one frame's events and runs that frame.
  void Step(std::vector<int> events) {
    for (int ev : events) clTutorial::FeedEvent(ev);
    Frames(1);
  }

  clTutorial* guide = nullptr;
  platform::TextLabel* text = nullptr;
  platform::Object* marker = nullptr;
};

TEST_F(Tutorial, WalksFromCuttingToBuildingAndGoes) {
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_EQ(guide->currentState, -1);
  Step({clTutorial::cEV_TREE_HIT});  // not shown yet: nothing moves
  EXPECT_EQ(guide->currentState, -1);
  guide->Show();
  EXPECT_EQ(text->text, "CUT A TREE");
  const struct {
    std::vector<int> events;
    int state;
    const char* text;
    bool marker;
  } steps[] = {
      {{clTutorial::cEV_TREE_DOWN}, 0, "CUT A TREE", false},  // a fall before any hit is not enough
      {{clTutorial::cEV_TREE_HIT, clTutorial::cEV_TREE_DOWN}, 1, "TIME YOUR TAPS\nFOR WOOD BONUS", false},
      {{clTutorial::cEV_TREE_HIT}, 1, "TIME YOUR TAPS\nFOR WOOD BONUS", false},
      {{clTutorial::cEV_TREE_DOWN}, 2, "GO TO THE BUILD SITE", true},
      {{clTutorial::cEV_BUILD_HIT}, 3, "TIME YOUR TAPS\nFOR BUILD BONUS", false},
      {{clTutorial::cEV_BUILD_HIT}, 3, "TIME YOUR TAPS\nFOR BUILD BONUS", false},
      {{clTutorial::cEV_BUILD_HIT, clTutorial::cEV_BUILD_HIT}, 3, "TIME YOUR TAPS\nFOR BUILD BONUS", false},
      {{clTutorial::cEV_BUILD_HIT}, 3, "TIME YOUR TAPS\nFOR BUILD BONUS", false},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    Step(steps[i].events);
    EXPECT_EQ(guide->currentState, steps[i].state);
    EXPECT_EQ(text->text, steps[i].text);
    EXPECT_EQ(marker->ActiveSelf(), steps[i].marker);
    EXPECT_TRUE(guide->evList.empty());
  }
  // The fifth hammer hit since the build site: done.
  Step({clTutorial::cEV_BUILD_HIT});
  EXPECT_EQ(guide->currentState, clTutorial::cSTATE_DONE);
  EXPECT_EQ(text->text, "");
  EXPECT_FALSE(clTutorial::instance);
  platform::Handle<clTutorial> gone(guide);
  Seconds(1.1f);
  EXPECT_FALSE(gone);
}

TEST_F(Tutorial, EventsWithoutAGuideAreDropped) {
  clTutorial::HideAndDestroy();
  EXPECT_FALSE(clTutorial::instance);
  clTutorial::FeedEvent(clTutorial::cEV_TREE_HIT);
  clTutorial::HideAndDestroy();  // a second time: nothing to do
  EXPECT_TRUE(guide->evList.empty());
  EXPECT_EQ(guide->currentState, clTutorial::cSTATE_DONE);
}

TEST_F(Tutorial, TheGoButtonStartsOneRun) {
  clGameManager* gm = scene.CreateObject("GameManager").AddComponent<clGameManager>();
  gm->SetEnabled(false);
  clGameRefs::pGameManager = platform::Handle<clGameManager>(gm);
  auto* screen = scene.CreateObject("SubTutorial").AddComponent<clSubTutorial>();
  Frames(1);
  screen->RegisterObservers();
  clNotificationCenter::PostNotification(nullptr, "NTF_GO_GAME_BTN");
  EXPECT_TRUE(screen->isDone);
  EXPECT_EQ(gm->pResetTarget, clGameManager::enResetGame::PlayLevel);
  gm->pResetTarget = clGameManager::enResetGame::Null;
  clNotificationCenter::PostNotification(nullptr, "NTF_GO_GAME_BTN");
  EXPECT_EQ(gm->pResetTarget, clGameManager::enResetGame::Null);
  screen->UnRegisterObservers();
  clGameRefs::pGameManager.Reset();
}

// The game's own tutorial screen is that screen: its button starts one run.
TEST_F(Tutorial, TheTutorialScreenIsTheGameTutorialScreenAndItsButtonGoes) {
  clGameManager* gm = scene.CreateObject("GameManager").AddComponent<clGameManager>();
  gm->SetEnabled(false);
  clGameRefs::pGameManager = platform::Handle<clGameManager>(gm);
  MakeMenus();
  menus->RequestMenuIndex(clMenuManager::SUB_IDX_TUTORIAL);
  Seconds(1.0f);
  ASSERT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_TUTORIAL);
  auto* screen = dynamic_cast<clSubTutorial*>(menus->pSubMenu.Get());
  ASSERT_NE(screen, nullptr) << "the tutorial screen carries clSubTutorial";
  ASSERT_TRUE(screen->pMainPivot);
  ASSERT_TRUE(screen->tutorialAnimator) << "the screen shows the drag";
  EXPECT_GT(screen->tutorialAnimator->speed, 0);
  EXPECT_FALSE(screen->isDone);
  platform::Object* button = screen->GetObject().FindChild("Main/BtnGotIt");
  ASSERT_NE(button, nullptr);
  Tap(OnScreen(*button));
  EXPECT_TRUE(screen->isDone);
  EXPECT_EQ(screen->tutorialAnimator->speed, 0);
  EXPECT_EQ(gm->pResetTarget, clGameManager::enResetGame::PlayLevel);
  gm->pResetTarget = clGameManager::enResetGame::Null;
  Tap(OnScreen(*button));
  EXPECT_EQ(gm->pResetTarget, clGameManager::enResetGame::Null);
  clGameRefs::pGameManager.Reset();
}

// Launches in a row, each with a fresh profile manager, main inventory and
// world, as the boot gives them. The tutorial kit arrives with the tutorial
// run and only then: a launch that stops at the main menu leaves the file
// byte for byte as the launch before left it.
class TutorialLaunches : public idle_test::EconomyScene {
 protected:
  // One launch; true presses Play (the run goes live).
  void Launch(bool play) {
    scene.DestroyImmediate(&profile->GetObject());
    profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
    auto* main = scene.CreateObject("Main").AddComponent<clInventorySourceMain>();
    main->inventoryName = clInventorySourceBase::cINVENTORY_MAIN;
    Frames(1);
    platform::Object& root = scene.CreateObject("Engine");
    auto* eng = root.AddComponent<clEngine>();
    eng->jumper = platform::Handle<clJumper>(scene.CreateObject("Player", &root.GetTransform()).AddComponent<clJumper>());
    Frames(30);
    if (play) eng->mGameBegin();
    Frames(1);
    main->DestroyInventory();
    scene.DestroyImmediate(&main->GetObject());
    scene.DestroyImmediate(&root);
    clEngine::gameIsLive = false;
    clEngine::tutorialModeActive = false;
  }
  std::vector<uint8_t> FileBytes() const { return platform::ReadFile(folder.Main(), 4096).value_or(std::vector<uint8_t>{}); }
  int StoredCrowbars() {
    return Stored().pGameResources.things[static_cast<size_t>(clScavengingThing::eThing::TOOL_CROWBAR)];
  }
};

TEST_F(TutorialLaunches, TheKitComesOnceWithTheTutorialRun) {
  const struct {
    const char* label;
    std::vector<bool> plays;      // Play pressed in launch i
    std::vector<int> crowbars;    // stored after launch i (the kit holds 2)
  } cases[] = {
      {"three launches without Play", {false, false, false}, {0, 0, 0}},
      {"Play in the second launch", {false, true, false}, {0, 2, 2}},
      {"Play in every launch", {true, true, true}, {2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    profile->pData = clProfileManagerDefs::mNewData(profile_test::kCreationTicks);
    profile->mSetTutorial(true);
    ASSERT_TRUE(profile->mSaveData());
    bool tutorialDone = false;
    for (size_t i = 0; i < c.plays.size(); ++i) {
      SCOPED_TRACE(i);
      const std::vector<uint8_t> before = FileBytes();
      Launch(c.plays[i]);
      if (!c.plays[i]) {
        EXPECT_EQ(FileBytes(), before);
      }
      tutorialDone = tutorialDone || c.plays[i];
      EXPECT_EQ(Stored().pTutorial, !tutorialDone);
      EXPECT_EQ(StoredCrowbars(), c.crowbars[i]);
    }
  }
}

}  // namespace

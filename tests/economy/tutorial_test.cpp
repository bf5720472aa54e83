// The tutorial: the guide's steps, the tutorial screen's go button, and the
// stored tutorial flag, which must outlive a quit before the first run.
#include <gtest/gtest.h>

#include <vector>

#include "economy/clSubTutorial.h"
#include "economy/clTutorial.h"
#include "economy/idle_test_util.h"
#include "frame/clGameManager.h"
#include "frame/clNotificationCenter.h"
#include "things/clInventorySourceMain.h"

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
  void TearDown() override { clTutorial::instance.Reset(); }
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

// The world is built with the tutorial on; the tutorial kit's saves must
// keep the stored flag set, so a quit at the first main menu loses nothing.
TEST_F(Tutorial, TheStoredFlagOutlivesTheWorldBeingBuilt) {
  profile->mSetTutorial(true);
  profile->mSaveData();
  auto* main = scene.CreateObject("Main").AddComponent<clInventorySourceMain>();
  main->inventoryName = clInventorySourceBase::cINVENTORY_MAIN;
  Frames(1);
  platform::Object& root = scene.CreateObject("Engine");
  auto* eng = root.AddComponent<clEngine>();
  auto* runner = scene.CreateObject("Player", &root.GetTransform()).AddComponent<clJumper>();
  eng->jumper = platform::Handle<clJumper>(runner);
  Frames(1);
  EXPECT_TRUE(clEngine::tutorialModeActive);
  const clProfileManagerDefs::clData stored = Stored();
  EXPECT_TRUE(stored.pTutorial);
  // The kit did reach the file: these saves are the ones that matter.
  EXPECT_EQ(stored.pGameResources.things[static_cast<size_t>(clScavengingThing::eThing::TOOL_CROWBAR)], 2);
  main->DestroyInventory();
  clEngine::tutorialModeActive = false;
}

}  // namespace

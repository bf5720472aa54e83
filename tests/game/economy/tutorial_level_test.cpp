// The tutorial as the first level places it: the level's tutorial objects
// carry the scene helpers, only the tutorial run keeps them, the guide finds
// the level's build-site marker and shows it at the right step, and its
// first moments teach the drag.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/core/clGameDefs.h"
#include "game/economy/clActivateIfTutorial.h"
#include "game/economy/clTutorial.h"
#include "game/economy/clTutorialDisableWhenDone.h"
#include "game/economy/clTutorialLookAtPlayer.h"
#include "game/flow/flow_test_util.h"
#include "game/input/clJoystickMaster.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableHarvest.h"
#include "game/world/clMainCamera.h"
#include "platform/log/log.h"

namespace {

// Plays the shipped world up to a live run and checks what the first level's tutorial objects do
// in it. GoLive loads the profile manager, the inventories and the engine in that order, waits for
// the engine to be idle and then begins the run. It also fills engine, level and root, so tests
// use these only after it. From there a test inspects the objects under root or pushes events to
// the guide through Feed. The same path with the tutorial flag off has to leave root inactive and
// no guide.
class TutorialLevel : public flow_test::ShippedResourcesTest {
 protected:
  // One test points the camera reference at an object of its own scene, so it is cleared before
  // the base fixture takes things down.
  void TearDown() override {
    clGameRefs::pMainCamera.mClear();
    flow_test::ShippedResourcesTest::TearDown();
  }

  // The game's world for a fresh profile, played up to the moment the run
  // goes live, as the game manager does after Play.
  void GoLive(bool tutorial) {
    platform::Object* p = scene.Instantiate("Managers/ProfileManager");
    ASSERT_NE(p, nullptr);
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(p->GetComponent<clProfileManager>());
    // Checked before the flag is overwritten, so both kinds of run start from a real new player's
    // profile.
    ASSERT_TRUE(clGameRefs::pProfileManager->mGetTutorial()) << "a new player gets the tutorial";
    // The flag is set before the engine is created, so the whole start of the run sees the chosen
    // value.
    clGameRefs::pProfileManager->mSetTutorial(tutorial);
    ASSERT_NE(scene.Instantiate("Game/Inventory/Inventories"), nullptr);
    platform::Object* world = scene.Instantiate(clGameDefs::cPREFAB_GAME_PATH + clGameDefs::cPREFAB_ENGINE_NAME);
    ASSERT_NE(world, nullptr);
    clGameRefs::pEngine.mAssign(*world);
    engine = world->GetComponent<clEngine>();
    ASSERT_NE(engine, nullptr);
    // The wait is capped at 120 frames; an engine that never gets idle fails the next check
    // instead of hanging the test.
    for (int i = 0; i < 120 && engine->currentState != clEngine::STATE_IDLE; ++i) scene.Frame(flow_test::kFrame);
    ASSERT_EQ(engine->currentState, clEngine::STATE_IDLE);
    ASSERT_EQ(engine->maestro->currentLevel, 0);
    level = engine->maestro->GetPlatform();
    ASSERT_NE(level, nullptr);
    root = level->tutorialRoot.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveSelf()) << "nothing of the tutorial before the run";
    engine->mGameBegin();
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(flow_test::kFrame);
  }
  // The event is only queued by FeedEvent, and the guide handles it in the frame that follows.
  void Feed(int ev) {
    clTutorial::FeedEvent(ev);
    Frames(1);
  }

  platform::log::Capture log;
  clEngine* engine = nullptr;
  clPlatformBase* level = nullptr;
  platform::Object* root = nullptr;
};

TEST_F(TutorialLevel, TheFirstLevelsTutorialObjectsCarryTheHelpers) {
  GoLive(true);
  EXPECT_NE(root->GetComponent<clActivateIfTutorial>(), nullptr);
  platform::Object* marker = root->FindChild(clTutorial::cBUILD_SITE_MARKER_NAME);
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker->GetComponent<clTutorialLookAtPlayer>(), nullptr);
  // The marker stands at the level's build site.
  const clInteractableBuild* site = level->GetObject().GetComponentInChildren<clInteractableBuild>();
  ASSERT_NE(site, nullptr);
  // Height is dropped, so the marker may float above or sit below the site; only the distance on
  // the ground counts.
  glm::vec3 apart = marker->GetTransform().Position() - site->GetTransform().Position();
  apart.y = 0;
  EXPECT_LT(glm::length(apart), 0.5f);

  // A tree marker that goes once its tree has fallen.
  int treeMarkers = 0;
  for (platform::Transform* child : root->GetTransform().Children()) {
    const auto* done = child->GetObject().GetComponent<clTutorialDisableWhenDone>();
    if (!done) continue;
    ++treeMarkers;
    EXPECT_TRUE(done->disableWhenTargetsDisabled);
    // With an empty list the loop below would pass without checking a single tree.
    ASSERT_FALSE(done->disableTargets.empty());
    for (const auto& t : done->disableTargets) {
      ASSERT_TRUE(t);
      EXPECT_NE(t->GetComponent<clInteractableHarvest>(), nullptr) << t->Name() << " is a tree";
    }
    EXPECT_TRUE(child->GetObject().ActiveInHierarchy());
    // Switching the trees off plays the part of their fall. The marker must notice within one
    // frame.
    for (const auto& t : done->disableTargets) t->SetActive(false);
    Frames(1);
    // ActiveSelf shows that the marker switched itself off and was not just hidden by a parent.
    EXPECT_FALSE(child->GetObject().ActiveSelf());
  }
  // Guards the loop above, which would check nothing if no child carried the component.
  EXPECT_GE(treeMarkers, 1);
  for (const std::string& line : log.Lines()) EXPECT_FALSE(line.starts_with("ERROR")) << line;
}

TEST_F(TutorialLevel, TheGuideShowsTheLevelsMarkerAtTheBuildSiteStepAndTeachesTheDragFirst) {
  GoLive(true);
  clTutorial* guide = clTutorial::instance.Get();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isShowing);
  EXPECT_EQ(guide->currentState, 0);
  ASSERT_NE(clJoystickMaster::instance.Get(), nullptr);
  EXPECT_TRUE(clJoystickMaster::instance->IsTeaching());
  EXPECT_TRUE(root->ActiveSelf());
  platform::Object* marker = root->FindChild(clTutorial::cBUILD_SITE_MARKER_NAME);
  ASSERT_NE(marker, nullptr);
  // The test never assigns this handle: the guide has to find the marker by its name in the level.
  EXPECT_EQ(guide->buildSiteParticles.Get(), marker);
  EXPECT_FALSE(marker->ActiveSelf());

  // The camera stands off to one side: the marker turns to face along its view.
  platform::Object& eye = scene.CreateObject("MainCamera");
  eye.GetTransform().SetPosition({12, 8, 0});
  eye.AddComponent<clMainCamera>();
  clGameRefs::pMainCamera.mAssign(eye);

  // The hit and the fall need a frame each. The guide's step table feeds both in one frame and
  // reaches only state 1, while the marker belongs to state 2.
  Feed(clTutorial::cEV_TREE_HIT);
  EXPECT_FALSE(marker->ActiveSelf());
  Feed(clTutorial::cEV_TREE_DOWN);
  EXPECT_TRUE(marker->ActiveInHierarchy()) << "GO TO THE BUILD SITE shows the marker";
  // The marker has just been switched on; this frame gives it time to turn.
  Frames(1);
  glm::vec3 view = marker->GetTransform().Position() - eye.GetTransform().Position();
  view.y = 0;
  // The view runs from the camera to the marker, so the marker's forward points away from the
  // camera. A dot product above 0.999 allows about 2.6 degrees of error, which also rules out a
  // marked tilt up or down.
  EXPECT_GT(glm::dot(marker->GetTransform().Forward(), glm::normalize(view)), 0.999f);
  Feed(clTutorial::cEV_BUILD_HIT);
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(TutorialLevel, ARunWithoutTheTutorialKeepsNoneOfIt) {
  GoLive(false);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(clTutorial::instance.Get(), nullptr);
  ASSERT_NE(clJoystickMaster::instance.Get(), nullptr);
  EXPECT_FALSE(clJoystickMaster::instance->IsTeaching());
}

}  // namespace

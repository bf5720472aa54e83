// The run engine: start-up order and wait, the per-frame order, the end of
// a run, the manage state, slow motion and turbo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/flow/flow_test_util.h"
#include "game/flow/clEngine.h"
#include "game/flow/clGameManager.h"
#include "game/core/clInterpolator.h"
#include "game/core/clNotificationCenter.h"
#include "game/interactables/clBuildTarget.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

namespace {

using flow_test::World;

// Records the pause notifications it is posted.
class FlowPauseProbe : public platform::Component {
 public:
  // Kept in order of arrival, so a test can compare the whole sequence and a repeated post shows
  // up as an extra entry.
  std::vector<std::string> seen;
  void NTF_GLB_PAUSE_ANIMATIONS() { seen.push_back("pause"); }
  void NTF_GLB_UNPAUSE_ANIMATIONS() { seen.push_back("unpause"); }
};

}  // namespace

PLATFORM_COMPONENT(FlowPauseProbe) {
  // These names are the same strings the manage-state test passes to AddObserver.
  b.Handler("NTF_GLB_PAUSE_ANIMATIONS", &FlowPauseProbe::NTF_GLB_PAUSE_ANIMATIONS);
  b.Handler("NTF_GLB_UNPAUSE_ANIMATIONS", &FlowPauseProbe::NTF_GLB_UNPAUSE_ANIMATIONS);
}

namespace {

bool PlayerWaiting(const World& w) {
  // Player() is null until the engine has been built, so it is tested before its state is read.
  return w.Player() && w.Player()->currentState == clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE;
}

// The engine's time scale is the one the interpolators read.
TEST(FlowEngine, ScrollFactorSlowsTheInterpolatorsThatAskForIt) {
  platform::Scene scene;
  scene.Frame(0.1f);
  clEngine::scrollFactor = 0.5f;
  // The two differ only in the last argument. After a frame of 0.1 s the scaled one stands at 0.1
  // * 0.5 = 0.05, the plain one at 0.1.
  clInterpolator scaled(1, 0, 0, true), plain(1, 0, 0, false);
  scaled.process();
  plain.process();
  EXPECT_NEAR(scaled.currentIntepolationValue, 0.05f, 1e-6);
  EXPECT_NEAR(plain.currentIntepolationValue, 0.1f, 1e-6);
  // scrollFactor is static and outlives the test, and there is no World here whose destructor
  // would clear it.
  game_test::ResetProcessState();
}

TEST(FlowEngine, InitialisesInOrderAndWaitsAQuarterSecondForAReadyLevel) {
  World w;
  ASSERT_NE(w.Build(), nullptr);
  // Build() only instantiates the template; the engine leaves STATE_INIT in the first frame.
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_INIT);
  w.Frames(1);
  // Pool, player, director and dispenser have been initialised.
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_START_GAME);
  // The default pool counts of WorldSetup, 2 coins and 5 planters.
  EXPECT_EQ(w.Factory()->enemyArray.size(), 7u);
  EXPECT_EQ(w.Player()->currentState, clJumper::ePlayerState::INIT);
  EXPECT_EQ(w.Director()->currentState, clMaestro::STATE_INIT);
  EXPECT_NE(w.Platform(), nullptr);
  EXPECT_TRUE(w.engine->pEnabled);
  w.Frames(1);
  EXPECT_EQ(w.Director()->currentState, clMaestro::STATE_IDLE);  // ready at once
  // Starts at 1 because the frame just run already counts towards the wait.
  int frames = 1;
  while (w.engine->currentState == clEngine::STATE_START_GAME && frames < 100) {
    w.Frames(1);
    ++frames;
  }
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_IDLE);
  // 0.25 s of 1/60 s frames: the 15th (the sum may fall a hair short of
  // 0.25 there, so allow the 16th).
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 16);
  // The player is not processed before the engine is idle.
  EXPECT_EQ(w.Player()->currentState, clJumper::ePlayerState::INIT);
}

TEST(FlowEngine, TutorialFlagIsTakenOnTheFirstFrameAndClearedOnlyWhenTheRunBegins) {
  for (bool tutorial : {true, false}) {
    SCOPED_TRACE(tutorial);
    World w;
    // Set before the first frame, which is when the engine reads it.
    w.profile->mSetTutorial(tutorial);
    platform::log::Capture log;
    w.Build();
    w.Frames(1);
    EXPECT_EQ(clEngine::tutorialModeActive, tutorial);
    EXPECT_EQ(log.Contains("Activating tutorial"), tutorial);
    // Still stored while the main menu shows: quitting now keeps the tutorial.
    EXPECT_EQ(w.profile->mGetTutorial(), tutorial);
    EXPECT_EQ(clEngine::scrollFactor, clEngine::DEFAULT_SCROLL_FACTOR);
    w.engine->mGameBegin();
    EXPECT_FALSE(w.profile->mGetTutorial());
  }
}

// Plays the world until the player has won (or lost) and is gone.
void EndRun(World& w, bool won) {
  // A player already flying is in a live run, as at the end of the manage-state test, so the start
  // is skipped.
  if (w.Player()->currentState != clJumper::ePlayerState::FLYING) {
    // The player must be waiting for the run before it begins. A failed ASSERT leaves only this
    // helper and not the calling test, which is why callers check the engine's state afterwards.
    ASSERT_TRUE(w.RunUntil([&] { return PlayerWaiting(w); }));
    w.engine->mGameBegin();
    EXPECT_TRUE(clEngine::gameIsLive);
    w.Frames(1);
  }
  if (won) {
    // The default map has a single build target, so finishing this one completes the level.
    w.Platform()->buildTargetsArray[0]->progress = 1;
  } else {
    w.Player()->willDie = true;
    w.Player()->currentState = clJumper::ePlayerState::LOSE;
  }
  // Time for the director to notice the result; it then waits until the player is gone, which the
  // next lines set by hand.
  w.Frames(2);
  ASSERT_EQ(w.Director()->currentState, clMaestro::STATE_WAIT_PLAYER_GONE);
  w.Player()->currentState = clJumper::ePlayerState::DEAD;
  w.Frames(1);
}

// The level is raised for a win and stops at the top of its range; the next
// boot (a fresh read of the saved file) finds the same level.
TEST(FlowEngine, EndOfRunRaisesTheLevelOnlyForAWin) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  // A win at kTop - 1 still rises by one, but at kTop another step would overflow the int32_t, so
  // the level stays.
  const struct {
    bool won;
    int32_t level, after;
  } cases[] = {
      {true, 3, 4}, {false, 3, 3}, {true, kTop - 1, kTop}, {true, kTop, kTop}, {false, kTop, kTop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.won ? "won" : "lost") << " at " << c.level);
    World w;
    w.profile->mSetLevel(c.level);
    // World makes no game manager, so one is added here and registered before the run ends, to see
    // the end of the run reach it.
    auto* manager = w.scene.CreateObject("GameManager").AddComponent<clGameManager>();
    clGameRefs::pGameManager = platform::Handle<clGameManager>(manager);
    w.Build();
    EndRun(w, c.won);
    EXPECT_EQ(w.engine->currentState, clEngine::STATE_DEAD);
    EXPECT_FALSE(clEngine::gameIsLive);
    EXPECT_EQ(w.profile->mGetLevel(), c.after);
    EXPECT_EQ(w.Dispenser()->currentState, clEnemyDispenser::STATE_GAME_OVER);
    EXPECT_EQ(manager->pPrgCtrl, clGameManager::enPrgCtrl::GameOver);
    platform::Object* next = w.scene.Instantiate("Managers/ProfileManager");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetComponent<clProfileManager>()->mGetLevel(), c.after);
  }
}

TEST(FlowEngine, AfterTheRunTheDispenserIsNoLongerProcessed) {
  World w;
  w.Build();
  EndRun(w, true);
  ASSERT_EQ(w.engine->currentState, clEngine::STATE_DEAD);
  clEnemyDispenser* dispenser = w.Dispenser();
  // A halted wave with no enemies left and not yet marked cleared: waveIsCleared staying false
  // below stands for the dispenser being left alone.
  dispenser->currentState = clEnemyDispenser::STATE_WAVE_HALT;
  dispenser->enemyCount = 0;
  dispenser->waveIsCleared = false;
  // The director is put back one step and the player moved, so that the director's change of state
  // and staticPlayerPosition show both are still processed in STATE_DEAD.
  w.Director()->currentState = clMaestro::STATE_WAIT_PLAYER_GONE;
  w.Player()->GetTransform().SetPosition({3, 0, 7});
  w.Frames(2);
  EXPECT_FALSE(dispenser->waveIsCleared);
  EXPECT_EQ(w.Director()->currentState, clMaestro::STATE_GAME_OVER);
  EXPECT_EQ(clJumper::staticPlayerPosition, glm::vec3(3, 0, 7));
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_DEAD);
}

TEST(FlowEngine, ManageStateIsOnlyEnteredFromIdleAndFreezesTheWorld) {
  World w;
  auto* probe = w.scene.CreateObject("Probe").AddComponent<FlowPauseProbe>();
  clNotificationCenter::AddObserver(probe, "NTF_GLB_PAUSE_ANIMATIONS");
  clNotificationCenter::AddObserver(probe, "NTF_GLB_UNPAUSE_ANIMATIONS");
  w.Build();
  w.Frames(2);
  ASSERT_EQ(w.engine->currentState, clEngine::STATE_START_GAME);
  // Still inside the quarter-second wait, so the request must be dropped and not remembered for
  // later.
  w.engine->RequestManageState(clEngine::MANAGE_ACTION_EVENT);
  EXPECT_FALSE(w.engine->requestStateManageFlag);

  ASSERT_TRUE(w.RunUntil([&] { return PlayerWaiting(w); }));
  // In STATE_IDLE the call only raises the flag; the state changes in the next frame.
  w.engine->RequestManageState(clEngine::MANAGE_ACTION_EVENT);
  EXPECT_TRUE(w.engine->requestStateManageFlag);
  w.Frames(1);
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_MANAGE);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause"}));
  // A waiting player would take off on its next processed frame once the game is live, so five
  // frames without a change show that it is frozen.
  clEngine::gameIsLive = true;
  w.Frames(5);
  EXPECT_EQ(w.Player()->currentState, clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE);
  // Unlike the request, the return takes effect within the call: the unpause is posted and the
  // state is idle before another frame runs.
  w.engine->ReturnFromManageState();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "unpause"}));
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_IDLE);
  w.Frames(1);
  EXPECT_EQ(w.Player()->currentState, clJumper::ePlayerState::FLYING);

  EndRun(w, true);
  ASSERT_EQ(w.engine->currentState, clEngine::STATE_DEAD);
  w.engine->RequestManageState(clEngine::MANAGE_ACTION_EVENT);
  w.Frames(1);
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_DEAD);
}

TEST(FlowEngine, SlowMotionDipsThenComesBackToExactlyWhereItWas) {
  World w;
  w.Build();
  ASSERT_TRUE(w.RunUntil([&] { return w.engine->currentState == clEngine::STATE_IDLE; }));
  w.engine->DoSlowMotion();
  EXPECT_FLOAT_EQ(clEngine::scrollFactor, 0.75f);
  EXPECT_TRUE(w.Player()->debugAutoStep);
  float lowest = clEngine::scrollFactor;
  int frames = 0;
  // slowMotionState is -1 again once the effect has ended; the frame limit turns an effect that
  // never ends into a failure and not a hang.
  while (w.engine->slowMotionState != -1 && frames < 600) {
    w.Frames(1);
    ++frames;
    lowest = std::min(lowest, clEngine::scrollFactor);
    EXPECT_LE(clEngine::scrollFactor, 1.0f);
  }
  // The climb from 0.2 to 1 covers 0.8, which at 1/60 a frame takes 48 frames.
  EXPECT_FLOAT_EQ(lowest, 0.2f);
  // Compared exactly, since repeated additions of 1/60 need not land on 1.
  EXPECT_EQ(clEngine::scrollFactor, 1.0f);
  EXPECT_FALSE(w.Player()->debugAutoStep);
  // One second down, then back up by the frame time: 60 + 48 frames.
  EXPECT_NEAR(frames, 108, 2);

  // Turbo writes the same scrollFactor, so it is tried only after the slow motion has finished.
  w.engine->DoTurbo();
  EXPECT_EQ(clEngine::scrollFactor, 2.5f);
  w.engine->EndTurbo();
  EXPECT_EQ(clEngine::scrollFactor, 1.0f);
}

TEST(FlowEngine, ScrollFactorManipulatorForcesTheFactorEveryFrame) {
  World w;
  w.Build();
  w.engine->allowScrollFactorManipulator = true;
  w.engine->scrollFactorManipulator = 0.4f;
  // Three frames take in the initialisation and part of the start wait, so the factor is forced
  // even before the engine is idle.
  w.Frames(3);
  EXPECT_EQ(clEngine::scrollFactor, 0.4f);
}

}  // namespace

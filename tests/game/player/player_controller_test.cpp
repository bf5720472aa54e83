// The player's controller: steering from the finger, statistics, damage,
// the start and win checks, and the end-of-run hand-over to the idle
// manager.
#include <cmath>

#include <glm/geometric.hpp>

#include "game/audio/clGameFx.h"
#include "game/core/clNotificationCenter.h"
#include "game/economy/clIdleManager.h"
#include "game/interactables/clBuildTarget.h"
#include "game/menus/clPopupManager.h"
#include "game/runobjects/clPlatformBase.h"
#include "player_test_util.h"

namespace {

using player_test::PlayerWorld;
using State = clJumper::ePlayerState;

// Zero is along +z and positive angles turn towards +x. atan2 wraps at 180 degrees, so subtracting
// two headings is only meaningful when the turn between them does not cross that point.
float HeadingDegrees(const clJumper& p) {
  const glm::vec3 f = p.GetTransform().Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

struct SteerCase {
  const char* name;
  glm::vec2 delta;  // screen fractions
  float velX;
  float velZ;
};

TEST(PlayerSteering, ScreenOffsetsGiveClampedVelocities) {
  const SteerCase cases[] = {
      {"forward cap reached exactly", {0, 0.390625f}, 0, 0.25f},
      {"full height forward stays capped", {0, 1}, 0, 0.25f},
      {"full height backward capped", {0, -1}, 0, -0.25f},
      {"full width right", {1, 0}, 0.64f, 0},
      {"full width left", {-1, 0}, -0.64f, 0},
      {"small diagonal", {0.1f, 0.1f}, 0.064f, 0.064f},
      {"turn clamp beyond the screen", {20, 0}, 8.0f, 0},
      {"broken offset", {NAN, NAN}, 0, 0},
  };
  // One player serves all cases, since each call replaces the last velocities. The broken offset
  // runs right after the case that ends at 8, so it has to clear the old value, not merely skip
  // the update.
  clJumper p;
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    p.steering.SteerFromScreenDelta(c.delta);
    EXPECT_NEAR(p.steering.desiredVelX, c.velX, 1e-5f);
    EXPECT_NEAR(p.steering.desiredVelZ, c.velZ, 1e-5f);
  }
}

TEST_F(PlayerWorld, FingerOffsetSteersThroughTheInputTranslator) {
  StartPlaying();
  const float h = static_cast<float>(input.ScreenHeight());
  const float w = static_cast<float>(input.ScreenWidth());
  Press({w / 2, 100});
  Frames(1);
  // This step must run before the finger moves, because it fixes the point that later offsets are
  // measured from.
  player->Process();  // the finger goes down here
  MoveTo({w / 2, 100 + 0.5f * h});
  Frames(1);
  player->Process();
  // Half the height gives 0.5 × 0.64 = 0.32, which the walking limit cuts to 0.25.
  EXPECT_NEAR(player->steering.desiredVelZ, 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(player->steering.desiredVelX, 0.0f);  // spent on the turn

  // A full screen width to the right turns by 3.84 degrees in one frame.
  const float before = HeadingDegrees(*player);
  // The height is back at 100, where the finger went down. Offsets count from that point and not
  // from the previous frame, so the forward speed drops to 0 instead of turning backward.
  MoveTo({w / 2 + w, 100});
  Frames(1);
  player->Process();
  EXPECT_NEAR(HeadingDegrees(*player) - before, 3.84f, 1e-3f);
  EXPECT_FLOAT_EQ(player->steering.desiredVelZ, 0.0f);

  Release();
  Frames(2);
  player->Process();
  EXPECT_FLOAT_EQ(player->steering.desiredVelX, 0.0f);
  EXPECT_FLOAT_EQ(player->steering.desiredVelZ, 0.0f);
}

TEST_F(PlayerWorld, NoSteeringWhileMovementIsLocked) {
  StartPlaying();
  // The lock is set before the press, so the finger goes down and moves entirely while steering is
  // off.
  player->steering.canMove = false;
  Press({100, 100});
  Frames(1);
  player->Process();
  MoveTo({100, 900});
  Frames(1);
  player->Process();
  EXPECT_FLOAT_EQ(player->steering.desiredVelZ, 0.0f);
}

// A screen of 768 by 1024, wide enough for its height to get the larger offset factor.
class TabletWorld : public PlayerWorld {
 protected:
  TabletWorld() : PlayerWorld(768, 1024) {}
};

TEST_F(TabletWorld, WiderScreensCountOffsetsOneAndAHalfTimes) {
  StartPlaying();
  Press({384, 100});
  Frames(1);
  player->Process();
  // 0.1 of the height is 0.15 here: 0.15 × 0.016 × 40 = 0.096.
  MoveTo({384, 100 + 0.1f * 1024});
  Frames(1);
  player->Process();
  // Without the factor of 1.5 this would be 0.064. Both values stay under the limit of 0.25, so
  // clamping cannot hide the difference.
  EXPECT_NEAR(player->steering.desiredVelZ, 0.096f, 1e-5f);
}

TEST_F(PlayerWorld, WalkingMovesAlongTheHeadingAndNeverBelowGround) {
  StartPlaying();
  player->steering.desiredVelZ = 0.25f;
  player->FixedUpdate();
  // The velocity is a distance per fixed step, not per second: one step at 0.25 moves the player
  // by 0.25.
  EXPECT_NEAR(player->GetTransform().Position().z, 0.25f, 1e-5f);
  player->GetTransform().SetPosition({0, -0.3f, 0});
  player->steering.desiredVelZ = 0;
  // The speed is 0 here, so lifting the player back to the ground does not depend on walking.
  player->FixedUpdate();
  EXPECT_FLOAT_EQ(player->GetTransform().Position().y, 0.0f);
}

// The three upgrade levels go in, and the four player statistics expected from them come out.
struct StatsCase {
  int strength, speed, skipping;
  int capacity, harvest, build, cap;
};

// The capacity rows fit 50 + 11 per strength level: 50 + 25 × 11 = 325. Level 60 gives 600, the
// same as 50 + 50 × 11, so levels above 50 add nothing. Skipping raises both the build value and
// the cap per hit.
TEST_F(PlayerWorld, StatisticsFollowTheUpgradeLevels) {
  const StatsCase cases[] = {
      {0, 0, 0, 50, 1, 1, 3},
      {25, 0, 0, 325, 1, 1, 3},
      {0, 0, 50, 50, 1, 50, 20},
      {60, 60, 60, 600, 50, 50, 20},
  };
  clIdleManager* idle = clIdleManager::GetInstance();
  ASSERT_NE(idle, nullptr);
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength << "/" << c.speed << "/" << c.skipping);
    idle->strengthLevel = c.strength;
    idle->speedLevel = c.speed;
    idle->skippingLevel = c.skipping;
    player->UpdateStatsToIdleManager();
    EXPECT_EQ(player->baseWoodCarryCapacity, c.capacity);
    EXPECT_EQ(player->baseHitHarvestValue, c.harvest);
    EXPECT_EQ(player->baseHitBuildValue, c.build);
    EXPECT_EQ(player->playerMaxBuildHitCap, c.cap);
  }
}

TEST_F(PlayerWorld, DamageRemovesAtMostWhatIsLeftAndOnlyOnce) {
  StartPlaying();
  player->survival.hp = 20;
  // The return value is the damage really dealt, so a hit of 30 on 20 health reports 20 and a
  // further hit reports 0.
  EXPECT_FLOAT_EQ(player->TakeDamage(30), 20.0f);
  EXPECT_FLOAT_EQ(player->survival.hp, 0.0f);
  EXPECT_FLOAT_EQ(player->TakeDamage(30), 0.0f);
  // The loss happens at the next playing step.
  EXPECT_EQ(player->currentState, State::FLYING);
  player->Process();
  EXPECT_EQ(player->currentState, State::LOSE);
  EXPECT_TRUE(player->willDie);
  EXPECT_FALSE(player->finishedLevel);
}

TEST_F(PlayerWorld, DamageFlashesTheScreenRedAndHitsCloseTogetherShareAFlash) {
  // The request flag is static and outlives a test, so it is cleared here and again at the end.
  clGameFx::screenFlashRequest = false;
  clGameFx* fx = scene.CreateObject("GameFx").AddComponent<clGameFx>();
  const auto redFlashes = [&] {
    int n = 0;
    // Counts the flash objects present under the engine right now, so the second flash is seen as
    // 2 only while the first still exists.
    for (const platform::Transform* t : engine->GetTransform().Children()) n += t->GetObject().Name() == "FlashRed";
    return n;
  };
  StartPlaying();
  player->TakeDamage(5);
  // The second hit falls in the same frame as the first, and the two share one flash.
  player->TakeDamage(5);
  Frames(1);
  EXPECT_EQ(redFlashes(), 1);
  const glm::vec4 tint = fx->FlashTint();
  EXPECT_GT(tint.r, 0.8f);
  EXPECT_LT(tint.g, 0.2f);
  EXPECT_GT(tint.a, 0.3f);
  Frames(6);  // 0.1 s on: held off, not lost
  player->TakeDamage(5);
  // About 7 frames or 0.12 s after the first flash, so the new one is still waiting. The 5 frames
  // below bring it to 0.2 s, past the limit.
  Frames(1);
  EXPECT_EQ(redFlashes(), 1);
  Frames(5);  // past 0.15 s since the flash
  EXPECT_EQ(redFlashes(), 2);
  // Holding back a flash does not hold back damage: three hits of 5 leave 85 of 100.
  EXPECT_FLOAT_EQ(player->survival.hp, 85.0f);
  for (const platform::Transform* t : engine->GetTransform().Children())
    EXPECT_NE(t->GetObject().Name(), "Flash") << "damage flashes red only";
  scene.DestroyImmediate(&fx->GetObject());
  clGameFx::screenFlashRequest = false;
}

TEST_F(PlayerWorld, NoDamageOutsidePlay) {
  player->currentState = State::WAIT_FOR_GAME_IS_LIVE;
  EXPECT_FLOAT_EQ(player->TakeDamage(30), 0.0f);
  EXPECT_FLOAT_EQ(player->survival.hp, 100.0f);
}

TEST_F(PlayerWorld, WithoutAMapThePlayerStaysAtRestAndCannotWin) {
  // The director is ready but its map failed to load: no start point, no
  // platform.
  director->currentState = clMaestro::STATE_IDLE;
  player->currentState = State::INIT;
  player->Process();
  EXPECT_EQ(player->currentState, State::IDLE);
  EXPECT_EQ(clJumper::staticPlayerPosition, clJumper::cDEFAULT_POS);
  StartPlaying();
  // With no platform there are no build targets, and an empty set must not pass for a finished
  // one, however many steps run.
  for (int i = 0; i < 5; ++i) player->Process();
  EXPECT_EQ(player->currentState, State::FLYING);
  EXPECT_FALSE(player->willDie);
}

TEST_F(PlayerWorld, ALevelWithEveryTargetBuiltIsWonAtTheFirstPlayingFrame) {
  platform::Object& map = scene.CreateObject("Map", &director->GetTransform());
  clPlatformBase* level = map.AddComponent<clPlatformBase>();
  clBuildTarget* target = scene.CreateObject("Target", &map.GetTransform()).AddComponent<clBuildTarget>();
  // The win check finds its targets through the director's platforms, so the level is registered
  // there and the target is registered in the level.
  level->buildTargetsArray.push_back(platform::Handle<clBuildTarget>(target));
  director->platformsArray.push_back(platform::Handle<clPlatformBase>(level));
  director->levelMode = clMaestro::MODE_HARDCODED_LEVELS;
  StartPlaying();
  player->Process();
  // The same level with its target unbuilt does not win, which shows that the progress set below
  // is what decides.
  EXPECT_EQ(player->currentState, State::FLYING);
  target->progress = 1;
  player->Process();
  EXPECT_EQ(player->currentState, State::WIN);
  EXPECT_TRUE(player->finishedLevel);
  EXPECT_TRUE(player->willDie);
}

// The frame on which the idle manager hears of the end, counted from the
// first frame in the end state.
int FramesUntilEndRun(clJumper& player, clIdleManager& idle, int limit) {
  // Counting starts at 1. If the limit runs out the result is -1, which matches no expected frame,
  // so a run that does not end fails instead of looping forever.
  for (int frame = 1; frame <= limit; ++frame) {
    player.Process();
    if (idle.runHasEnded) return frame;
  }
  return -1;
}

TEST_F(PlayerWorld, WinPauseThenEarningsThenDead) {
  clIdleManager* idle = clIdleManager::GetInstance();
  ASSERT_NE(idle, nullptr);
  Frames(1);  // the idle manager observes its notifications
  StartPlaying();
  // The pause adds up 0.016 per call to Process, whatever the scene time does: 5.0 / 0.016 =
  // 312.5, so the 313th call is the first one past it.
  player->ActivateWinCondition();
  ASSERT_EQ(player->currentState, State::WIN);
  // 5.0 s at a fixed 0.016 per processed frame.
  EXPECT_EQ(FramesUntilEndRun(*player, *idle, 400), 313);
  // Waiting for the earnings to be taken.
  for (int i = 0; i < 10; ++i) player->Process();
  EXPECT_EQ(player->currentState, State::WIN);
  // Taking the earnings goes through the notification: the idle manager answers button A by
  // setting triggerGameOver, and the player goes to DEAD only once it sees that flag.
  clNotificationCenter::PostNotification(nullptr, clNotificationNames::NTF_BTN_COLLECT_RUN,
                                         {{clPopupManager::HASH_RESULT, clPopupManager::RESULT_BTN_A}});
  ASSERT_TRUE(idle->triggerGameOver);
  player->Process();
  EXPECT_EQ(player->currentState, State::DEAD);
  EXPECT_EQ(static_cast<int>(State::DEAD), 333);
}

TEST_F(PlayerWorld, LossPauseIsFourSeconds) {
  clIdleManager* idle = clIdleManager::GetInstance();
  ASSERT_NE(idle, nullptr);
  StartPlaying();
  player->TerminateThePlayerAndGameOver();
  ASSERT_EQ(player->currentState, State::LOSE);
  const int frame = FramesUntilEndRun(*player, *idle, 400);
  // 4.0 / 0.016 = 250; the single-precision sum lands on either side.
  EXPECT_GE(frame, 250);
  EXPECT_LE(frame, 251);
  // Set directly, so this test covers the pause and the last step without the notification.
  idle->triggerGameOver = true;
  player->Process();
  EXPECT_EQ(player->currentState, State::DEAD);
}

TEST_F(PlayerWorld, WinAndLossHappenOnceWhicheverComesFirst) {
  StartPlaying();
  player->ActivateWinCondition();
  // The loss arrives after the run is already won and must change neither the state nor
  // finishedLevel.
  player->TerminateThePlayerAndGameOver();
  EXPECT_EQ(player->currentState, State::WIN);
  EXPECT_TRUE(player->finishedLevel);
}

TEST_F(PlayerWorld, WinEarningsRoundDownToHundreds) {
  clIdleManager* idle = clIdleManager::GetInstance();
  ASSERT_NE(idle, nullptr);
  // The level has to be set before the win, because the earnings are worked out in
  // ActivateWinCondition.
  director->currentLevel = 3;
  StartPlaying();
  player->ActivateWinCondition();
  // (int)((a + b + c) / 2.26) + level × 225, in whole hundreds.
  const float sum = static_cast<float>(idle->GetStrengthUpgradeCost() + idle->GetSpeedUpgradeCost() +
                                       idle->GetSkippingUpgradeCost());
  // The costs are cut to a whole number before the level's share is added, and the integer
  // division then drops the rest. A sum of 500 gives 221 + 675 = 896, so 800.
  const int expected = (static_cast<int>(sum / 2.26f) + 3 * 225) / 100 * 100;
  EXPECT_EQ(player->buildEarnings, expected);
  EXPECT_EQ(player->buildEarnings % 100, 0);
  EXPECT_GT(player->buildEarnings, 0);
}

}  // namespace

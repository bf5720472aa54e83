// Standing characters: they face a player who comes close, look around at
// random otherwise, and keep still when told to do neither.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/game_test_fixture.h"
#include "game/interactables/clStaticNPC.h"
#include "game/player/clJumper.h"
#include "platform/random/random.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

// Steps a lone clStaticNPC in fixed frames of 0.02 s and checks its heading and its look timer. No
// player object exists: tests write the static position clJumper::staticPlayerPosition before
// running frames. NpcScene seeds the random generator before it creates the character, so the
// random looks repeat from run to run.
constexpr float kFrame = 0.02f;

struct NpcScene {
  NpcScene() {
    platform::random().Seed(3);
    npc = scene.CreateObject("Npc").AddComponent<clStaticNPC>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  glm::vec3 Forward() const { return npc->GetTransform().Forward(); }
  game_test::ProcessStateReset reset;
  platform::Scene scene;
  clStaticNPC* npc = nullptr;
};

TEST(StaticNPC, FacesAPlayerCloserThanFiveElseLooksAround) {
  const struct {
    float distance;
    bool facesPlayer;
  } cases[] = {{4.9f, true}, {5.0f, false}, {8.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    NpcScene s;
    // Player ahead and to the right.
    clJumper::staticPlayerPosition = {c.distance * 0.8f, 0.0f, c.distance * 0.6f};
    // (0.8, 0.6) has length 1, so the player stands exactly c.distance away. The 300 frames, 6 s,
    // leave time to turn and to pass the 3 s look timer.
    s.Frames(300);
    const glm::vec3 towards = glm::normalize(glm::vec3(0.8f, 0, 0.6f));
    const bool faces = glm::dot(s.Forward(), towards) > 0.999f;
    EXPECT_EQ(faces, c.facesPlayer);
    EXPECT_NEAR(s.Forward().y, 0, 1e-4f);
  }
}

TEST(StaticNPC, RandomLookTimer) {
  const struct {
    bool ifNotLooking, always;
    int framesToFirstPick;  // -1: never picks
  } cases[] = {
      {true, false, 151},   // past 3 s
      {true, true, 76},     // two steps a frame: past 1.5 s
      {false, true, 151},
      {false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ifNotLooking << c.always);
    NpcScene s;
    clJumper::staticPlayerPosition = {100, 0, 100};
    s.npc->lookAtRandomPositionIfNotLookingAtPlayer = c.ifNotLooking;
    s.npc->lookAtRandomPosition = c.always;
    const glm::quat start = s.npc->GetTransform().Rotation();
    if (c.framesToFirstPick < 0) {
      s.Frames(400);
      EXPECT_FLOAT_EQ(glm::dot(s.npc->GetTransform().Rotation(), start), 1.0f);
      continue;
    }
    // One frame before the pick the timer is still running; the next frame must restart it. 150 *
    // 0.02 only reaches 3 s, and 151 frames pass it.
    s.Frames(c.framesToFirstPick - 1);
    EXPECT_GT(s.npc->LookElapsedTime(), 0);
    s.Frames(1);
    EXPECT_LT(s.npc->LookElapsedTime(), 2 * kFrame);
  }
}

TEST(StaticNPC, PlayerStandingOnTheCharacterKeepsItsHeading) {
  NpcScene s;
  s.npc->lookAtRandomPositionIfNotLookingAtPlayer = false;
  // Straight above, the horizontal direction is zero, and normalizing it would give NaN; the
  // character must keep facing +z.
  clJumper::staticPlayerPosition = {0, 2, 0};
  s.Frames(10);
  EXPECT_FALSE(glm::any(glm::isnan(s.Forward())));
  EXPECT_NEAR(glm::dot(s.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

}  // namespace

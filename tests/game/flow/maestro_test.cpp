// The level director: which level a world plays, its map, the trees it
// plants, the ready event, and the level data faults it survives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/flow/flow_test_util.h"
#include "game/flow/clGameManager.h"
#include "game/flow/clMaestro.h"
#include "game/interactables/clBuildTarget.h"
#include "game/menus/clThemeManager.h"
#include "platform/render/camera.h"
#include "platform/log/log.h"
#include "game/runobjects/clEnemy_A.h"
#include "game/world/clMainCamera.h"

namespace {

using flow_test::World;
using flow_test::WorldSetup;

// Safe to poll from the first frame, since a missing director is answered with false. Idle alone
// is not enough: the fade-in request is what tells the rest of the game that the level may be
// shown.
bool DirectorReady(const World& w) {
  return w.Director() && w.Director()->currentState == clMaestro::STATE_IDLE && w.Director()->hasRequestedFadeIn;
}

// A debug target other than -1 replaces the profile level, and the chosen index is then wrapped at
// four definitions. Level 9 gives 9 % 4 = 1, and debug target 6 gives 2 whatever the profile says.
// In the last row -5 does count as a target: it becomes 0, where profile level 5 would have given
// 1.
TEST(FlowMaestro, LevelIndexChoosesTheDefinitionAndItsMap) {
  const struct {
    int profileLevel;
    int debugTarget;
    int definition;  // currentLevel
    const char* map;
  } cases[] = {
      {0, -1, 0, "Map0"}, {3, -1, 3, "Map3"}, {4, -1, 0, "Map0"},  {9, -1, 1, "Map1"},
      {2, 1, 1, "Map1"},  {9, 2, 2, "Map2"},  {0, 6, 2, "Map2"},   {-1, -1, 0, "Map0"},
      {-7, -1, 0, "Map0"}, {5, -5, 0, "Map0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("profile level " + std::to_string(c.profileLevel) + ", debug " + std::to_string(c.debugTarget));
    World w;
    ASSERT_NE(w.profile, nullptr);
    w.profile->mSetLevel(c.profileLevel);
    ASSERT_NE(w.Build(), nullptr);
    // Has to be set after `Build`, which creates the director, and before the first frame, since
    // the director picks its level while frames run.
    w.Director()->DEBUG_TargetLevel = c.debugTarget;
    ASSERT_TRUE(w.RunUntil([&] { return DirectorReady(w); }));
    EXPECT_EQ(w.Director()->currentLevel, c.definition);
    EXPECT_EQ(w.Director()->levelMode, clMaestro::MODE_HARDCODED_LEVELS);
    ASSERT_NE(w.Platform(), nullptr);
    EXPECT_EQ(w.Platform()->GetObject().Name(), c.map);
    // Built under the director's root, at the origin.
    EXPECT_EQ(w.Platform()->GetTransform().Parent(), w.Director()->root.Get());
    FLOW_EXPECT_VEC3_NEAR(w.Platform()->GetTransform().Position(), glm::vec3(0, 0, 0), 1e-6);
  }
}

// In the default setup definition and map numbers agree, so mixing them up would go unseen. Here
// they differ: level 4 wraps at three definitions to 1, and `mapOf[1]` is 0, so `currentLevel` is
// 1 while the map is `Map0`.
TEST(FlowMaestro, DefinitionsNameTheirMapIndex) {
  WorldSetup setup;
  setup.definitions = 3;
  setup.mapOf = {2, 0, 1};
  setup.maps = 3;
  World w(setup);
  w.profile->mSetLevel(4);  // definition 1 -> map 0
  w.Build();
  ASSERT_TRUE(w.RunUntil([&] { return DirectorReady(w); }));
  EXPECT_EQ(w.Director()->currentLevel, 1);
  ASSERT_NE(w.Platform(), nullptr);
  EXPECT_EQ(w.Platform()->GetObject().Name(), "Map0");
}

// Position, the static copy other code can read, and the facing are checked together, because all
// have to be in place before the player starts waiting for the run.
TEST(FlowMaestro, PlayerStandsAtTheStartPointOnceTheLevelIsReady) {
  World w;
  w.profile->mSetLevel(2);
  w.Build();
  ASSERT_TRUE(w.RunUntil([&] { return w.Player() && w.Player()->currentState == clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE; }));
  const glm::vec3 p = w.Player()->GetTransform().Position();
  EXPECT_NEAR(p.x, 2, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  EXPECT_NEAR(clJumper::staticPlayerPosition.x, 2, 1e-4);
  EXPECT_NEAR(w.Player()->GetTransform().EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(w.Director()->playerStartPos.Get(), w.Platform()->playerStartPos.Get());
}

// Level data that cannot be played: logged, and the world still becomes
// ready (so the menu fades in) instead of hanging on a black screen.
TEST(FlowMaestro, UnplayableLevelDataIsLoggedAndTheWorldStillGetsReady) {
  // `setup` alters the level data before the world is made, `files` alters the written templates
  // afterwards but before `Build`; null means that stage is left alone. The index in the messages
  // is the definition's, not the map's, which is why a map index of 7 is still reported as index
  // 0.
  const struct {
    const char* name;
    std::function<void(WorldSetup&)> setup;
    std::function<void(World&)> files;
    const char* log;
  } cases[] = {
      {"empty level list", [](WorldSetup& s) { s.definitions = 0; }, nullptr,
       "ERROR: no level definitions; there is no level to play"},
      {"map index past the template list", [](WorldSetup& s) { s.mapOf = {7}; }, nullptr,
       "ERROR: Unable to instantiate Hardcoded level with index: 0"},
      {"negative map index", [](WorldSetup& s) { s.mapOf = {-1}; }, nullptr,
       "ERROR: Unable to instantiate Hardcoded level with index: 0"},
      {"map template missing", nullptr,
       [](World& w) { w.res.Remove("Test/Map0"); },
       "ERROR: Unable to instantiate Hardcoded level with index: 0"},
      {"map not valid JSON", nullptr, [](World& w) { w.res.Write("Test/Map0", "{ nope"); },
       "ERROR: Unable to instantiate Hardcoded level with index: 0"},
      {"map without a platform", nullptr, [](World& w) { w.res.Write("Test/Map0", R"({"name": "Bare"})"); },
       "ERROR: Unable to retrieve hardcoded level platform script with index: 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorldSetup setup;
    if (c.setup) c.setup(setup);
    World w(setup);
    if (c.files) c.files(w);
    // Opened before `Build`, so errors logged while the world is put together are caught as well
    // as those from later frames.
    platform::log::Capture log;
    ASSERT_NE(w.Build(), nullptr);
    ASSERT_TRUE(w.RunUntil([&] { return w.Player()->currentState == clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE; }));
    EXPECT_TRUE(log.Contains(c.log));
    // Holds for the bare map too: a map that loads but has no platform script leaves the director
    // without a platform, the same end state as a map that does not load.
    EXPECT_EQ(w.Platform(), nullptr);
    EXPECT_TRUE(w.Director()->hasRequestedFadeIn);
    // The player waits at its default place; nothing was planted.
    EXPECT_EQ(w.Player()->GetTransform().Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(w.Dispenser()->enemyCount, 0);
    // Playing it does not win and does not crash.
    w.engine->mGameBegin();
    w.Frames(10);
    // Still flying after ten frames: having no platform must not count as having built every
    // target. A platform with zero targets behaves differently, as the next test shows.
    EXPECT_EQ(w.Player()->currentState, clJumper::ePlayerState::FLYING);
  }
}

// With no targets, `AllTargetsBuilt` is true from the start, so the win comes within three frames
// of the run's beginning. The fault is only logged, and the level loads like any other.
TEST(FlowMaestro, MapWithoutBuildTargetIsLoggedAndWonAsSoonAsPlayed) {
  WorldSetup setup;
  setup.targetsPerMap = 0;
  World w(setup);
  w.profile->mSetLevel(1);
  platform::log::Capture log;
  w.Build();
  ASSERT_TRUE(w.RunUntil([&] { return w.Player()->currentState == clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE; }));
  EXPECT_TRUE(log.Contains("ERROR: LEVEL 1 has no build target assigned"));
  ASSERT_NE(w.Platform(), nullptr);
  EXPECT_TRUE(w.Platform()->AllTargetsBuilt());
  w.engine->mGameBegin();
  w.Frames(3);
  EXPECT_EQ(w.Player()->currentState, clJumper::ePlayerState::WIN);
  EXPECT_TRUE(w.Player()->finishedLevel);
}

TEST(FlowMaestro, ReadyEventIsRaisedOncePerWorld) {
  World w;
  auto* manager = w.scene.CreateObject("GameManager").AddComponent<clGameManager>();
  // The manager is created by hand and registered before `Build`, so that the ready event finds a
  // receiver. Its log line is what the test counts.
  clGameRefs::pGameManager = platform::Handle<clGameManager>(manager);
  platform::log::Capture log;
  w.Build();
  // Runs far past the moment the level gets ready, so an event raised again from the idle state
  // would push the count above one.
  w.Frames(300);
  EXPECT_EQ(w.Director()->currentState, clMaestro::STATE_IDLE);
  EXPECT_EQ(log.Count("GAME MANAGER: world ready"), 1u);
  EXPECT_EQ(manager->pPrgCtrl, clGameManager::enPrgCtrl::MainMenu);
}

// The camera has to exist before the director prepares the level. No theme manager is present
// here, and the first look is the one shown.
TEST(FlowMaestro, ReadyLevelSetsTheCameraOffsetsAndShowsOneLook) {
  World w;
  platform::Object& cam = w.scene.CreateObject("MainCamera");
  cam.AddComponent<platform::Camera>();
  auto* camera = cam.AddComponent<clMainCamera>();
  // Starts as true so that the false seen later can only come from the level setup, not from a
  // default.
  camera->dynamicOffsetZ = true;
  w.Build();
  ASSERT_TRUE(w.RunUntil([&] { return DirectorReady(w); }));
  EXPECT_FALSE(camera->dynamicOffsetZ);
  EXPECT_EQ(camera->playerOffsetY, 0);
  EXPECT_EQ(camera->playerOffsetZ, 0);
  EXPECT_EQ(camera->playerOffsetX, 2);
  const auto& looks = w.Platform()->visualRoots;
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_TRUE(looks[0]->ActiveSelf());
  EXPECT_FALSE(looks[1]->ActiveSelf());
  // The tutorial content shows when the run begins.
  EXPECT_FALSE(w.Platform()->tutorialRoot->ActiveSelf());
  w.engine->mGameBegin();
  EXPECT_TRUE(w.Platform()->tutorialRoot->ActiveSelf());
}

// Index 1 picks the second look; 2 and -1 lie outside the two looks and both end at the first, so
// exactly one look is active in each case.
TEST(FlowMaestro, LookOfTheMapFollowsTheThemeManager) {
  const struct {
    int visuals;
    bool a, b;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {-1, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visuals);
    World w;
    auto* themes = w.scene.CreateObject("ThemeManager").AddComponent<clThemeManager>();
    // Set before `Build`, because the look is chosen while the level is being prepared.
    themes->platformVisualsIdx = c.visuals;
    w.Build();
    ASSERT_TRUE(w.RunUntil([&] { return DirectorReady(w); }));
    EXPECT_EQ(w.Platform()->visualRoots[0]->ActiveSelf(), c.a);
    EXPECT_EQ(w.Platform()->visualRoots[1]->ActiveSelf(), c.b);
  }
}

TEST(FlowMaestro, PlantsOneTreeNearEachSpawnNode) {
  WorldSetup setup;
  setup.nodesPerMap = 4;
  World w(setup);
  w.Build();
  // Waiting longer would spoil the check, since the planters return to the pool after planting and
  // would then be skipped below.
  w.Frames(2);  // init, then the director's first step plants
  ASSERT_NE(w.Platform(), nullptr);
  EXPECT_EQ(w.Dispenser()->enemyCount, 4);
  std::multiset<int> nodesHit;
  for (const auto& h : w.Factory()->enemyArray) {
    auto* planter = dynamic_cast<clEnemy_A*>(h.Get());
    // The factory's array holds the whole pool, including other enemy kinds and planters not in
    // use; only planters now in play count.
    if (!planter || planter->IsAvailable()) continue;
    const glm::vec3 p = planter->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.y, clMaestro::cSPAWN_HEIGHT);
    const int node = static_cast<int>(std::lround(p.x / 4));
    EXPECT_LE(std::abs(p.x - node * 4.0f), 1.0f);
    EXPECT_LE(std::abs(p.z - 10.0f), 1.0f);
    nodesHit.insert(node);
    // The tree stays at the node, beside the planter.
    ASSERT_TRUE(planter->tree);
    EXPECT_EQ(planter->tree->GetTransform().Parent(), &w.Factory()->GetTransform());
    FLOW_EXPECT_VEC3_NEAR(planter->tree->GetTransform().Position(), p, 1e-4);
  }
  // A multiset keeps duplicates, so two planters at one node would show up as {0, 0, 2, 3} instead
  // of being merged.
  EXPECT_EQ(nodesHit, (std::multiset<int>{0, 1, 2, 3}));
}

// A request above the node count is refused as a whole: five on three nodes plants none, not
// three. Zero is accepted and does nothing, and two raises the count to two.
TEST(FlowMaestro, SpawnEnemiesRefusesMoreThanItsNodes) {
  World w;  // three nodes
  w.Build();
  ASSERT_TRUE(w.RunUntil([&] { return w.engine->currentState == clEngine::STATE_IDLE; }));
  // Brings the count down to zero, so the numbers below come from the direct calls alone.
  w.Frames(1);  // the planters went back to the pool
  EXPECT_EQ(w.Dispenser()->enemyCount, 0);
  platform::log::Capture log;
  w.Platform()->SpawnEnemies(5);
  EXPECT_TRUE(log.Contains("ERROR: attempting to generate more enemies at platform than available spawn nodes: Map0"));
  EXPECT_EQ(w.Dispenser()->enemyCount, 0);
  w.Platform()->SpawnEnemies(0);
  EXPECT_EQ(w.Dispenser()->enemyCount, 0);
  w.Platform()->SpawnEnemies(2);
  EXPECT_EQ(w.Dispenser()->enemyCount, 2);
}

// Draws `size` different indices below `pool`. A pool that is too small is raised to the size, so
// 4 of 2 yields the numbers 0 to 3 in some order. A size below one logs an error and leaves the
// list empty.
TEST(FlowMaestro, RandomSpawnIndicesAreDistinctAndWithinThePool) {
  const struct {
    int size, pool;
    size_t expectedSize;
    int expectedPool;  // indices fall below this
    const char* log;   // null: none
  } cases[] = {
      {3, 3, 3, 3, nullptr},
      {2, 6, 2, 6, nullptr},
      {6, 6, 6, 6, nullptr},
      {4, 2, 4, 4, "ERROR: index pool is smaller than the final array size. Fixing pool max to array size"},
      {0, 5, 0, 0, "ERROR: final array Size < 1"},
      {-3, 5, 0, 0, "ERROR: final array Size < 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " of " + std::to_string(c.pool));
    // The draw is random, so a single round could pass by luck; each round has its own log capture
    // to keep messages apart.
    for (int round = 0; round < 20; ++round) {
      platform::log::Capture log;
      // Holds an old entry on purpose: the function has to replace the list's contents, even when
      // the size is refused and the result is empty.
      std::vector<int> out = {99};
      clPlatformBase::GenerateRandomSpawnListIndexes(c.size, c.pool, out);
      ASSERT_EQ(out.size(), c.expectedSize);
      EXPECT_EQ(std::set<int>(out.begin(), out.end()).size(), out.size());
      for (int i : out) {
        EXPECT_GE(i, 0);
        EXPECT_LT(i, c.expectedPool);
      }
      if (c.log)
        EXPECT_TRUE(log.Contains(c.log));
      else
        EXPECT_TRUE(log.Lines().empty());
    }
  }
}

// Each loss raises the level by one and each win lowers it by one, clamped to 0 and 5. Eight
// losses give 1, 2, 3, 4, 5, 5, 5, 5, which is why the line with 5 is counted four times; eight
// wins give 4, 3, 2, 1 and then 0 four times.
TEST(FlowMaestro, DifficultyAdjustmentStaysWithinItsRange) {
  World w;
  w.Build();
  w.Frames(1);
  clMaestro* d = w.Director();
  d->DEBUG_DumpDifficultyData = true;
  platform::log::Capture log;
  for (int i = 0; i < 8; ++i) d->EventPlayerLost(false);
  EXPECT_EQ(clMaestro::currentDifficultyAdjustmentLevel, clMaestro::cMAX_DIFFICULTY_ADJUSTMENT);
  EXPECT_TRUE(clMaestro::playerHasLostLastGame);
  EXPECT_EQ(log.Count("Difficulty system: currentDifficultyAdjustmentLevel: 5"), 4u);
  for (int i = 0; i < 8; ++i) d->EventPlayerWin();
  EXPECT_EQ(clMaestro::currentDifficultyAdjustmentLevel, 0);
  EXPECT_FALSE(clMaestro::playerHasLostLastGame);
  EXPECT_EQ(log.Count("Difficulty system: currentDifficultyAdjustmentLevel: 0"), 4u);
}

// Levels past the end wrap, so 9 of 4 gives 1, but negative ones go to 0 and do not wrap
// backwards. With a count of zero the answer is -1 for any level here, negative ones included,
// meaning that there is no level to play.
TEST(FlowMaestro, WrapLevelIndex) {
  const struct {
    int level, count, expected;
  } cases[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 0}, {9, 4, 1}, {-1, 4, 0}, {-9, 4, 0}, {5, 1, 0}, {2, 0, -1}, {-2, 0, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(clMaestro::mWrapLevelIndex(c.level, c.count), c.expected) << c.level << " of " << c.count;
}

// Follows the end of a run frame by frame: the finished target makes the player win, the director
// notices one frame later and halts the enemy waves, and then it waits for the player's state to
// change.
TEST(FlowMaestro, WaitsForThePlayerToBeGoneThenReportsGameOver) {
  World w;
  w.Build();
  ASSERT_TRUE(w.RunUntil([&] { return w.Player()->currentState == clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE; }));
  w.engine->mGameBegin();
  w.Frames(1);
  ASSERT_EQ(w.Player()->currentState, clJumper::ePlayerState::FLYING);
  // Finishes the target directly instead of playing the building, which is enough for the win.
  w.Platform()->buildTargetsArray[0]->progress = 1;
  w.Frames(1);
  EXPECT_TRUE(w.Player()->willDie);
  EXPECT_EQ(w.Player()->currentState, clJumper::ePlayerState::WIN);
  w.Frames(1);
  EXPECT_EQ(w.Director()->currentState, clMaestro::STATE_WAIT_PLAYER_GONE);
  EXPECT_EQ(w.Dispenser()->currentState, clEnemyDispenser::STATE_WAVE_HALT);
  // Twenty idle frames show that the wait has no such short timeout; it ends on the player's
  // state.
  w.Frames(20);
  EXPECT_EQ(w.Director()->currentState, clMaestro::STATE_WAIT_PLAYER_GONE);
  // Stands in for the player's own exit. One frame later the engine is dead and the director has
  // reached game over, both within the same frame.
  w.Player()->currentState = clJumper::ePlayerState::DEAD;
  w.Frames(1);
  EXPECT_EQ(w.engine->currentState, clEngine::STATE_DEAD);
  EXPECT_EQ(w.Director()->currentState, clMaestro::STATE_GAME_OVER);
}

}  // namespace

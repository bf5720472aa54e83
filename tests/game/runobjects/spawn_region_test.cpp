// Spawn regions: start-up delay and checks, bursts on nodes and on a grid,
// limits, ranges, and what happens when the run's pool goes away.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/flow_test_util.h"
#include "game/runobjects/clCoin.h"
#include "game/runobjects/clSpawnRegion.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

namespace {

using flow_test::World;
using flow_test::WorldSetup;
using State = clSpawnRegion::eState;

// A region under the engine with spawn points at the given positions;
// `fields` are more of its template fields, as JSON text.
std::string RegionJson(const std::vector<glm::vec3>& points, const std::string& fields,
                       const glm::vec3& at = {0, 0, 0}) {
  // Two lists grow side by side: the references the region holds and the child objects they name.
  // They must agree, so a point with index 0 becomes Region/P0 in one and a child called P0 in the
  // other.
  std::ostringstream refs, objs, out;
  for (size_t i = 0; i < points.size(); ++i) {
    const char* sep = i ? ", " : "";
    refs << sep << "\"Region/P" << i << "\"";
    objs << sep << "{\"name\": \"P" << i << "\", \"position\": [" << points[i].x << ", " << points[i].y << ", "
         << points[i].z << "]}";
  }
  // The text opens with a comma because it is added behind the engine's other children. The extra
  // fields get their comma only when there are some, since an empty string would otherwise leave a
  // stray one in the JSON.
  out << R"(, {"name": "Region", "position": [)" << at.x << ", " << at.y << ", " << at.z
      << R"(], "components": [{"type": "clSpawnRegion", "spawnPoints": [)" << refs.str() << "]"
      << (fields.empty() ? "" : ", ") << fields << R"(}], "children": [)" << objs.str() << "]}";
  return out.str();
}

struct RegionWorld {
  explicit RegionWorld(const std::string& region, int coins = 12) : w(Setup(region, coins)) {
    // Seeded before the world is built, so that each draw from then on is the same in every run.
    // The region pointer is borrowed from the scene inside w and is valid as long as w is.
    platform::random().Seed(20240305);
    w.Build();
    r = w.engine->GetObject().FindChild("Region")->GetComponent<clSpawnRegion>();
  }
  static WorldSetup Setup(const std::string& region, int coins) {
    WorldSetup setup;
    setup.nodesPerMap = 0;
    setup.poolCounts = {coins, 1};
    setup.extraEngineChildren = region;
    return setup;
  }
  // Coins in play, by position (x, z).
  std::vector<std::pair<float, float>> Placed() const {
    // The pool's array holds idle objects and other kinds as well, so an entry counts if it is a
    // coin and is not available.
    std::vector<std::pair<float, float>> out;
    for (const auto& h : w.Factory()->enemyArray)
      if (auto* c = dynamic_cast<clCoin*>(h.Get()); c && !c->IsAvailable())
        out.emplace_back(c->GetTransform().Position().x, c->GetTransform().Position().z);
    return out;
  }
  World w;
  clSpawnRegion* r = nullptr;
};

// The x values differ, so x alone tells which point a coin was placed on.
const std::vector<glm::vec3> kThree = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};

TEST(RunObjectsSpawnRegion, StartsOnTheThirdFrameThenBurstsOnce) {
  RegionWorld rw(RegionJson(kThree, ""));
  clSpawnRegion* r = rw.r;
  rw.w.Frames(1);
  EXPECT_EQ(r->currentState, State::INIT_FRAME_DELAY);
  EXPECT_EQ(r->frameDelayCounter, 2);
  rw.w.Frames(1);
  EXPECT_EQ(r->currentState, State::INIT_FRAME_DELAY);
  // The generator is static and keeps counting across regions and tests, so the ID is checked
  // against the value before the start and not against a fixed number. The region takes its ID and
  // registers with the factory in the third frame; the burst follows in the fourth.
  const int guidBefore = clSpawnRegion::spawnRegionGlobalUniqueIDGenerator;
  rw.w.Frames(1);
  EXPECT_EQ(r->currentState, State::ACTIVE);
  EXPECT_EQ(r->spawnRegionGUID, guidBefore + 1);
  ASSERT_EQ(rw.w.Factory()->spawnRegions.size(), 1u);
  EXPECT_EQ(rw.w.Factory()->spawnRegions[0].Get(), r);
  EXPECT_TRUE(rw.Placed().empty());
  rw.w.Frames(1);
  EXPECT_EQ(r->currentState, State::STOPPED);
  EXPECT_EQ(rw.Placed().size(), 3u);
  EXPECT_EQ(r->activeCount, 3);
  EXPECT_EQ(r->spawnedCount, 3);
  rw.w.Frames(5);
  EXPECT_EQ(rw.Placed().size(), 3u);
}

TEST(RunObjectsSpawnRegion, BurstLimits) {
  // Each row sets one limit against three points, and the smaller number wins: an amount of 5
  // still gives 3. Zero means no coin at all and is not read as unlimited.
  const struct {
    const char* fields;
    size_t placed;
  } cases[] = {
      {R"("amountPerBurst": 2)", 2},
      {R"("amountPerBurst": 0)", 0},
      {R"("targetCount": 1)", 1},
      {R"("maxInstances": 2)", 2},
      {R"("amountPerBurst": 5)", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    RegionWorld rw(RegionJson(kThree, c.fields));
    rw.w.Frames(4);
    EXPECT_EQ(rw.Placed().size(), c.placed);
  }
  // No more objects than the pool has.
  RegionWorld small(RegionJson(kThree, ""), 2);
  small.w.Frames(4);
  EXPECT_EQ(small.Placed().size(), 2u);
  EXPECT_EQ(small.r->activeCount, 2);
}

TEST(RunObjectsSpawnRegion, ProbabilityMaySkipButNeverLooksPastTheBurstAmount) {
  // A rate of 0 gives a burst in each frame. 60 bursts of 2 make at most 120 coins, below both the
  // maximum of 1000 and the pool of 400, so a short burst can only come from the draw.
  RegionWorld rw(RegionJson(kThree, R"("mode": 2, "rate": 0, "maxInstances": 1000, "amountPerBurst": 2,
                                        "randomness": 1, "randomRange": 2)"),
                 400);
  rw.w.Frames(3);
  ASSERT_EQ(rw.r->currentState, State::ACTIVE);
  std::set<float> xs;
  int shortBursts = 0;
  for (int burst = 0; burst < 60; ++burst) {
    const int before = rw.r->spawnedCount;
    rw.w.Frames(1);
    const int made = rw.r->spawnedCount - before;
    EXPECT_LE(made, 2);
    if (made < 2) ++shortBursts;
  }
  for (const auto& p : rw.Placed()) xs.insert(p.first);
  // The third point at x = 10 must stay empty. A skipped point uses up its place in the burst, so
  // a burst of 2 looks at the first two points and does not move on to find a replacement.
  EXPECT_EQ(xs, (std::set<float>{0, 5}));
  EXPECT_GT(shortBursts, 0);
}

// A range with nothing to draw from never skips a point.
TEST(RunObjectsSpawnRegion, ProbabilityWithoutARangeToDrawFromPlacesEverywhere) {
  for (int range : {1, 0, -3}) {
    SCOPED_TRACE(range);
    RegionWorld rw(RegionJson(kThree, R"("randomness": 1, "randomRange": )" + std::to_string(range)));
    rw.w.Frames(4);
    EXPECT_EQ(rw.Placed().size(), 3u);
  }
}

TEST(RunObjectsSpawnRegion, RectPlacesOnTheGridFromTheFirstCorner) {
  // The corners are (0, 0) and (4, -6). Three columns give steps of 4 / 2 = 2 in x, three rows
  // steps of -6 / 2 = -3 in z. A single row or column has no step to divide by and stays on the
  // first corner. Filling goes row by row, so an amount of 4 takes the first row and one cell of
  // the second.
  const struct {
    int rows, columns, amount;
    std::set<std::pair<float, float>> cells;
  } cases[] = {
      {3, 3, -1, {{0, 0}, {2, 0}, {4, 0}, {0, -3}, {2, -3}, {4, -3}, {0, -6}, {2, -6}, {4, -6}}},
      {1, 3, -1, {{0, 0}, {2, 0}, {4, 0}}},
      {3, 1, -1, {{0, 0}, {0, -3}, {0, -6}}},
      {3, 3, 4, {{0, 0}, {2, 0}, {4, 0}, {0, -3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
    RegionWorld rw(RegionJson({{0, 0, 0}, {4, 0, -6}}, R"("shape": 1, "randomRange": 1, "rowCount": )" +
                                                         std::to_string(c.rows) + R"(, "columnCount": )" +
                                                         std::to_string(c.columns) + R"(, "amountPerBurst": )" +
                                                         std::to_string(c.amount)));
    rw.w.Frames(4);
    const auto placed = rw.Placed();
    std::set<std::pair<float, float>> got;
    for (const auto& p : placed) got.emplace(std::round(p.first * 1000) / 1000, std::round(p.second * 1000) / 1000);
    // The number of coins is compared as well because the set would hide two coins placed on the
    // same cell.
    EXPECT_EQ(placed.size(), c.cells.size());
    EXPECT_EQ(got, c.cells);
  }
}

TEST(RunObjectsSpawnRegion, EndlessRegionKeepsAtMostItsMaximumInPlay) {
  RegionWorld rw(RegionJson(kThree, R"("mode": 2, "rate": 1, "maxInstances": 3)"));
  rw.w.Frames(3 + 60 * 3);
  EXPECT_EQ(rw.r->activeCount, 3);
  EXPECT_EQ(rw.Placed().size(), 3u);
  auto* coin = dynamic_cast<clCoin*>(rw.w.Factory()->GetEnemy(0));
  ASSERT_NE(coin, nullptr);
  ASSERT_FALSE(coin->IsAvailable());
  EXPECT_EQ(coin->spawnRegion.Get(), rw.r);
  // Taking the coin out of play must reach the region, which frees one place, and must cut the
  // coin's link back to it. Otherwise a later use of the same pooled coin could be reported to the
  // wrong region.
  coin->NotifyTakeDamage(1);
  EXPECT_EQ(rw.r->activeCount, 2);
  EXPECT_EQ(coin->spawnRegionGUID, -1);
  EXPECT_FALSE(coin->spawnRegion);
  int frames = 0;
  while (rw.r->activeCount < 3 && frames < 120) {
    rw.w.Frames(1);
    ++frames;
    EXPECT_LE(rw.r->activeCount, 3);
  }
  EXPECT_EQ(rw.r->activeCount, 3);
  // A burst is due once a second, so the free place is filled within 60 frames, with one to spare
  // for rounding. spawnedCount is a running total that does not go down: 3 + 1 = 4.
  EXPECT_LE(frames, 61);
  EXPECT_EQ(rw.r->spawnedCount, 4);
}

TEST(RunObjectsSpawnRegion, InRangeWaitsForTheTarget) {
  RegionWorld rw(RegionJson(kThree, R"("mode": 1, "range": 10)", {0, 0, 60}));
  rw.w.Frames(30);
  EXPECT_EQ(rw.r->currentState, State::ACTIVE);
  EXPECT_TRUE(rw.Placed().empty());
  // The region is at z = 60, so 52 puts the player 8 away, inside the range of 10. The burst comes
  // in that same frame and then the region stops.
  rw.w.Player()->GetTransform().SetPosition({0, 0, 52});
  rw.w.Frames(1);
  EXPECT_EQ(rw.Placed().size(), 3u);
  EXPECT_EQ(rw.r->currentState, State::STOPPED);
}

TEST(RunObjectsSpawnRegion, NothingIsPlacedWhileThePlayerIsAboutToDie) {
  RegionWorld rw(RegionJson(kThree, ""));
  rw.w.Frames(3);
  // Set after the three start-up frames, just before the burst would come. The region stays
  // ACTIVE, so the burst is held back and not spent.
  rw.w.Player()->willDie = true;
  rw.w.Frames(5);
  EXPECT_TRUE(rw.Placed().empty());
  EXPECT_EQ(rw.r->currentState, State::ACTIVE);
}

TEST(RunObjectsSpawnRegion, BadSettingsStopTheRegionWithTheirError) {
  const struct {
    std::vector<glm::vec3> points;
    const char* fields;
    const char* log;
  } cases[] = {
      {{{0, 0, 0}}, R"("shape": 1)", "ERROR: Two spawned points to form a rect expected for spawnRegion Region"},
      {{{0, 0, 0}, {1, 0, 1}}, R"("shape": 1, "rowCount": 0)", "ERROR: invalid rect data for spawnRegion Region"},
      {{}, "", "ERROR: No spawned points defined for spawnRegion Region"},
      {kThree, R"("mode": 2)",
       "ERROR: When in an endless, the maximum instances param cannot be infinite(-1)! Disabling spawnRegion Region"},
      {kThree, R"("mode": 3, "rangeTransformIsPlayer": false)",
       "ERROR: range target is null on SpawnRegion, when mode is InRange. Region"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    // A fresh capture for each case, made before the world, so that an error from an earlier case
    // cannot satisfy this one.
    platform::log::Capture log;
    RegionWorld rw(RegionJson(c.points, c.fields));
    rw.w.Frames(6);
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(rw.r->currentState, State::STOPPED);
    EXPECT_TRUE(rw.Placed().empty());
  }
}

TEST(RunObjectsSpawnRegion, RequiresTheProfileLevel) {
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    RegionWorld rw(RegionJson(kThree, R"("requiresLevel": 3)"));
    // Set before the first frame, because the region compares levels during its start-up. Equal is
    // enough: 3 passes a requirement of 3. A region that is turned away takes no ID and keeps -1.
    rw.w.profile->mSetLevel(level);
    rw.w.Frames(3);
    EXPECT_EQ(rw.r->currentState, level < 3 ? State::STOPPED : State::ACTIVE);
    EXPECT_EQ(rw.r->spawnRegionGUID, level < 3 ? -1 : clSpawnRegion::spawnRegionGlobalUniqueIDGenerator);
  }
}

// Regions must not go on asking a pool that is gone.
TEST(RunObjectsSpawnRegion, FinishedRegionStopsAndForgetsThePool) {
  RegionWorld rw(RegionJson(kThree, R"("mode": 2, "rate": 0.5, "maxInstances": 2)"));
  ASSERT_TRUE(rw.w.RunUntil([&] { return rw.r->activeCount == 2; }, 60));
  rw.w.Factory()->Finish();
  EXPECT_EQ(rw.r->currentState, State::STOPPED);
  EXPECT_TRUE(rw.w.Factory()->spawnRegions.empty());
  // The placed ones have forgotten it too.
  for (const auto& h : rw.w.Factory()->enemyArray) EXPECT_FALSE(h->spawnRegion);
  // The coins were unlinked by Finish, so killing them reports to no region. The 120 frames after
  // it are time for about four bursts at this rate, and none may come.
  for (const auto& h : rw.w.Factory()->enemyArray) h->Kill();
  rw.w.Frames(120);
  EXPECT_TRUE(rw.Placed().empty());
  rw.r->FullReset();
  EXPECT_EQ(rw.r->currentState, State::INIT_FRAME_DELAY);
  EXPECT_EQ(rw.r->frameDelayCounter, clSpawnRegion::cDEFAULT_FRAME_DELAY);
  EXPECT_EQ(rw.r->activeCount, 0);
  EXPECT_EQ(rw.r->spawnedCount, 0);
}

TEST(RunObjectsSpawnRegion, RegionThatOutlivesItsDispenserPlacesNothing) {
  RegionWorld rw(RegionJson(kThree, R"("mode": 2, "rate": 0.1, "maxInstances": 10)"));
  rw.w.Frames(3);
  ASSERT_EQ(rw.r->currentState, State::ACTIVE);
  // Three frames have made the region active but it has not placed anything yet. The 30 frames
  // that follow would hold several bursts at a rate of 0.1, and spawnedCount must not rise for
  // coins that could not be had.
  rw.w.scene.DestroyImmediate(&rw.w.Dispenser()->GetObject());
  rw.w.Frames(30);
  EXPECT_TRUE(rw.Placed().empty());
  EXPECT_EQ(rw.r->spawnedCount, 0);
}

TEST(RunObjectsSpawnRegion, KillOfSomeoneElsesObjectIsRefused) {
  RegionWorld rw(RegionJson(kThree, R"("amountPerBurst": 1)"));
  rw.w.Frames(4);
  ASSERT_EQ(rw.r->activeCount, 1);
  platform::log::Capture log;
  rw.r->NotifyEnemyKilled(5);
  EXPECT_TRUE(log.Contains("ERROR: Spawnregion was notified of enemy kill which belongs to someone else"));
  EXPECT_EQ(rw.r->activeCount, 1);
  // Forced to zero while the coin with ID 0 still belongs to the region. The kill gets past the
  // ownership check and would take the count to -1; it is reported and the count stays at 0.
  rw.r->activeCount = 0;
  rw.r->NotifyEnemyKilled(0);
  EXPECT_TRUE(log.Contains("ERROR: Active count went bellow zero for Spawn region when killing enemy id 0"));
  EXPECT_EQ(rw.r->activeCount, 0);
}

}  // namespace

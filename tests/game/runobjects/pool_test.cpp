// The pool of run objects and its dispenser: layout, hand-out and return,
// counts, and the two kinds (tree planter, coin).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/flow_test_util.h"
#include "game/runobjects/clCoin.h"
#include "game/runobjects/clEnemyBase.h"
#include "game/runobjects/clEnemyDispenser.h"
#include "game/runobjects/clEnemyFactory.h"
#include "game/runobjects/clEnemy_A.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

namespace {

// A pooled kind that counts the calls the pool makes on it.
class FlowProbeEnemy : public clEnemyBase {
 public:
  // Kept per instance, so a test can tell which slots of the pool were reached.
  int goUnder = 0, processed = 0, finished = 0;
  // The base runs first so that the values set here stand: the probe counts as taken from its
  // hand-out on.
  void Init() override {
    clEnemyBase::Init();
    isAvailable = false;
    currentState = 1;
  }
  void Process() override { ++processed; }
  void Finish() override {
    ++finished;
    clEnemyBase::Finish();
  }
  // Only counts, so the probe stays in play where it is.
  void GoUnder() override { ++goUnder; }
  void StartEnemy(const glm::vec3& pos, const glm::vec3&, int, int) override { GetTransform().SetPosition(pos); }
  // Goes back to its parking place at once, with no effect to wait for. The position is local to
  // the factory, unlike the world position set in StartEnemy.
  void KillFX() override { GetTransform().SetLocalPosition(defaultFactoryPosition); }
  void PauseAnimations() override {}
  void UnPauseAnimations() override {}
  float NotifyTakeDamage(float) override { return 0; }
  float GetMaxHP() override { return 1; }
  float GetCurrentHP() override { return 1; }
  float GetDamagePower() override { return 0; }
};

}  // namespace

// Registered outside the unnamed namespace, under the type name that the probe's template uses.
// Naming the base lets the probe be found as a clEnemyBase, which is what the factory pools.
PLATFORM_COMPONENT(FlowProbeEnemy) { b.Base<clEnemyBase>(); }

namespace {

using flow_test::World;
using flow_test::WorldSetup;

// One count for each kind in the order of the templates: by default two coins, then five planters.
WorldSetup PoolSetup(std::vector<int> counts = {2, 5}) {
  WorldSetup setup;
  setup.nodesPerMap = 0;  // nothing planted: the pool stays as built
  setup.poolCounts = std::move(counts);
  return setup;
}

// A world whose engine is idle, so that the pool is stepped every frame.
bool ToIdle(World& w) {
  // A failed build ends the check here, so no frames are run on a half-made world.
  return w.Build() && w.RunUntil([&] { return w.engine->currentState == clEngine::STATE_IDLE; });
}

TEST(RunObjectsPool, BuildsEachKindInItsOwnParkedBlock) {
  World w(PoolSetup({2, 5}));
  w.Build();
  w.Frames(1);
  clEnemyFactory* f = w.Factory();
  ASSERT_EQ(f->enemyArray.size(), 7u);
  EXPECT_EQ(f->GetEnemyCount(), 7);
  // The kinds lie one after the other in a single array: coins from 0, planters from 2.
  EXPECT_EQ(f->enemyTypeStartingIndexes, (std::vector<int>{0, 2}));
  const char* names[] = {"Coin0", "Coin1", "Planter0", "Planter1", "Planter2", "Planter3", "Planter4"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    clEnemyBase* e = f->GetEnemy(i);
    ASSERT_NE(e, nullptr);
    const int kind = i < 2 ? 0 : 1;
    // The place within its own kind, which gives both the number in the name and the row in the
    // parking block.
    const int a = i < 2 ? i : i - 2;
    EXPECT_EQ(e->GetObject().Name(), names[i]);
    EXPECT_EQ(e->id, i);
    EXPECT_EQ(e->factoryType, kind);
    EXPECT_TRUE(e->IsAvailable());
    EXPECT_EQ(e->currentState, clEnemyBase::STATE_LIMBO);
    EXPECT_EQ(e->GetTransform().Parent(), &f->GetTransform());
    // Kinds are 15 apart in x and instances 4 apart in z, so no two share a spot. Index 6 is kind
    // 1, place 4: an offset of (15, 0, 16).
    const glm::vec3 parking = clEnemyFactory::cDEFAULT_ENEMY_POSITION + glm::vec3(15.0f * kind, 0, 4.0f * a);
    EXPECT_EQ(e->defaultFactoryPosition, parking);
    EXPECT_EQ(e->GetTransform().LocalPosition(), parking);
  }
  // The same rule in plain numbers, so that a change of the default position is noticed too.
  EXPECT_EQ(f->GetEnemy(6)->GetTransform().LocalPosition(), glm::vec3(45, 0, -4984));
  EXPECT_EQ(dynamic_cast<clCoin*>(f->GetEnemy(1)) != nullptr, true);
  EXPECT_EQ(dynamic_cast<clEnemy_A*>(f->GetEnemy(2)) != nullptr, true);
}

TEST(RunObjectsPool, KindsThatCannotBeMadeLeaveNoEmptySlots) {
  // A kind that fails keeps its entry with 0 made, so the later kinds keep their numbers. Its
  // start is where the next kind begins: with the first of two kinds missing both starts are 0,
  // and with the second missing its start is the end of the array.
  const struct {
    const char* name;
    std::vector<std::string> prefabs;
    std::vector<int> counts;
    std::vector<int> starts, made;
    const char* log;
  } cases[] = {
      {"missing template", {"Test/Missing", "Test/Planter"}, {2, 3}, {0, 0}, {0, 3},
       "ERROR: Unable to create enemy Type with index: 0"},
      {"template without a pooled component", {"Test/NotPooled", "Test/Planter"}, {2, 3}, {0, 0}, {0, 3},
       "ERROR: Unable to create enemy Type with index: 0"},
      {"fewer templates than counts", {"Test/Coin"}, {2, 3}, {0, 2}, {2, 0},
       "ERROR: Unable to create enemy Type with index: 1"},
      {"an empty path", {"Test/Coin", ""}, {1, 2}, {0, 1}, {1, 0},
       "ERROR: Unable to create enemy Type with index: 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w(PoolSetup());
    // A valid template without components: it can be instantiated, but there is nothing in it to
    // pool.
    w.res.Write("Test/NotPooled", R"({"name": "NotPooled"})");
    // The factory is made by hand and the world is not built, so the lists below are in place
    // before Init reads them.
    auto* f = w.scene.CreateObject("Factory").AddComponent<clEnemyFactory>();
    f->enemyPrefabs.clear();
    for (const auto& p : c.prefabs) f->enemyPrefabs.push_back({p});
    f->enemyTypeCacheCount = c.counts;
    platform::log::Capture log;
    f->Init();
    w.Frames(1);
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(f->enemyTypeStartingIndexes, c.starts);
    EXPECT_EQ(f->enemyTypeInstanceCount, c.made);
    int total = 0;
    for (int m : c.made) total += m;
    ASSERT_EQ(static_cast<int>(f->enemyArray.size()), total);
    for (const auto& h : f->enemyArray) EXPECT_TRUE(h);
    // Nothing half-made stays under the factory.
    EXPECT_EQ(static_cast<int>(f->GetTransform().ChildCount()), total);
    // Asking for a kind with none made must give -1 and not the first instance of the kind that
    // shares its start.
    for (size_t k = 0; k < c.made.size(); ++k) {
      const int got = f->GetEnemyOfTypeIndex(static_cast<int>(k), false);
      if (c.made[k] == 0)
        EXPECT_EQ(got, -1) << k;
      else
        EXPECT_EQ(got, c.starts[k]) << k;
    }
    // Stepping and finishing must also cope with a kind that has no instances.
    f->Process();
    f->Finish();
  }
}

TEST(RunObjectsPool, HandsOutUntilTheKindIsExhausted) {
  World w(PoolSetup({2, 5}));
  ASSERT_TRUE(ToIdle(w));
  clEnemyDispenser* d = w.Dispenser();
  platform::log::Capture log;
  std::vector<int> got;
  // Kind 1 holds indexes 2 to 6, so the sixth request gets -1 and leaves the count at 5. It logs
  // nothing: running out is an ordinary event for the dispenser.
  for (int i = 0; i < 6; ++i) got.push_back(d->SpawnEnemy(clEnemyFactory::cENEMY_A));
  EXPECT_EQ(got, (std::vector<int>{2, 3, 4, 5, 6, -1}));
  EXPECT_EQ(d->enemyCount, 5);
  EXPECT_TRUE(log.Lines().empty());
  // The second argument asks for the warning that the dispenser's own requests went without.
  EXPECT_EQ(w.Factory()->GetEnemyOfTypeIndex(1, true), -1);
  EXPECT_TRUE(log.Contains("WARNING: Out of enemy cache for enemy index type 1"));
  // With two kinds only 0 and 1 are valid; 2 is the first number past the end and -1 the last
  // before the start.
  for (int kind : {20, -1, 2}) {
    log.Clear();
    EXPECT_EQ(d->SpawnEnemy(kind), -1);
    EXPECT_TRUE(log.Contains("ERROR -> unable to get enemy type: " + std::to_string(kind)));
  }
  EXPECT_EQ(d->enemyCount, 5);
  // Each hand-out got a new run-unique id.
  std::vector<int> guids;
  for (int i = 2; i <= 6; ++i) guids.push_back(w.Factory()->GetEnemy(i)->GUID);
  // Compared in the order of the hand-outs, so the ids must rise strictly, with no repeats.
  for (size_t i = 1; i < guids.size(); ++i) EXPECT_GT(guids[i], guids[i - 1]);
}

TEST(RunObjectsPool, SecondRequestForTheLastFreeInstanceGetsNothing) {
  World w(PoolSetup({1, 1}));
  ASSERT_TRUE(ToIdle(w));
  EXPECT_EQ(w.Dispenser()->SpawnEnemy(0), 0);
  EXPECT_EQ(w.Dispenser()->enemyCount, 1);
  // The only coin is out, so the request fails, and a failed request must not raise the count.
  EXPECT_EQ(w.Dispenser()->SpawnEnemy(0), -1);
  EXPECT_EQ(w.Dispenser()->enemyCount, 1);
}

TEST(RunObjectsPool, ReturnsAreCountedOnceAndTheCountNeverGoesNegative) {
  World w(PoolSetup({2, 1}));
  ASSERT_TRUE(ToIdle(w));
  clEnemyDispenser* d = w.Dispenser();
  const int index = d->SpawnEnemy(0);
  ASSERT_EQ(index, 0);
  clEnemyBase* coin = w.Factory()->GetEnemy(index);
  coin->StartEnemy({1, 0, 1}, {0, 0, 0}, -1, -1);
  platform::log::Capture log;
  coin->Kill();
  EXPECT_EQ(d->enemyCount, 0);
  EXPECT_TRUE(coin->IsAvailable());
  EXPECT_EQ(coin->currentState, clEnemyBase::STATE_LIMBO);
  EXPECT_EQ(coin->GetTransform().LocalPosition(), coin->defaultFactoryPosition);
  coin->Kill();  // already parked: not returned again
  EXPECT_EQ(d->enemyCount, 0);
  EXPECT_TRUE(log.Lines().empty());
  // A return without a hand-out is logged and does not hide the next one.
  d->NotifyEnemyHasBeenKilled(3);
  EXPECT_TRUE(log.Contains("Enemy count went bellow zero with enemy index 3"));
  EXPECT_EQ(d->enemyCount, 0);
  d->SpawnEnemy(0);
  EXPECT_EQ(d->enemyCount, 1);
}

TEST(RunObjectsPool, HaltedWaveIsClearedOnceNothingIsInPlay) {
  World w(PoolSetup({2, 1}));
  ASSERT_TRUE(ToIdle(w));
  clEnemyDispenser* d = w.Dispenser();
  clEnemyBase* a = w.Factory()->GetEnemy(d->SpawnEnemy(0));
  clEnemyBase* b = w.Factory()->GetEnemy(d->SpawnEnemy(0));
  a->StartEnemy({0, 0, 0}, {0, 0, 0}, -1, -1);
  b->StartEnemy({1, 0, 0}, {0, 0, 0}, -1, -1);
  // Halting alone clears nothing while the two coins are still out.
  d->Halt();
  w.Frames(2);
  EXPECT_FALSE(d->waveIsCleared);
  // One point of damage is enough to send a coin back to the pool.
  a->NotifyTakeDamage(1);
  w.Frames(1);
  EXPECT_FALSE(d->waveIsCleared);
  b->NotifyTakeDamage(1);
  // The last return only lowers the count; the flag is set when the dispenser is next stepped, so
  // it takes one more frame.
  EXPECT_FALSE(d->waveIsCleared);
  w.Frames(1);
  EXPECT_TRUE(d->waveIsCleared);
}

TEST(RunObjectsPool, OnlyObjectsInPlayAreSteppedAndSentUnder) {
  WorldSetup setup = PoolSetup({3});
  // The probe takes the place of the usual kinds, which makes it kind 0 with indexes 0 to 2.
  setup.prefabs = {"Test/Probe"};
  World w(setup);
  // The template has to be written before ToIdle builds the world and its pool.
  w.res.Write("Test/Probe", R"({"name": "Probe", "components": [{"type": "FlowProbeEnemy"}]})");
  ASSERT_TRUE(ToIdle(w));
  clEnemyDispenser* d = w.Dispenser();
  // The cast holds because every instance in this pool is a probe.
  auto probe = [&](int i) { return static_cast<FlowProbeEnemy*>(w.Factory()->GetEnemy(i)); };
  EXPECT_EQ(d->SpawnEnemy(0), 0);
  EXPECT_EQ(d->SpawnEnemy(0), 1);
  // This covers both ways of being out of play: probe 1 was handed out and returned, probe 2 was
  // never taken.
  probe(1)->Kill();
  w.Frames(2);
  EXPECT_EQ(probe(0)->processed, 2);
  EXPECT_EQ(probe(1)->processed, 0);
  EXPECT_EQ(probe(2)->processed, 0);
  d->SendEnemiesUnder();
  EXPECT_EQ(probe(0)->goUnder, 1);
  EXPECT_EQ(probe(1)->goUnder, 0);
  EXPECT_EQ(probe(2)->goUnder, 0);
  // Finishing, unlike stepping, reaches the parked instances as well.
  w.Factory()->Finish();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(probe(i)->finished, 1);
}

TEST(RunObjectsPool, PlanterLeavesItsTreeAndIsBackOneFrameLater) {
  World w(PoolSetup({1, 2}));
  ASSERT_TRUE(ToIdle(w));
  clEnemyDispenser* d = w.Dispenser();
  const int index = d->SpawnEnemy(clEnemyFactory::cENEMY_A);
  auto* planter = static_cast<clEnemy_A*>(w.Factory()->GetEnemy(index));
  // The hand-out itself puts the planter to sleep; planting waits for StartEnemy.
  EXPECT_EQ(planter->currentState, clEnemy_A::STATE_SLEEPING);
  planter->StartEnemy({6, 0.3f, -2}, {0, 0, 0}, -1, -1);
  // The tree may land up to one unit off the requested spot in x and z, while the height is kept.
  const glm::vec3 planted = planter->tree->GetTransform().Position();
  EXPECT_LE(std::abs(planted.x - 6), 1.0f);
  EXPECT_FLOAT_EQ(planted.y, 0.3f);
  EXPECT_LE(std::abs(planted.z + 2), 1.0f);
  // The tree hangs under the factory and not under the planter, so it does not move along when the
  // planter returns to its parking place.
  EXPECT_EQ(planter->tree->GetTransform().Parent(), &w.Factory()->GetTransform());
  w.Frames(1);
  EXPECT_TRUE(planter->IsAvailable());
  EXPECT_EQ(d->enemyCount, 0);
  EXPECT_EQ(planter->GetTransform().LocalPosition(), planter->defaultFactoryPosition);
  FLOW_EXPECT_VEC3_NEAR(planter->tree->GetTransform().Position(), planted, 1e-4);
  // Handed out again, it plants nothing new: the tree stays put.
  ASSERT_EQ(d->SpawnEnemy(clEnemyFactory::cENEMY_A), index);
  planter->StartEnemy({-8, 0.3f, 3}, {0, 0, 0}, -1, -1);
  FLOW_EXPECT_VEC3_NEAR(planter->tree->GetTransform().Position(), planted, 1e-4);
}

TEST(RunObjectsPool, CoinIsCollectedWhenTouchedAtRestOrWhenItLands) {
  for (bool arch : {false, true}) {
    SCOPED_TRACE(arch ? "arching" : "at rest");
    World w(PoolSetup({1, 1}));
    ASSERT_TRUE(ToIdle(w));
    const int index = w.Dispenser()->SpawnEnemy(clEnemyFactory::cENEMY_COIN);
    auto* coin = static_cast<clCoin*>(w.Factory()->GetEnemy(index));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->currentState, clCoin::STATE_HAS_INIT);
    // The third argument picks the start: 1 sends the coin off in an arc along the given
    // direction, -1 lays it down at rest.
    coin->StartEnemy({2, 0, 3}, {0, 0, 1}, arch ? 1 : -1, -1);
    EXPECT_EQ(coin->currentState, arch ? clCoin::STATE_ARCH : clCoin::STATE_IDLE);
    // In an arc only the mesh is lifted, starting one unit up; the coin's own transform stays on
    // the ground path.
    EXPECT_EQ(coin->coinMesh->LocalPosition(), glm::vec3(0, arch ? 1 : 0, 0));
    w.Frames(3);
    coin->mPlayerTouched();
    // Read after the touch and before any further frame, so it is the gold from before the payment
    // in both cases.
    const int gold = w.Player()->collectedGold;
    if (arch) {
      w.Frames(1);
      // A touch in flight is remembered but does not end the arc.
      EXPECT_EQ(coin->currentState, clCoin::STATE_ARCH);
      EXPECT_GT(coin->coinMesh->LocalPosition().y, 0);
      EXPECT_GT(coin->GetTransform().Position().z, 3);  // it drifts along its direction
      ASSERT_TRUE(w.RunUntil([&] { return coin->currentState != clCoin::STATE_ARCH; }, 120));
      EXPECT_EQ(coin->coinMesh->LocalPosition().y, 0);
      EXPECT_EQ(coin->rotX, -90);
      // Landing only switches the state. The gold is still the same at this point, since the
      // payment belongs to the next step.
      EXPECT_EQ(coin->currentState, clCoin::STATE_DELIVER_PAYLOAD);
      EXPECT_EQ(w.Player()->collectedGold, gold);
    } else {
      EXPECT_EQ(coin->currentState, clCoin::STATE_DELIVER_PAYLOAD);
    }
    // This frame pays the gold, parks the coin and takes it off the dispenser's count.
    w.Frames(1);
    EXPECT_EQ(w.Player()->collectedGold, gold + clCoin::cDEFAULT_GOLD_COIN_VALUE);
    EXPECT_TRUE(coin->IsAvailable());
    EXPECT_EQ(w.Dispenser()->enemyCount, 0);
    // A second touch of a parked coin gives nothing.
    coin->mPlayerTouched();
    w.Frames(2);
    EXPECT_EQ(w.Player()->collectedGold, gold + clCoin::cDEFAULT_GOLD_COIN_VALUE);
  }
}

TEST(RunObjectsPool, ReferencesTakenFromTheEngineOnTheFirstFrame) {
  World w(PoolSetup({1, 1}));
  w.Build();
  w.Frames(2);
  // This coin was never handed out, yet its handles must already lead to the parts of this very
  // world.
  clEnemyBase* e = w.Factory()->GetEnemy(0);
  EXPECT_EQ(e->enemyDispenser.Get(), w.Dispenser());
  EXPECT_EQ(e->enemyFactory.Get(), w.Factory());
  EXPECT_EQ(e->maestro.Get(), w.Director());
  EXPECT_EQ(e->jumper.Get(), w.Player());
}

}  // namespace

// Every level the game plays can be won: the wood its trees give exceeds
// the cost of its build targets (the director's price on the first one plus
// the own price of any other), with every upgrade at level 0 and at level
// 50, and the pool plants a tree on every spawn node.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/core/clGameDefs.h"
#include "game/economy/clIdleManager.h"
#include "game/flow/clLevelDataContainer.h"
#include "game/flow/flow_test_util.h"
#include "game/interactables/clBuildTarget.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableHarvest.h"
#include "platform/files/files_test_util.h"

namespace {

// Wood a fresh tree gives for sure: its hits before the felling one (the
// felling hit gives none), each capped by what the player can carry at
// once, plus the least of its own silent payload.
int TreeWood(const clInteractableHarvest& tree, const clIdleManager::stPlayerStats& stats) {
  const int hits = static_cast<int>(1.0f / clJumper::cHARVEST_PERCENTAGE_PER_AXE_HIT + 0.5f) - 1;
  int wood = hits * std::min(stats.baseHitHarvestValue, stats.baseWoodCarryCapacity);
  if (tree.result != clInteractableBase::eResult::NOTHING && tree.resultThing == clScavengingThing::eThing::RES_WOOD)
    wood += std::min(tree.resultAmountMin, stats.baseWoodCarryCapacity);
  return wood;
}

class LevelWood : public flow_test::ShippedResourcesTest {};

TEST_F(LevelWood, EveryLevelHasMoreWoodThanItsBuildCost) {
  platform::Object* world = scene.Instantiate(clGameDefs::cPREFAB_GAME_PATH + clGameDefs::cPREFAB_ENGINE_NAME);
  ASSERT_NE(world, nullptr);
  const clEngine* engine = world->GetComponent<clEngine>();
  ASSERT_TRUE(engine && engine->maestro && engine->enemyFactory);
  const clLevelDataContainer* levels = clLevelDataContainer::instance.Get();
  ASSERT_NE(levels, nullptr);
  const auto& maps = engine->maestro->prefHardcodedLevels;
  const clEnemyFactory& factory = *engine->enemyFactory;
  ASSERT_GT(factory.enemyPrefabs.size(), static_cast<size_t>(clEnemyFactory::cENEMY_A));
  const int planters = factory.enemyTypeCacheCount[clEnemyFactory::cENEMY_A];

  // The tree every planter carries.
  platform::Object* planter = scene.Instantiate(factory.enemyPrefabs[clEnemyFactory::cENEMY_A].path);
  ASSERT_NE(planter, nullptr);
  const clInteractableHarvest* planted = planter->GetComponentInChildren<clInteractableHarvest>(true);
  ASSERT_NE(planted, nullptr);

  const struct {
    const char* label;
    clIdleManager::stPlayerStats stats;
  } upgrades[] = {
      {"upgrades at 0", clIdleManager::PlayerStatsFor(0, 0, 0)},
      {"upgrades at 50", clIdleManager::PlayerStatsFor(1, 1, 1)},
      {"only speed at 50", clIdleManager::PlayerStatsFor(0, 1, 0)},
  };

  std::set<std::string> winnableMaps;
  for (int d = 0; d < static_cast<int>(levels->levelDefinitions.size()); ++d) {
    const int index = levels->levelDefinitions[d].hardcodedLevelIndex;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(maps.size()));
    SCOPED_TRACE(testing::Message() << "level " << d << ", " << maps[index].path);
    platform::Object* map = scene.Instantiate(maps[index].path);
    ASSERT_NE(map, nullptr);
    const clPlatformBase* platform = map->GetComponent<clPlatformBase>();
    ASSERT_NE(platform, nullptr);
    ASSERT_FALSE(platform->buildTargetsArray.empty());
    // One or two targets, every entry set.
    EXPECT_EQ(platform->mCountBuildTargets(), static_cast<int>(platform->buildTargetsArray.size()));
    EXPECT_LE(platform->buildTargetsArray.size(), 2u);
    const clInteractableBuild* site = nullptr;
    // The director prices the first target; the others keep their own cost.
    float otherTargetsCost = 0;
    for (size_t t = 0; t < platform->buildTargetsArray.size(); ++t) {
      const clBuildTarget* target = platform->buildTargetsArray[t].Get();
      ASSERT_NE(target, nullptr) << "target " << t;
      const clInteractableBuild* build = target->interactable.Get();
      ASSERT_NE(build, nullptr) << "target " << t;
      EXPECT_TRUE(build->drainsResource) << "target " << t;
      EXPECT_EQ(build->drainedResource, clScavengingThing::eThing::RES_WOOD) << "target " << t;
      if (t == 0)
        site = build;
      else
        otherTargetsCost += std::ceil(build->baseActivationTime);
    }

    const int nodes = static_cast<int>(platform->enemySpawnNodes.size());
    EXPECT_LE(nodes, planters) << "the pool cannot plant every spawn node";
    const auto trees = map->GetComponentsInChildren<clInteractableHarvest>(true);

    for (const auto& u : upgrades) {
      SCOPED_TRACE(u.label);
      const int harvest = u.stats.baseHitHarvestValue;
      // A hit must fit an empty bag, or the wood could not all be carried off.
      EXPECT_LE(harvest, u.stats.baseWoodCarryCapacity);
      int supply = nodes * TreeWood(*planted, u.stats);
      for (const clInteractableHarvest* tree : trees) supply += TreeWood(*tree, u.stats);
      const float cost = static_cast<float>(d * 10 + harvest * 100 + 40) + otherTargetsCost;
      EXPECT_GT(static_cast<float>(supply), cost) << supply << " wood for a cost of " << cost;
      // The first run is the tutorial: the map's own cost applies.
      if (d == 0) {
        EXPECT_GT(static_cast<float>(supply), std::ceil(site->baseActivationTime) + otherTargetsCost);
      }
    }
    winnableMaps.insert(maps[index].path);
    scene.DestroyImmediate(map);
  }
  // Every map the director holds is played by some level, so none escapes
  // the check above.
  for (const auto& m : maps) EXPECT_EQ(winnableMaps.count(m.path), 1u) << m.path << " is never played";
  EXPECT_GE(winnableMaps.size(), 10u);
  EXPECT_GE(levels->levelDefinitions.size(), 10u);
}

}  // namespace

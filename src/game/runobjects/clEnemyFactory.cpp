/*
 * Builds the pool and looks after its instances for the run. Init lays the kinds out one after
 * another in a single array, and each kind's start and count mark its slice. GetEnemyOfTypeIndex
 * searches that slice for a free instance, and Process steps the ones in use. Instances keep their
 * slot when they return, so a pool index stays valid until the next Init.
 */
#include "game/runobjects/clEnemyFactory.h"

#include <string>

#include "game/runobjects/clEnemyBase.h"
#include "game/runobjects/clSpawnRegion.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clEnemyFactory) {
  b.Field("enemyPrefabs", &clEnemyFactory::enemyPrefabs);
  b.Field("enemyTypeCacheCount", &clEnemyFactory::enemyTypeCacheCount);
}

void clEnemyFactory::Init() {
  platform::Scene& scene = GetScene();
  enemyArray.clear();
  const size_t kinds = enemyTypeCacheCount.size();
  enemyTypeStartingIndexes.assign(kinds, 0);
  enemyTypeInstanceCount.assign(kinds, 0);
  for (size_t k = 0; k < kinds; ++k) {
    // Taken from what was really made, not from the wanted counts. If kind 0 wants 3 but fails
    // after 1, kind 1 starts at index 1.
    enemyTypeStartingIndexes[k] = static_cast<int>(enemyArray.size());
    const int wanted = enemyTypeCacheCount[k];
    auto fail = [&] { platform::log::Error("Unable to create enemy Type with index: " + std::to_string(k)); };
    if (wanted <= 0) continue;
    // A kind without a template is logged once and keeps a count of 0, so searches for it find
    // nothing.
    if (k >= enemyPrefabs.size() || enemyPrefabs[k].Empty()) {
      fail();
      continue;
    }
    for (int a = 0; a < wanted; ++a) {
      platform::Object* o = scene.Instantiate(enemyPrefabs[k].path, &GetTransform());
      clEnemyBase* enemy = o ? o->GetComponent<clEnemyBase>() : nullptr;
      if (!enemy) {
        // Nothing half-made is left in the pool or under the factory.
        if (o) scene.Destroy(o);
        fail();
        // The same template would most likely fail again, so the rest of this kind is given up;
        // instances already made stay usable.
        break;
      }
      // Each instance gets its own spot: kind 2, instance 3 parks at (60, 0, -4988).
      const glm::vec3 parking = cDEFAULT_ENEMY_POSITION + glm::vec3(15.0f * k, 0, 4.0f * a);
      o->SetName(o->Name() + std::to_string(a));
      o->GetTransform().SetLocalPosition(parking);
      // The id must equal the index in enemyArray, as Kill reports it as the pool index. It is
      // therefore read just before the instance is appended.
      enemy->id = static_cast<int>(enemyArray.size());
      enemy->currentState = clEnemyBase::STATE_LIMBO;
      enemy->factoryType = static_cast<int>(k);
      enemy->defaultFactoryPosition = parking;
      enemyArray.emplace_back(enemy);
      ++enemyTypeInstanceCount[k];
    }
  }
  ENEMY_COUNT = static_cast<int>(enemyArray.size());
  // Regions registered before this point are forgotten, so they must register after Init.
  spawnRegions.clear();
}

void clEnemyFactory::Process() {
  // An instance may return itself during its own step; the array does not change, so the walk goes
  // on undisturbed.
  for (size_t i = 0; i < enemyArray.size(); ++i)
    if (clEnemyBase* enemy = enemyArray[i].Get(); enemy && !enemy->IsAvailable()) enemy->Process();
}

void clEnemyFactory::Finish() {
  // Parked instances are finished too, because they may hold subscriptions from their Start.
  for (size_t i = 0; i < enemyArray.size(); ++i)
    if (clEnemyBase* enemy = enemyArray[i].Get()) enemy->Finish();
  // A region's Finish never registers again, but walk a copy all the same.
  const auto regions = spawnRegions;
  for (const auto& h : regions)
    if (clSpawnRegion* region = h.Get()) region->Finish();
  spawnRegions.clear();
}

int clEnemyFactory::GetEnemyOfTypeIndex(int typeIndex, bool warnOutOfCache) {
  // The second size check covers a call before Init, when the kinds are configured but their
  // slices are not built yet.
  if (typeIndex < 0 || typeIndex >= static_cast<int>(enemyTypeCacheCount.size()) ||
      typeIndex >= static_cast<int>(enemyTypeStartingIndexes.size())) {
    platform::log::Error("ERROR -> unable to get enemy type: " + std::to_string(typeIndex));
    return -1;
  }
  const int start = enemyTypeStartingIndexes[typeIndex];
  const int end = start + enemyTypeInstanceCount[typeIndex];
  // The search starts at the front each time, so the lowest free index is reused first. Handles
  // whose object is gone are passed over.
  for (int i = start; i < end; ++i)
    if (clEnemyBase* enemy = enemyArray[i].Get(); enemy && enemy->IsAvailable()) return i;
  if (warnOutOfCache)
    platform::log::Warning("Out of enemy cache for enemy index type " + std::to_string(typeIndex));
  return -1;
}

clEnemyBase* clEnemyFactory::GetEnemy(int poolIndex) const {
  // Accepts any index, including the -1 of a failed search, and answers null for one out of range.
  if (poolIndex < 0 || poolIndex >= static_cast<int>(enemyArray.size())) return nullptr;
  return enemyArray[poolIndex].Get();
}

void clEnemyFactory::RegisterSpawnRegion(clSpawnRegion* region) {
  if (region) spawnRegions.emplace_back(region);
}

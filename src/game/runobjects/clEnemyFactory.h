#pragma once
// The pool of run objects. Init() makes every instance of every kind once
// per run and parks it under the factory, far out of sight; the dispenser
// hands free ones out; the factory steps those in play every frame.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/templates/field_value.h"

class clEnemyBase;
class clSpawnRegion;

class clEnemyFactory : public platform::Component {
 public:
  // The value is the pool kind: the index into enemyPrefabs.
  enum eEnemyTypes : int32_t {
    cENEMY_COIN = 0,
    cENEMY_A = 1,
    cENEMY_B = 2,
    cENEMY_C = 3,
    cENEMY_D = 4,
    cENEMY_E = 5,
    cENEMY_F = 6,
    cENEMY_G = 7,
    cENEMY_H = 8,
    cENEMY_I = 9,
    cENEMY_S = 12,
  };

  // The parking spot, local to the factory.
  static inline const glm::vec3 cDEFAULT_ENEMY_POSITION{30, 0, -5000};

  std::vector<platform::TemplateRef> enemyPrefabs;
  std::vector<int> enemyTypeCacheCount;

  // All kinds one after the other. Only instances that were really made are
  // in it: a kind whose template fails holds fewer (or none), and the kinds
  // after it start right behind what was made.
  std::vector<platform::Handle<clEnemyBase>> enemyArray;
  // Per kind: the pool index of its first instance, and how many it has.
  std::vector<int> enemyTypeStartingIndexes;
  std::vector<int> enemyTypeInstanceCount;
  std::vector<platform::Handle<clSpawnRegion>> spawnRegions;

  void Init();
  void Process();
  void Finish();
  // Pool index of the first free instance of the kind, or -1.
  int GetEnemyOfTypeIndex(int typeIndex, bool warnOutOfCache);
  // The instance at a pool index, or null.
  clEnemyBase* GetEnemy(int poolIndex) const;
  void RegisterSpawnRegion(clSpawnRegion* region);
  int GetNewGUID() { return ++GUID_Generator; }
  int GetEnemyCount() const { return ENEMY_COUNT; }

 private:
  int ENEMY_COUNT = 0;
  int GUID_Generator = 0;
};

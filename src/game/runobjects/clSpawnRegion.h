#pragma once
// Places pooled objects at fixed points or on a grid, once or again and
// again, optionally only while a target is in range. It waits a few frames
// so that the run's pool exists before it starts.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/runobjects/clEnemyFactory.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clEnemyDispenser;

class clSpawnRegion : public platform::Component {
 public:
  enum class eState : int32_t { INIT_FRAME_DELAY = 0, STOPPED = 1, ACTIVE = 2 };
  enum class eShape : int32_t { SINGLE_NODES = 0, RECT = 1 };
  enum class eMode : int32_t { ONCE_ON_START = 0, ONCE_IN_RANGE = 1, ENDLESS_ON_START = 2, ENDLESS_IN_RANGE = 3 };
  enum class eRandom : int32_t { NO_RANDOMNESS = 0, PROBABILITY = 1 };

  static constexpr int cDEFAULT_FRAME_DELAY = 3;

  clEnemyFactory::eEnemyTypes enemyType = clEnemyFactory::cENEMY_COIN;
  glm::vec3 paramDir{0, 0, 0};
  int param1 = -1;
  int param2 = -1;
  bool rangeTransformIsPlayer = true;
  platform::Handle<platform::Transform> rangeTransform;
  eState startupStateAfterInit = eState::ACTIVE;
  eShape shape = eShape::SINGLE_NODES;
  std::vector<platform::Handle<platform::Transform>> spawnPoints;
  int rowCount = 2;
  int columnCount = 2;
  eMode mode = eMode::ONCE_ON_START;
  float range = 100;
  float rate = 1;
  int amountPerBurst = -1;
  int targetCount = -1;
  int maxInstances = -1;
  eRandom randomness = eRandom::NO_RANDOMNESS;
  int randomRange = 0;
  int requiresLevel = 0;
  eState currentState = eState::INIT_FRAME_DELAY;
  int spawnRegionGUID = -1;
  int activeCount = 0;
  int spawnedCount = 0;
  float elapsedTime = 0;
  int frameDelayCounter = cDEFAULT_FRAME_DELAY;

  static inline int spawnRegionGlobalUniqueIDGenerator = -1;

  void Start() override { currentState = eState::INIT_FRAME_DELAY; }
  void Update() override;

  void NotifyEnemyKilled(int enemyID);
  // The run is over: the region forgets the pool and stops placing.
  void Finish();
  void FullReset();

 private:
  void mInitialise();
  void mStop() { currentState = eState::STOPPED; }
  bool mInRange() const;
  bool mLimitReached() const;
  // One draw of 0 … randomRange - 1 came out 0; always true for a range of
  // one or less, which has nothing to draw from.
  bool mDrawHit() const;
  void mBurst();
  void mBurstNodes();
  void mBurstRect();
  // False when no object was available.
  bool mPlaceOne(const glm::vec3& aPosition);
  void mLogError(const std::string& aText) const;

  platform::Handle<clEnemyFactory> enemyFactory;
  platform::Handle<clEnemyDispenser> enemyDispenser;
  // The run's player (a clRunTarget).
  platform::Handle<platform::Component> player;
};

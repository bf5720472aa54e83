/*
 * Runs as a small state machine stepped by Update: a frame delay, then one-time setup, then bursts
 * until the mode or a failed check stops it. Setup fetches the pool, dispenser and player through
 * handles and takes a fresh GUID. A burst walks the spawn points or the grid and hands each chosen
 * spot to mPlaceOne, which starts a pooled object and stamps it with that GUID. Two counters limit
 * placement: activeCount falls again when NotifyEnemyKilled accepts a kill, spawnedCount only
 * grows until FullReset.
 */
#include "game/runobjects/clSpawnRegion.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/core/clEngineParts.h"
#include "game/core/clGameRefs.h"
#include "game/persistence/clProfileManager.h"
#include "game/runobjects/clEnemyBase.h"
#include "game/runobjects/clEnemyDispenser.h"
#include "game/runobjects/clRunTarget.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clSpawnRegion) {
  b.Field("enemyType", &clSpawnRegion::enemyType);
  b.Field("paramDir", &clSpawnRegion::paramDir);
  b.Field("param1", &clSpawnRegion::param1);
  b.Field("param2", &clSpawnRegion::param2);
  b.Field("rangeTransformIsPlayer", &clSpawnRegion::rangeTransformIsPlayer);
  b.Field("rangeTransform", &clSpawnRegion::rangeTransform);
  b.Field("startupStateAfterInit", &clSpawnRegion::startupStateAfterInit);
  b.Field("shape", &clSpawnRegion::shape);
  b.Field("spawnPoints", &clSpawnRegion::spawnPoints);
  b.Field("rowCount", &clSpawnRegion::rowCount);
  b.Field("columnCount", &clSpawnRegion::columnCount);
  b.Field("mode", &clSpawnRegion::mode);
  b.Field("range", &clSpawnRegion::range);
  b.Field("rate", &clSpawnRegion::rate);
  b.Field("amountPerBurst", &clSpawnRegion::amountPerBurst);
  b.Field("targetCount", &clSpawnRegion::targetCount);
  b.Field("maxInstances", &clSpawnRegion::maxInstances);
  b.Field("randomness", &clSpawnRegion::randomness);
  b.Field("randomRange", &clSpawnRegion::randomRange);
  b.Field("requiresLevel", &clSpawnRegion::requiresLevel);
  b.Field("frameDelayCounter", &clSpawnRegion::frameDelayCounter);
}

void clSpawnRegion::mLogError(const std::string& aText) const {
  platform::log::Error(aText + " " + GetObject().Name());
}

void clSpawnRegion::Update() {
  switch (currentState) {
    case eState::INIT_FRAME_DELAY: {
      // The value before the decrement is tested, so a counter of 3 runs setup on the third
      // Update, and 1, 0 or a negative value runs it on the first.
      const int before = frameDelayCounter;
      if (frameDelayCounter > 0) --frameDelayCounter;
      if (before <= 1) mInitialise();
      break;
    }
    case eState::STOPPED:
      break;
    case eState::ACTIVE: {
      // While the player is about to die the region pauses: this leaves the switch before the
      // timer advances, so no waiting time builds up.
      if (const auto* p = dynamic_cast<const clRunTarget*>(player.Get()); p && p->mWillDie()) break;
      const float dt = GetScene().GetTime().deltaTime;
      switch (mode) {
        case eMode::ONCE_ON_START:
          mBurst();
          mStop();
          break;
        case eMode::ONCE_IN_RANGE:
          if (mInRange()) {
            mBurst();
            mStop();
          }
          break;
        case eMode::ENDLESS_ON_START:
          elapsedTime += dt;
          // The first burst comes only after a full rate period, not at once. Setting the timer to
          // zero drops any overshoot, so the real interval is rate rounded up to whole frames.
          if (rate <= elapsedTime) {
            mBurst();
            elapsedTime = 0;
          }
          break;
        case eMode::ENDLESS_IN_RANGE:
          elapsedTime += dt;
          if (rate <= elapsedTime) {
            // Range is tested once per period and the timer restarts either way, so a target that
            // steps in just after a missed test waits up to another full rate.
            if (mInRange()) mBurst();
            elapsedTime = 0;
          }
          break;
      }
      break;
    }
  }
}

// Runs after the frame delay, because the engine parts it looks up must exist by then. The level
// check comes first, so a locked region neither takes a GUID nor registers with the factory. A
// missing profile counts as level 0.
void clSpawnRegion::mInitialise() {
  int level = 0;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) level = profile->mGetLevel();
  if (level < requiresLevel) {
    mStop();
    return;
  }
  // Set before the checks below, so that any mStop they call overrides it; assigned last, it would
  // revive a region that had failed validation.
  currentState = startupStateAfterInit;
  if (clEngineParts* engine = clEngineParts::mFind(*this)) {
    enemyFactory = engine->mPool();
    enemyDispenser = engine->mDispenser();
    player = engine->mPlayer();
  }
  spawnRegionGUID = ++spawnRegionGlobalUniqueIDGenerator;
  if (clEnemyFactory* factory = enemyFactory.Get()) factory->RegisterSpawnRegion(this);

  const bool inRangeMode = mode == eMode::ONCE_IN_RANGE || mode == eMode::ENDLESS_IN_RANGE;
  // Applies in every mode: with this flag on, a missing player stops even a region that never
  // tests range. The player's transform replaces whatever rangeTransform held.
  if (rangeTransformIsPlayer) {
    platform::Component* p = player.Get();
    if (!p) {
      platform::log::Error("Unable to fetch player for SpawnRegion");
      mStop();
      return;
    }
    rangeTransform = platform::Handle<platform::Transform>(&p->GetTransform());
  } else if (inRangeMode && !rangeTransform) {
    mLogError("range target is null on SpawnRegion, when mode is InRange.");
    mStop();
    return;
  }

  if (shape == eShape::RECT) {
    // The shape checks do not return after mStop, so one pass logs each setup mistake instead of
    // just the first.
    if (spawnPoints.size() != 2) {
      mLogError("Two spawned points to form a rect expected for spawnRegion");
      mStop();
    }
    if (rowCount <= 0 || columnCount <= 0) {
      mLogError("invalid rect data for spawnRegion");
      mStop();
    }
  } else if (spawnPoints.empty()) {
    mLogError("No spawned points defined for spawnRegion");
    mStop();
  }

  const bool endless = mode == eMode::ENDLESS_ON_START || mode == eMode::ENDLESS_IN_RANGE;
  // An endless region needs a positive cap, since -1 would let it take objects from the pool
  // without end and 0 would let it place none.
  if (endless && maxInstances <= 0) {
    mLogError(
        "When in an endless, the maximum instances param cannot be infinite(-1)! Disabling spawnRegion");
    mStop();
  }
}

bool clSpawnRegion::mInRange() const {
  const platform::Transform* target = rangeTransform.Get();
  if (!target) return false;
  // Measured in three dimensions from the region's own transform, not from its spawn points; a
  // target exactly at range counts as inside.
  return glm::distance(GetTransform().Position(), target->Position()) <= range;
}

bool clSpawnRegion::mLimitReached() const {
  // -1 means no limit for either counter. With maxInstances 5, a kill makes room for another
  // object; with targetCount 5, nothing more is placed after the fifth, however many were killed.
  if (maxInstances != -1 && activeCount >= maxInstances) return true;
  if (targetCount != -1 && spawnedCount >= targetCount) return true;
  return false;
}

bool clSpawnRegion::mDrawHit() const {
  if (randomRange <= 1) return true;
  return platform::random().Range(0, randomRange) == 0;
}

void clSpawnRegion::mBurst() {
  if (shape == eShape::RECT)
    mBurstRect();
  else
    mBurstNodes();
}

void clSpawnRegion::mBurstNodes() {
  for (size_t i = 0; i < spawnPoints.size(); ++i) {
    // The limit compares the point's index, not the number placed: with amountPerBurst 3 only the
    // first three points are considered, even if a draw or an empty handle skips one.
    if (amountPerBurst != -1 && static_cast<int>(i) >= amountPerBurst) return;
    if (mLimitReached()) return;
    if (randomness == eRandom::PROBABILITY && !mDrawHit()) continue;
    const platform::Transform* point = spawnPoints[i].Get();
    if (!point) continue;
    // A failed placement ends the burst, while a missed draw only moves on to the next point.
    if (!mPlaceOne(point->Position())) return;
  }
}

void clSpawnRegion::mBurstRect() {
  const platform::Transform* a = spawnPoints.size() == 2 ? spawnPoints[0].Get() : nullptr;
  const platform::Transform* b = spawnPoints.size() == 2 ? spawnPoints[1].Get() : nullptr;
  if (!a || !b || rowCount <= 0 || columnCount <= 0) return;
  const glm::vec3 p0 = a->Position();
  const glm::vec3 p1 = b->Position();
  // Steps divide by the gaps between cells, so both edges are filled; a single row or column
  // divides by 1 and its step is only ever multiplied by 0. Corners (0,0,10) and (6,0,4) with 3
  // rows and 4 columns give steps of 3 and 2, and the last cell lands on (6,0,4).
  const float rowStep = std::abs(p0.z - p1.z) / static_cast<float>(rowCount > 1 ? rowCount - 1 : 1);
  const float columnStep = std::abs(p0.x - p1.x) / static_cast<float>(columnCount > 1 ? columnCount - 1 : 1);
  for (int i = 0; i < rowCount; ++i) {
    for (int j = 0; j < columnCount; ++j) {
      if (amountPerBurst != -1 && i * columnCount + j >= amountPerBurst) return;
      if (mLimitReached()) return;
      // Two independent draws: either one places an object.
      const bool first = mDrawHit();
      const bool second = mDrawHit();
      // The draws apply here whatever randomness says. A randomRange of 4 fills a cell with chance
      // 1 - 3/4 × 3/4 = 7/16; the default 0 fills every cell.
      if (!first && !second) continue;
      // Columns run toward +x and rows toward -z from the first point, so that point must be the
      // corner with the smaller x and larger z. Every cell takes its height.
      const glm::vec3 cell = p0 + glm::vec3(j * columnStep, 0, -i * rowStep);
      if (!mPlaceOne(cell)) return;
    }
  }
}

bool clSpawnRegion::mPlaceOne(const glm::vec3& aPosition) {
  clEnemyDispenser* dispenser = enemyDispenser.Get();
  clEnemyFactory* factory = enemyFactory.Get();
  if (!dispenser || !factory) return false;
  const int index = dispenser->SpawnEnemy(enemyType);
  if (index == -1) return false;
  clEnemyBase* enemy = factory->GetEnemy(index);
  if (!enemy) return false;
  enemy->StartEnemy(aPosition, paramDir, param1, param2);
  // NotifyEnemyKilled accepts a kill only if this number still matches, which ties the object to
  // this region's current setup.
  enemy->spawnRegionGUID = spawnRegionGUID;
  enemy->spawnRegion = platform::Handle<clSpawnRegion>(this);
  ++activeCount;
  ++spawnedCount;
  return true;
}

void clSpawnRegion::NotifyEnemyKilled(int enemyID) {
  clEnemyFactory* factory = enemyFactory.Get();
  clEnemyBase* enemy = factory ? factory->GetEnemy(enemyID) : nullptr;
  // Also true when the factory handle is empty, so a kill reported after Finish is logged and
  // leaves the counters alone.
  if (!enemy || enemy->spawnRegionGUID != spawnRegionGUID) {
    platform::log::Error("Spawnregion was notified of enemy kill which belongs to someone else");
    return;
  }
  if (activeCount <= 0) {
    mLogError("Active count went bellow zero for Spawn region when killing enemy id " +
              std::to_string(enemyID));
    return;
  }
  --activeCount;
  // Clearing the mark makes a second report of the same kill fail the ownership test, so
  // activeCount drops once per object.
  enemy->spawnRegionGUID = -1;
  enemy->spawnRegion.Reset();
}

void clSpawnRegion::Finish() {
  enemyFactory.Reset();
  enemyDispenser.Reset();
  // Without a pool an active region would keep asking for objects.
  mStop();
}

// Returns to the frame delay with the default count, not a value set through the field. The next
// setup takes a new GUID, so objects placed before the reset no longer match and cannot lower the
// new activeCount.
void clSpawnRegion::FullReset() {
  currentState = eState::INIT_FRAME_DELAY;
  activeCount = 0;
  spawnedCount = 0;
  elapsedTime = 0;
  enemyFactory.Reset();
  enemyDispenser.Reset();
  player.Reset();
  frameDelayCounter = cDEFAULT_FRAME_DELAY;
}

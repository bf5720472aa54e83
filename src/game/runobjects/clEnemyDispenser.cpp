/*
 * Hands out pooled instances and keeps count of those in play. SpawnEnemy raises the count, and
 * clEnemyBase::Kill lowers it through NotifyEnemyHasBeenKilled. Once Halt has been called, Process
 * reports the wave cleared when the count is at zero. Init must run first, since it fetches the
 * factory that SpawnEnemy draws from.
 */
#include "game/runobjects/clEnemyDispenser.h"

#include <string>

#include "game/core/clEngineParts.h"
#include "game/core/clLevelDirector.h"
#include "game/runobjects/clEnemyBase.h"
#include "game/runobjects/clEnemyFactory.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clEnemyDispenser) {}

void clEnemyDispenser::Init() {
  currentState = STATE_IDLE;
  if (clEngineParts* engine = clEngineParts::mFind(*this)) {
    enemyFactory = engine->mPool();
    maestro = engine->mDirector();
  }
  enemyCount = 0;
}

int clEnemyDispenser::SpawnEnemy(int requestedType) {
  clEnemyFactory* factory = enemyFactory.Get();
  if (!factory) return -1;
  // Passing false keeps an exhausted pool out of the log; the caller learns of it from the -1.
  const int index = factory->GetEnemyOfTypeIndex(requestedType, false);
  if (index == -1) return -1;
  if (clEnemyBase* enemy = factory->GetEnemy(index)) {
    // Init only readies the instance; the caller still has to place it with StartEnemy, using the
    // returned index.
    enemy->Init();
    ++enemyCount;
  }
  return index;
}

void clEnemyDispenser::NotifyEnemyHasBeenKilled(int enemyIndex) {
  --enemyCount;
  if (enemyCount < 0) {
    platform::log::Warning("Enemy count went bellow zero with enemy index " + std::to_string(enemyIndex));
    // An unbalanced return must not hide the next hand-out from the count.
    enemyCount = 0;
  }
}

void clEnemyDispenser::Process() {
  // An empty field does not count as cleared before the halt, as more instances may still be sent.
  if (currentState == STATE_WAVE_HALT && enemyCount == 0) waveIsCleared = true;
}

void clEnemyDispenser::SendEnemiesUnder() {
  clEnemyFactory* factory = enemyFactory.Get();
  if (!factory) return;
  // Parked instances are skipped, so GoUnder reaches only those in play.
  for (int i = 0; i < static_cast<int>(factory->enemyArray.size()); ++i)
    if (clEnemyBase* enemy = factory->GetEnemy(i); enemy && !enemy->IsAvailable()) enemy->GoUnder();
}

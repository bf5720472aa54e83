#pragma once
// The one gate through which pooled run objects are put into play: it takes
// a free instance from the factory, readies it and counts it until it
// returns.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clEnemyFactory;
class clLevelDirector;

class clEnemyDispenser : public platform::Component {
 public:
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_ACTIVE = 1;
  static constexpr int STATE_GAME_OVER = 2;
  static constexpr int STATE_WAVE_HALT = 3;

  int enemyCount = 0;
  int currentState = STATE_IDLE;
  bool waveIsCleared = false;

  void Init();
  // The pool index of the readied instance, or -1 when the kind is exhausted.
  int SpawnEnemy(int requestedType);
  void NotifyEnemyHasBeenKilled(int enemyIndex);
  void Halt() { currentState = STATE_WAVE_HALT; }
  void Process();
  void SendEnemiesUnder();
  void Finish() { currentState = STATE_GAME_OVER; }

 private:
  platform::Handle<clEnemyFactory> enemyFactory;
  platform::Handle<clLevelDirector> maestro;
};

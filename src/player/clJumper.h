#pragma once
// The player character. A run, seen from the player: it is placed at the
// level's start point, waits until the game is live, plays, and ends the
// run by winning (every build target standing) or losing; then it waits for
// the earnings to be taken and reports itself gone (DEAD, 333).
//
// Steering, the hands, the body, health and the earnings hand-over are
// still to come; the states and flags the application flow reads are here.
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clEnemyDispenser;
class clEnemyFactory;
class clMaestro;

class clJumper : public platform::Component {
 public:
  enum class ePlayerState : int {
    IDLE = 0,
    INIT = 1,
    FLYING = 2,
    LOSE = 3,
    WIN = 6,
    WAIT_FOR_GAME_IS_LIVE = 7,
    TURN_AWAY_FROM_BIKE = 10,
    DEAD = 333,
  };

  static constexpr float cBASE_HP = 100.0f;
  // The end-of-run timers count this per processed frame, not the frame time.
  static constexpr float cEND_RUN_TIMER_STEP = 0.016f;
  static constexpr float cWIN_WAIT_TIME = 5.0f;
  static constexpr float cLOSE_WAIT_TIME = 4.0f;

  static inline const glm::vec3 cDEFAULT_POS{0, 0, 0};
  // The player's position, refreshed every processed frame.
  static inline glm::vec3 staticPlayerPosition{0, 0, 0};

  ePlayerState currentState = ePlayerState::IDLE;
  // The run is ending (set on both winning and losing).
  bool willDie = false;
  bool finishedLevel = false;
  bool debugAutoStep = false;
  platform::Handle<clEnemyDispenser> enemyDispenser;
  platform::Handle<clEnemyFactory> enemyFactory;
  platform::Handle<clMaestro> maestro;
  int collectedGold = 0;
  float hp = cBASE_HP;
  float maxHp = cBASE_HP;
  bool canMove = false;
  int baseHitHarvestValue = 0;
  float winElapsedTime = 0;
  float lostElapsedTime = 0;

  void Start() override;

  void Init();
  void Process();
  void Finish();
  void CollectGold(int amount) { collectedGold += amount; }
  void AddBasicSurvivalKitOnTutorial() {}
  void ActivateWinCondition();

 private:
  void mPlaceAtStart();
};

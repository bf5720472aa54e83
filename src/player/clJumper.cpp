/*
 * Drives the player's run as a state machine that Process moves on by at most one state per call.
 * Init takes its handles from the engine and enters INIT; once the maestro is idle the player is
 * put at its start point, then waits for the engine's live flag before it flies. While flying, a
 * platform with all its targets built wins the run, and after that Process only counts time. The
 * static position is refreshed at the end of each Process call, so it can be read without a handle
 * to the player.
 */
#include "player/clJumper.h"

#include "frame/clEngine.h"
#include "frame/clGameRefs.h"
#include "frame/clMaestro.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "runobjects/clEnemyDispenser.h"
#include "runobjects/clEnemyFactory.h"
#include "runobjects/clPlatformBase.h"
#include "world/clMainCamera.h"
#include "world/clWorld.h"

PLATFORM_COMPONENT(clJumper) {}

void clJumper::Start() {
  GetTransform().SetPosition(cDEFAULT_POS);
  staticPlayerPosition = GetTransform().Position();
}

void clJumper::Init() {
  if (clEngine* engine = clEngine::mFind(*this)) {
    enemyDispenser = engine->enemyDispenser;
    enemyFactory = engine->enemyFactory;
    maestro = engine->maestro;
  }
  // A missing handle is logged but does not stop the set-up; the player still enters INIT. Process
  // checks the maestro each time it uses it.
  if (!enemyDispenser) platform::log::Error("ERROR: Jumper was unable to retrieve enemy dispenser.");
  if (!enemyFactory) platform::log::Error("ERROR: Jumper was unable to retrieve enemy factory.");
  hp = cBASE_HP;
  maxHp = cBASE_HP;
  currentState = ePlayerState::INIT;
}

// Without a start point the player stays where it is and the run still goes on. The transform and
// the static position are set before the scavengers are spawned and the camera is told to follow.
void clJumper::mPlaceAtStart() {
  const clMaestro* director = maestro.Get();
  if (const platform::Transform* start = director ? director->playerStartPos.Get() : nullptr) {
    GetTransform().SetPosition(start->Position());
    GetTransform().SetRotation(start->Rotation());
  }
  staticPlayerPosition = GetTransform().Position();
  // Finish ends these scavengers under the same location check.
  if (clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY)) clWorld::instance->SpawnScavengers();
  currentState = ePlayerState::IDLE;
  if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get()) camera->SkipInitialFlyBy();
}

void clJumper::Process() {
  switch (currentState) {
    case ePlayerState::INIT:
      if (const clMaestro* director = maestro.Get(); director && director->currentState == clMaestro::STATE_IDLE)
        mPlaceAtStart();
      break;
    case ePlayerState::IDLE:
      currentState = ePlayerState::WAIT_FOR_GAME_IS_LIVE;
      break;
    case ePlayerState::WAIT_FOR_GAME_IS_LIVE:
      if (clEngine::gameIsLive) {
        currentState = ePlayerState::FLYING;
        canMove = true;
      }
      break;
    case ePlayerState::FLYING:
      if (const clMaestro* director = maestro.Get())
        if (const clPlatformBase* platform = director->GetPlatform(); platform && platform->AllTargetsBuilt())
          ActivateWinCondition();
      break;
    case ePlayerState::LOSE:
      lostElapsedTime += cEND_RUN_TIMER_STEP;
      break;
    case ePlayerState::WIN:
      winElapsedTime += cEND_RUN_TIMER_STEP;
      break;
    default:
      break;
  }
  staticPlayerPosition = GetTransform().Position();
}

// willDie works as a latch: Process or another caller can ask again without restarting the timer
// or telling the maestro twice. It is set before EventPlayerWin, so a call back into here returns
// at once.
void clJumper::ActivateWinCondition() {
  if (willDie) return;
  willDie = true;
  finishedLevel = true;
  winElapsedTime = 0;
  if (clMaestro* director = maestro.Get()) director->EventPlayerWin();
  currentState = ePlayerState::WIN;
}

void clJumper::Finish() {
  if (clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY)) clWorld::instance->TerminateScavengers();
}

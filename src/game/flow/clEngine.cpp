/*
 * Runs one world as a state machine stepped by Update: set up the parts, wait for the director,
 * play, hold still while managed, and wind down after the run. The world reaches its playing state
 * on its own, but the run only goes live when mGameBegin is called. Pause requests are recorded
 * first and entered at the end of a playing frame, while the way back takes effect at once.
 */
#include "game/flow/clEngine.h"

#include <algorithm>

#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/flow/clGameManager.h"
#include "game/flow/clMaestro.h"
#include "game/menus/clMenuManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/player/clJumper.h"
#include "game/runobjects/clEnemyDispenser.h"
#include "game/runobjects/clEnemyFactory.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clEngine) {
  b.Field("enemyFactory", &clEngine::enemyFactory);
  b.Field("jumper", &clEngine::jumper);
  b.Field("maestro", &clEngine::maestro);
  b.Field("enemyDispenser", &clEngine::enemyDispenser);
  b.Field("theInterface", &clEngine::theInterface);
  b.Field("allowScrollFactorManipulator", &clEngine::allowScrollFactorManipulator);
  b.Field("scrollFactorManipulator", &clEngine::scrollFactorManipulator);
  b.Field("dumData", &clEngine::dumData);
  b.Handler(clNotificationNames::NTF_BTN_PAUSE, &clEngine::NTF_BTN_PAUSE);
  b.Handler(clNotificationNames::NTF_BTN_RESUME, &clEngine::NTF_BTN_RESUME);
}

namespace {
constexpr float kSlowMotionFactor = 0.75f;
constexpr float kSlowMotionFloor = 0.2f;
constexpr float kSlowMotionTime = 1.0f;
constexpr float kTurboFactor = 2.5f;

// A world without a HUD is allowed; the call is then dropped.
void CallInterface(const platform::Handle<platform::Component>& hud, std::string_view handler) {
  if (platform::Component* c = hud.Get()) c->Call(handler);
}
}  // namespace

platform::Component* clEngine::mPlayer() const { return jumper.Get(); }

clLevelDirector* clEngine::mDirector() const { return maestro.Get(); }

const platform::Transform* clEngine::mPoolRoot() const {
  const clEnemyFactory* pool = enemyFactory.Get();
  return pool ? &pool->GetTransform() : nullptr;
}

// The result is null when the parts found do not belong to a clEngine, so callers have to check
// it.
clEngine* clEngine::mFind(const platform::Component& aFrom) { return dynamic_cast<clEngine*>(clEngineParts::mFind(aFrom)); }

void clEngine::Start() {
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_BTN_PAUSE);
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_BTN_RESUME);
  requestStateManageFlag = false;
  pEnabled = true;
  lauchManageStateAction = MANAGE_ACTION_NONE;
  slowMotionState = -1;
  scrollFactor = DEFAULT_SCROLL_FACTOR;
  clProfileManager* profile = clGameRefs::pProfileManager.Get();
  // Read once per world. mGameBegin later asks the profile again, so this value alone does not
  // hand out the kit.
  tutorialModeActive = profile && profile->mGetTutorial();
  // The stored flag and the kit wait for the tutorial run to begin
  // (mGameBegin): a launch that never gets that far leaves the profile as it
  // found it, and quitting at the first main menu keeps the tutorial.
  if (tutorialModeActive) platform::log::Info("Activating tutorial");
}

void clEngine::OnDestroy() {
  clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_BTN_PAUSE);
  clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_BTN_RESUME);
  // A world torn down while paused must not leave the next one frozen.
  mSetFrozen(false);
}

void clEngine::Update() {
  // Written every frame, so while the switch is on it replaces whatever slow motion or turbo left
  // in scrollFactor the frame before.
  if (allowScrollFactorManipulator) scrollFactor = scrollFactorManipulator;
  const float dt = GetScene().GetTime().deltaTime;
  clMaestro* director = maestro.Get();
  clJumper* player = jumper.Get();
  clEnemyFactory* factory = enemyFactory.Get();
  clEnemyDispenser* dispenser = enemyDispenser.Get();

  switch (currentState) {
    case STATE_INIT:
      if (factory) factory->Init();
      if (player) player->Init();
      if (director) director->Init();
      if (dispenser) dispenser->Init();
      // The parts are initialised in this frame and first processed in the next one.
      currentState = STATE_START_GAME;
      elapsedTime = 0;
      break;
    case STATE_START_GAME:
      elapsedTime += dt;
      if (director) director->Process();
      // Both conditions must hold. With frames of 0.1 seconds the time test first passes on the
      // third frame, at about 0.3, and the engine then still waits for an idle director. With no
      // director it stays in this state.
      if (elapsedTime >= cSTART_GAME_MIN_TIME && director && director->currentState == clMaestro::STATE_IDLE) {
        currentState = STATE_IDLE;
        elapsedTime = 0;
      }
      break;
    case STATE_IDLE:
      if (director) director->Process();
      if (player) player->Process();
      if (factory) factory->Process();
      if (dispenser) dispenser->Process();
      // Checked after every part has stepped. Leaving here skips a pause requested in the same
      // frame, so the end of the run wins over the pause.
      if (director && director->currentState == clMaestro::STATE_GAME_OVER) {
        mEndRun();
        break;
      }
      // Entered only after the parts have finished their step, so a pause never cuts a frame in
      // half.
      if (requestStateManageFlag) mEnterManageState();
      mProcessSlowMotion(dt);
      break;
    // No part is stepped here; ReturnFromManageState is the way out.
    case STATE_MANAGE:
      break;
    // The dispenser is left out, while the director, the player and the pool keep stepping after
    // the run.
    case STATE_DEAD:
      if (director) director->Process();
      if (player) player->Process();
      if (factory) factory->Process();
      break;
    default:
      break;
  }
}

void clEngine::mEndRun() {
  // Cleared first, so the pause button is ignored from here on.
  gameIsLive = false;
  if (dumData) platform::log::Info("ENGINE: GAME OVER!");
  clJumper* player = jumper.Get();
  // The level is raised before the game manager is told below, because its game-over event reads
  // the level for its report and saves the profile.
  if (player && player->finishedLevel)
    if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) profile->mIncLevel();
  if (player) player->Finish();
  if (clEnemyFactory* factory = enemyFactory.Get()) factory->Finish();
  if (clMaestro* director = maestro.Get()) director->Finish();
  if (clEnemyDispenser* dispenser = enemyDispenser.Get()) dispenser->currentState = clEnemyDispenser::STATE_GAME_OVER;
  CallInterface(theInterface, "Finish");
  currentState = STATE_DEAD;
  if (clEnemyDispenser* dispenser = enemyDispenser.Get()) dispenser->SendEnemiesUnder();
  // Comes last, when the parts are finished and the state is already STATE_DEAD, because it starts
  // the manager's own game-over flow.
  if (clGameManager* manager = clGameRefs::pGameManager.Get()) manager->mEventPlayerGameOver();
}

void clEngine::mGameBegin() {
  gameIsLive = true;
  // The tutorial run has begun: the flag is cleared before the kit goes in,
  // so the kit's own save stores both and the kit is given once.
  clProfileManager* profile = clGameRefs::pProfileManager.Get();
  // The profile is asked again as well as tutorialModeActive, so a second call in the same world
  // finds the flag cleared and gives no second kit.
  if (tutorialModeActive && profile && profile->mGetTutorial()) {
    profile->mSetTutorial(false);
    if (clJumper* player = jumper.Get()) player->AddBasicSurvivalKitOnTutorial();
  }
  CallInterface(theInterface, "Show");
  if (clMaestro* director = maestro.Get()) director->EventGameBegin();
}

// Only notes the request; Update acts on it at the end of a playing frame. Outside STATE_IDLE it
// is dropped, not queued, and of two requests before that point the later action wins.
void clEngine::RequestManageState(int requestedAction) {
  if (currentState != STATE_IDLE) return;
  requestStateManageFlag = true;
  lauchManageStateAction = requestedAction;
}

void clEngine::mEnterManageState() {
  requestStateManageFlag = false;
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_GLB_PAUSE_ANIMATIONS);
  if (lauchManageStateAction == MANAGE_ACTION_MENU) {
    if (clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get()) menus->RequestMenuIndex(clMenuManager::SUB_IDX_PAUSE);
    // Nothing of the world may move under the pause screen: not the body
    // the physics step carries on, not a search the scanner times.
    mSetFrozen(true);
  } else if (lauchManageStateAction == MANAGE_ACTION_EVENT) {
    if (dumData) platform::log::Info("ENGINE: entered MANAGE_ACTION_EVENT");
  }
  currentState = STATE_MANAGE;
}

// Undoes mEnterManageState in reverse: the time scale is restored before the animations are told
// to resume. The action keeps its value afterwards, which is why IsPausedByMenu tests the state
// too.
void clEngine::ReturnFromManageState() {
  if (lauchManageStateAction == MANAGE_ACTION_MENU) {
    if (clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get()) menus->RequestClearMenu();
    mSetFrozen(false);
  } else if (lauchManageStateAction == MANAGE_ACTION_EVENT) {
    if (dumData) platform::log::Info("ENGINE: exited MANAGE_ACTION_EVENT");
  }
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_GLB_UNPAUSE_ANIMATIONS);
  currentState = STATE_IDLE;
}

void clEngine::NTF_BTN_PAUSE() {
  // The engine can already be in STATE_IDLE behind the main menu, before mGameBegin; without this
  // test the pause screen could open there.
  if (gameIsLive) RequestManageState(MANAGE_ACTION_MENU);
}

void clEngine::NTF_BTN_RESUME() {
  // A managed event is not ended by the resume button, only a menu pause is.
  if (IsPausedByMenu()) ReturnFromManageState();
}

void clEngine::mSetFrozen(bool aFrozen) {
  // Freezing twice would store the frozen scale of 0 as the one to restore, and time would then
  // never run again. The check also lets OnDestroy call this whether or not the world was paused.
  if (aFrozen == frozen) return;
  frozen = aFrozen;
  platform::Time& time = GetScene().GetTime();
  if (aFrozen) {
    timeScaleBeforeFreeze = time.timeScale;
    time.timeScale = 0;
  } else {
    time.timeScale = timeScaleBeforeFreeze;
  }
}

// Drops the speed at once, from 1 to 0.75 for example, and leaves the rest to mProcessSlowMotion.
// The speed before the drop is kept as the one to climb back to.
void clEngine::DoSlowMotion() {
  scrollFactorBackup = scrollFactor;
  scrollFactor *= kSlowMotionFactor;
  slowMotionState = 0;
  slowMotionElapsedTime = 0;
  if (clJumper* player = jumper.Get()) player->debugAutoStep = true;
}

// Starting from a speed of 1, the drop to 0.75 is followed by a fall of 1 per second, which meets
// the floor of 0.2 after about 0.55 seconds. It holds there until a full second has passed, then
// climbs for about 0.8 seconds and is clamped to the stored speed. State -1 means no slow motion
// is running.
void clEngine::mProcessSlowMotion(float aDeltaTime) {
  if (slowMotionState == 0) {
    scrollFactor = std::max(scrollFactor - aDeltaTime, kSlowMotionFloor);
    slowMotionElapsedTime += aDeltaTime;
    if (slowMotionElapsedTime >= kSlowMotionTime) slowMotionState = 1;
  } else if (slowMotionState == 1) {
    scrollFactor += aDeltaTime;
    if (scrollFactor >= scrollFactorBackup) {
      scrollFactor = scrollFactorBackup;
      slowMotionState = -1;
      if (clJumper* player = jumper.Get()) player->debugAutoStep = false;
    }
  }
}

// Sets a fixed speed instead of scaling the current one; EndTurbo puts the stored speed back.
void clEngine::DoTurbo() {
  scrollFactorBackup = scrollFactor;
  scrollFactor = kTurboFactor;
}

void clEngine::EndTurbo() { scrollFactor = scrollFactorBackup; }

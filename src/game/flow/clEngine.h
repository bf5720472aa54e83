#pragma once
// The root of one world: it initialises the pool, the player, the level
// director and the dispenser in that order, steps them once per frame in a
// fixed order while the world lives, and ends the run when the director
// reports game over. The global run switches are the ones in
// clEngineStatics (one copy, reached here as clEngine::gameIsLive, ...);
// the game below flow/ reaches the world's parts through clEngineParts.
#include "game/core/clEngineParts.h"
#include "game/core/clEngineStatics.h"
#include "platform/scene/handle.h"

class clEnemyFactory;
class clJumper;
class clMaestro;
class clEnemyDispenser;

class clEngine : public clEngineParts, public clEngineStatics {
 public:
  static constexpr int STATE_DEAD = -1;
  static constexpr int STATE_INIT = 0;
  static constexpr int STATE_START_GAME = 1;
  static constexpr int STATE_IDLE = 2;
  static constexpr int STATE_MANAGE = 3;
  static constexpr int MANAGE_ACTION_NONE = -1;
  static constexpr int MANAGE_ACTION_MENU = 0;
  static constexpr int MANAGE_ACTION_EVENT = 1;
  static constexpr float DEFAULT_SCROLL_FACTOR = 1.0f;
  // The world is processed this long before the director may report ready.
  static constexpr float cSTART_GAME_MIN_TIME = 0.25f;

  bool pEnabled = false;
  platform::Handle<clEnemyFactory> enemyFactory;
  platform::Handle<clJumper> jumper;
  platform::Handle<clMaestro> maestro;
  platform::Handle<clEnemyDispenser> enemyDispenser;
  // The HUD. Reached through its named handlers "Show", "Finish" and
  // "SetupForCurrentWorldLocation", so the engine needs no more of it.
  platform::Handle<platform::Component> theInterface;
  int currentState = STATE_INIT;
  float elapsedTime = 0;
  float scrollFactorBackup = DEFAULT_SCROLL_FACTOR;
  int slowMotionState = -1;
  float slowMotionElapsedTime = 0;
  bool allowScrollFactorManipulator = false;
  float scrollFactorManipulator = DEFAULT_SCROLL_FACTOR;
  bool requestStateManageFlag = false;
  int lauchManageStateAction = MANAGE_ACTION_NONE;
  bool dumData = false;

  void Awake() override { currentState = STATE_INIT; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void mGameBegin();
  void mGameEnd() {}
  void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
  void RequestManageState(int requestedAction);
  void ReturnFromManageState();
  void DoSlowMotion();
  void DoTurbo();
  void EndTurbo();
  void ClearTutorial() {}
  // The pause of a live run and its way back: the pause screen over a
  // frozen world (time stands still, the menus still move).
  void NTF_BTN_PAUSE();
  void NTF_BTN_RESUME();
  bool IsPausedByMenu() const { return currentState == STATE_MANAGE && lauchManageStateAction == MANAGE_ACTION_MENU; }

  platform::Component* mPlayer() const override;
  clLevelDirector* mDirector() const override;
  clEnemyFactory* mPool() const override { return enemyFactory.Get(); }
  clEnemyDispenser* mDispenser() const override { return enemyDispenser.Get(); }
  const platform::Transform* mPoolRoot() const override;
  platform::Component* mHud() const override { return theInterface.Get(); }

  // clEngineParts::mFind, for the flow that knows the engine.
  static clEngine* mFind(const platform::Component& aFrom);

 private:
  void mEndRun();
  void mEnterManageState();
  void mProcessSlowMotion(float aDeltaTime);
  void mSetFrozen(bool aFrozen);

  float timeScaleBeforeFreeze = 1;
  bool frozen = false;
};

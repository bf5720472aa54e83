/*
 * Drives the game from main menu to run to game over and back. pPrgCtrl selects which sequence
 * Update steps, and the menu, start and reset sequences each keep their own position, moving at
 * most one step per frame. Events from the engine and the menus switch between sequences: a ready
 * world fades in the menu, play starts a run, and the end of a run leads through an optional
 * advert to a reset. The reset destroys the world and builds a new one before the cycle begins
 * again.
 */
#include "game/flow/clGameManager.h"

#include "game/core/clNotificationNames.h"
#include "game/economy/clIdleManager.h"
#include "platform/analytics/analytics.h"

#include <string>

#include <glm/vec4.hpp>

#include "game/audio/clSoundManager.h"
#include "game/core/clGameData.h"
#include "game/core/clGameDefs.h"
#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clPlayfield.h"
#include "game/flow/clEngine.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/menus/clScreenFader.h"
#include "game/menus/clThemeManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/services/clAdManager.h"
#include "game/world/clMainCamera.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clGameManager) {
  b.Handler(clNotificationNames::NTF_FLOW_MAIN_MENU_PLAY, &clGameManager::NTF_FLOW_MAIN_MENU_PLAY);
  b.Handler(clNotificationNames::NTF_FLOW_GAME_OVER_MAIN_MENU, &clGameManager::NTF_FLOW_GAME_OVER_MAIN_MENU);
  b.Handler(clNotificationNames::NTF_FLOW_GAME_OVER_PLAY_AGAIN, &clGameManager::NTF_FLOW_GAME_OVER_PLAY_AGAIN);
}

namespace {
const glm::vec4 kBlack{0, 0, 0, 1};
// One list serves both Awake and OnDestroy, so that what is observed and what is released stay the
// same.
constexpr const char* kFlowEvents[] = {clNotificationNames::NTF_FLOW_MAIN_MENU_PLAY,
                                       clNotificationNames::NTF_FLOW_GAME_OVER_MAIN_MENU,
                                       clNotificationNames::NTF_FLOW_GAME_OVER_PLAY_AGAIN};

// Gives 0 when no profile is registered.
int ProfileLevel() {
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  return profile ? profile->mGetLevel() : 0;
}

// There is no analytics service in this build: the events go to the log.
void ReportGameStarted(int aLevel) {
  platform::log::Info("ANALYTICS: game started, level " + std::to_string(aLevel));
  platform::analytics::Current().Event("game_start", {{"level", std::to_string(aLevel)}});
}
void ReportGameFinished(int aLevel) {
  platform::log::Info("ANALYTICS: game finished, level complete, score 0, level " + std::to_string(aLevel));
  platform::analytics::Current().Event(
      "game_finish", {{"level", std::to_string(aLevel)}, {"level_complete", "true"}, {"score", "0"}});
}
}  // namespace

// From its creation on, as the boot step that makes it also makes it the
// registry's game manager.
void clGameManager::Awake() {
  for (const char* name : kFlowEvents) clNotificationCenter::AddObserver(this, name);
}

void clGameManager::OnDestroy() {
  for (const char* name : kFlowEvents) clNotificationCenter::RemoveObserver(this, name);
}

void clGameManager::Start() {
  clGameRefs::pGameManager = platform::Handle<clGameManager>(this);
  pEnabled = true;
  // In this state Update does nothing; mEventEngineReady is what sets the main menu sequence
  // going.
  pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::Update() {
  if (!pEnabled) return;
  pDeltaTime = GetScene().GetTime().deltaTime;
  switch (pPrgCtrl) {
    case enPrgCtrl::Start: mStartSequence(); break;
    case enPrgCtrl::MainMenu: mMainMenuControl(); break;
    case enPrgCtrl::Reset: mResetSequence(); break;
    // Leaves the state in the same frame, so the menu is requested once and not on every update.
    case enPrgCtrl::Victory:
      mRequestMenu(clMenuManager::SUB_IDX_GAME_OVER);
      pPrgCtrl = enPrgCtrl::Null;
      break;
    case enPrgCtrl::GameOver: mGameOverStep(); break;
    default: break;
  }
}

// Creating the world does not show the menu fade; that waits for mEventEngineReady.
void clGameManager::mStart() {
  if (clAdManager* ads = clGameRefs::pAdManager.Get()) ads->mShowBanner();
  mCreateEngine();
  mCreateMainMenu();
}

void clGameManager::mCreateEngine() {
  if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get()) camera->ResetForNewRound();
  if (clThemeManager* themes = clThemeManager::GetInstance()) themes->SetDefaultTheme();
  // The old reference is dropped before the new world is made, so a failed instantiation leaves no
  // engine registered instead of a stale one.
  clGameRefs::pEngine.mClear();
  platform::Object* world = GetScene().Instantiate(cENGINE_PATH);
  if (!world) {
    platform::log::Error("unable to instantiate " + cENGINE_PATH);
    return;
  }
  world->SetName(clGameDefs::cPREFAB_ENGINE_NAME);
  clGameRefs::pEngine.mAssign(*world);
  platform::log::Info("GAME MANAGER: world built");
}

void clGameManager::mCreateMainMenu() {
  // The menu manager is not part of the world and outlives it. The first call finds and
  // initialises it, and calls after a reset only ask it for the main menu.
  if (clGameRefs::pMenuManager.mIsSet()) {
    mRequestMenu(clMenuManager::SUB_IDX_MAIN_MENU);
    return;
  }
  platform::Object* holder = GetScene().Find(cMENU_MANAGER_NAME);
  if (!holder) {
    platform::log::Error("no " + cMENU_MANAGER_NAME + " in the scene");
    return;
  }
  clGameRefs::pMenuManager.mAssign(*holder);
  if (clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get()) menus->Initialize();
}

void clGameManager::mHoldersDestroy() {
  // The object is needed for Destroy, so the reference is cleared afterwards. From then on other
  // code finds no engine until mCreateEngine assigns the next.
  if (platform::Object* world = clGameRefs::pEngine.pObject.Get()) GetScene().Destroy(world);
  clGameRefs::pEngine.mClear();
}

void clGameManager::mRequestMenu(int aIndex) {
  if (clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get()) menus->RequestMenuIndex(aIndex);
}

void clGameManager::mEventEngineReady() {
  platform::log::Info("GAME MANAGER: world ready, main menu fading in");
  // The menu tune under the main menu; the run has its own.
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get())
    sound->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
  pMainMenu = enMenuCtrl::FadeIn;
  pPrgCtrl = enPrgCtrl::MainMenu;
}

// Only marks the step; the run itself starts in mMainMenuControl on an update in which the main
// menu sequence is active.
void clGameManager::mEventMainMenuBtPlay() {
  if (clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get()) menus->RequestClearMenu();
  pMainMenu = enMenuCtrl::FadeOut;
}

void clGameManager::mEventBtTutorial() { mRequestMenu(clMenuManager::SUB_IDX_TUTORIAL); }

void clGameManager::mEventPlayerTokens() { clGameData::pProperties.pTokens += 1; }

void clGameManager::mMainMenuControl() {
  switch (pMainMenu) {
    case enMenuCtrl::FadeIn:
      // mFade is called every frame and returns false once the fade is done. The black goes from 1
      // to 0, revealing the world.
      if (!clScreenFader::mFade(cFADE_DEPTH, kBlack, 1, 0, cMAIN_MENU_FADE_IN_TIME, true)) {
        platform::log::Info("GAME MANAGER: main menu shown");
        // pPlayWhenReady is set by a reset that goes straight into a level. It is used up here, so
        // the next main menu waits for the player again.
        pMainMenu = pPlayWhenReady ? enMenuCtrl::FadeOut : enMenuCtrl::Idle;
        pPlayWhenReady = false;
      }
      break;
    case enMenuCtrl::FadeOut:
      // The menu tune stops before mPlayGame starts the music of the run.
      if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) sound->mStopMusic();
      pMainMenu = enMenuCtrl::Null;
      mPlayGame();
      break;
    default:
      break;
  }
}

void clGameManager::mPlayGame() {
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  // Read now because the engine's mGameBegin clears the profile flag when the run begins, two
  // updates later; pTutorial and the mode keep the answer for this run.
  pTutorial = profile && profile->mGetTutorial();
  // The reset comes before the mode and the running flag are set, as they belong to the data it
  // resets.
  clGameData::mReset();
  clGameData::pGame.pMode = pTutorial ? clGameData::enGameMode::Tutorial : clGameData::enGameMode::Normal;
  clGameData::pGame.pRunning = true;
  pDelayCounter = 0;
  // A new run may end (and be paid) again.
  if (clIdleManager* idle = clIdleManager::GetInstance()) idle->ResetForNewRun();
  ReportGameStarted(ProfileLevel());
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) sound->mPlayMusic(clGameDefs::cMUSIC_GAME, true, 0);
  platform::log::Info("GAME MANAGER: run started");
  pPrgCtrl = enPrgCtrl::Start;
  pStartSeq = enStartSeq::FadeIn;
}

// Takes two updates: the first only moves on to PlayerControl, the second tells the engine to
// begin.
void clGameManager::mStartSequence() {
  switch (pStartSeq) {
    case enStartSeq::FadeIn:
      pStartSeq = enStartSeq::PlayerControl;
      break;
    case enStartSeq::PlayerControl:
      if (clEngine* engine = clGameRefs::pEngine.pScript.Get()) {
        engine->mEnabled(true);
        engine->mGameBegin();
      }
      // Update has no case for Play, so the manager rests until mEventPlayerGameOver moves it on.
      pPrgCtrl = enPrgCtrl::Play;
      pStartSeq = enStartSeq::Null;
      break;
    default:
      break;
  }
}

// Called by the engine at the end of a run. It books the results and leaves the advert and the
// reset to the next update, through the GameOver state.
void clGameManager::mEventPlayerGameOver() {
  platform::log::Info("GAME MANAGER: run ended");
  ReportGameFinished(ProfileLevel() - 1);
  if (clAdManager* ads = clGameRefs::pAdManager.Get()) ads->mAvaliate();
  // mShowGameResults refuses to act while this is still set.
  clGameData::pGame.pRunning = false;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) {
    // Points and tokens have to reach the profile here, because the reset sequence later clears
    // clGameData.
    profile->mSetScore(clGameData::pProperties.pPoints);
    profile->mAddShopTokens(clGameData::pProperties.pTokens);
    profile->mSaveData();
  }
  pPopUpInterID = 0;
  pDelayCounter = 0;
  pPrgCtrl = enPrgCtrl::GameOver;
}

void clGameManager::mGameOverStep() {
  clAdManager* ads = clGameRefs::pAdManager.Get();
  // An advert is shown only if one was requested and is already loaded; otherwise the flow goes on
  // at once. After showing it the manager rests in Idle until mShowGameResults is called.
  if (ads && ads->pRequest.pInterstitial && ads->mIsInterstitialLoaded()) {
    ads->mShowInterstitial();
    pPrgCtrl = enPrgCtrl::Idle;
    return;
  }
  mRequestGameOverMenu();
}

void clGameManager::mShowGameResults() {
  // Acts only while resting after an advert. The first call moves the state to Reset, so a
  // repeated call does nothing.
  if (pPrgCtrl != enPrgCtrl::Idle || clGameData::pGame.pRunning) return;
  const clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get();
  if (menus && menus->activeSubMenuIndex == clMenuManager::SUB_IDX_GAME_OVER) return;
  mRequestGameOverMenu();
}

// Opens no menu itself: it dismisses a pop-up that is still noted and starts a reset that ends at
// the main menu. An id of 0 means there is none to dismiss.
void clGameManager::mRequestGameOverMenu() {
  if (pPopUpInterID > 0) {
    if (clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get())
      if (clPopupManager* popups = menus->pPopupManager.Get()) popups->RequestDismissPopUp(pPopUpInterID);
    pPopUpInterID = 0;
  }
  mReset(enResetGame::MainMenu);
}

// Starts the sequence from its fade. The target is put aside and becomes the next step only after
// the old world has been destroyed.
void clGameManager::mReset(enResetGame aTarget) {
  pPrgCtrl = enPrgCtrl::Reset;
  pResetGame = enResetGame::FadeOut;
  pResetTarget = aTarget;
}

// Called before mCreateEngine, so that nothing mEventEngineReady sets for the new world can be
// wiped afterwards. Setting pPrgCtrl to Null also stops Update from stepping the reset any
// further.
void clGameManager::mClearForNewWorld() {
  pTutorial = false;
  pDelayCounter = 0;
  pStartSeq = enStartSeq::Null;
  pMainMenu = enMenuCtrl::Null;
  pPrgCtrl = enPrgCtrl::Null;
}

// Each step takes its own update, so the old world is destroyed in one frame and the new one built
// in a later one.
void clGameManager::mResetSequence() {
  switch (pResetGame) {
    case enResetGame::FadeOut:
      // The screen goes from clear to black over several frames, and the data and the world are
      // touched only once it is covered.
      if (!clScreenFader::mFade(cFADE_DEPTH, kBlack, 0, 1, cRESET_FADE_OUT_TIME, false))
        pResetGame = enResetGame::ResetData;
      break;
    case enResetGame::ResetData:
      clGameData::mReset();
      if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) sound->mReset(true, true);
      if (clPlayfield* playfield = clGameRefs::pPlayfield.Get()) playfield->mReset();
      pResetGame = enResetGame::DestroyObjs;
      break;
    case enResetGame::DestroyObjs:
      // The world goes at the end of this frame; nothing to collect by hand.
      mHoldersDestroy();
      platform::log::Info("GAME MANAGER: world destroyed");
      // The stored target is itself a step of this switch, so the next update continues in the
      // matching case below.
      pResetGame = pResetTarget;
      break;
    case enResetGame::MainMenu:
      mClearForNewWorld();
      mCreateEngine();
      mCreateMainMenu();
      pResetGame = enResetGame::Idle;
      break;
    case enResetGame::Shop:
      // A world first, as for the main menu; its ready event fades the shop in.
      mClearForNewWorld();
      mCreateEngine();
      mRequestMenu(clMenuManager::SUB_IDX_SHOP);
      pResetGame = enResetGame::Idle;
      break;
    case enResetGame::PlayLevel:
      // A world first; the run starts once it is ready and has faded in.
      mClearForNewWorld();
      mCreateEngine();
      if (clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get()) menus->RequestClearMenu();
      // Picked up at the end of the fade in mMainMenuControl, which then goes to FadeOut and
      // starts the run without a press of play.
      pPlayWhenReady = true;
      pResetGame = enResetGame::Idle;
      break;
    default:
      break;
  }
}

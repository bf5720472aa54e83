#pragma once
// The application flow above the level: builds a world with the main menu
// over it, starts a run when Play is pressed, and after the run tears the
// world down behind a black screen and builds a fresh one. The screens,
// below flow/, raise their button events as notifications (NTF_FLOW_...);
// the engine and the level director call it directly.
#include <string>

#include "platform/scene/component.h"

class clGameManager : public platform::Component {
 public:
  enum class enPrgCtrl : int { Null = 0, Idle = 1, Start = 2, MainMenu = 3, Play = 4, Reset = 5, Victory = 6, GameOver = 7 };
  enum class enStartSeq : int { Null = 0, FadeIn = 1, Enter = 2, PlayerControl = 3 };
  enum class enResetGame : int {
    Null = 0,
    Idle = 1,
    FadeOut = 2,
    ResetData = 3,
    DestroyObjs = 4,
    MainMenu = 5,
    Shop = 6,
    PlayLevel = 7,
  };
  enum class enMenuCtrl : int { Null = 0, FadeIn = 1, Idle = 2, FadeOut = 3 };

  static constexpr int cFADE_DEPTH = -10;
  static constexpr float cMAIN_MENU_FADE_IN_TIME = 1.0f;
  static constexpr float cRESET_FADE_OUT_TIME = 0.5f;
  static inline const std::string cENGINE_PATH = "Game/Engine";
  static inline const std::string cMENU_MANAGER_NAME = "MenuManager";

  bool pEnabled = false;
  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  enStartSeq pStartSeq = enStartSeq::Null;
  enResetGame pResetGame = enResetGame::Null;
  enResetGame pResetTarget = enResetGame::Null;
  enMenuCtrl pMainMenu = enMenuCtrl::Null;
  int pPopUpInterID = 0;
  float pDelayCounter = 0;
  float pDeltaTime = 0;
  bool pTutorial = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void mStart();
  void mCreateEngine();
  void mCreateMainMenu();
  void mHoldersDestroy();
  void mEventEngineReady();
  void mEventMainMenuBtPlay();
  void mEventPlayerGameOver();
  void mEventGameOverBtMainMenu() { mReset(enResetGame::MainMenu); }
  void mEventGameOverBtPlayAgain() { mReset(enResetGame::PlayLevel); }
  void mEventBtShop() { mReset(enResetGame::Shop); }
  void mEventBtTutorial();
  void mEventPlayerTokens();
  void mShowGameResults();
  void mRequestGameOverMenu();

  // The button events the screens post: the main screen's Play, the
  // game-over screen's menu and retry (and the tutorial screen's go).
  void NTF_FLOW_MAIN_MENU_PLAY() { mEventMainMenuBtPlay(); }
  void NTF_FLOW_GAME_OVER_MAIN_MENU() { mEventGameOverBtMainMenu(); }
  void NTF_FLOW_GAME_OVER_PLAY_AGAIN() { mEventGameOverBtPlayAgain(); }

 private:
  void mReset(enResetGame aTarget);
  void mPlayGame();
  void mStartSequence();
  void mMainMenuControl();
  void mResetSequence();
  void mGameOverStep();
  // Clears the run's flow state before a new world goes on.
  void mClearForNewWorld();
  void mRequestMenu(int aIndex);

  // PlayLevel: the run starts once the new world has faded in.
  bool pPlayWhenReady = false;
};

// The game manager's flow over real worlds: main menu over a fresh world,
// a run, the end-of-run bookkeeping and the reset that builds the next
// world; the other reset targets and the results check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/flow/flow_test_util.h"
#include "game/core/clGameData.h"
#include "game/flow/clGameManager.h"
#include "game/interactables/clBuildTarget.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clScreenFader.h"
#include "game/menus/clThemeManager.h"
#include "platform/render/camera.h"
#include "game/world/clMainCamera.h"
#include "platform/log/log.h"

namespace {

using Prg = clGameManager::enPrgCtrl;
using ResetStep = clGameManager::enResetGame;
using Menu = clGameManager::enMenuCtrl;

// All seven slots share the Blank template that SetUp writes, because the tests look at which
// index is active and not at what a menu shows.
constexpr const char* kMenuManager = R"({"name": "MenuManager",
  "components": [{"type": "clMenuManager", "initializationMenuIndex": 0,
    "pSubMenus": ["Blank", "Blank", "Blank", "Blank", "Blank", "Blank", "Blank"]}]})";

// World::Build() is not called here: the game manager builds the world itself in mStart and again
// in each reset. That leaves w.engine null, so the tests reach the current engine through
// clGameRefs.
class FlowGameManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // The templates must be on disk before the Instantiate calls below look them up.
    w.res.Write("Menus/SubMenus/Blank", R"({"name": "Blank", "components": [{"type": "clSubMenu"}]})");
    w.res.Write("Managers/GameManager", R"({"name": "GameManager", "components": [{"type": "clGameManager"}]})");
    w.res.Write("Test/MenuManager", kMenuManager);
    platform::Object* m = w.scene.Instantiate("Test/MenuManager");
    ASSERT_NE(m, nullptr);
    menus = m->GetComponent<clMenuManager>();
    platform::Object* g = w.scene.Instantiate("Managers/GameManager");
    ASSERT_NE(g, nullptr);
    gm = g->GetComponent<clGameManager>();
    // After one frame the manager must be enabled and be the one in clGameRefs, before a test
    // calls mStart.
    w.Frames(1);
    ASSERT_EQ(clGameRefs::pGameManager.Get(), gm);
    ASSERT_TRUE(gm->pEnabled);
  }

  // Looked up on every call, because a reset destroys the engine and builds another; a pointer
  // kept across it would dangle.
  clEngine* Engine() const { return clGameRefs::pEngine.pScript.Get(); }
  clJumper* Player() const { return Engine() ? Engine()->jumper.Get() : nullptr; }

  // mStart, then frames until the main menu has faded in over the world.
  void StartToMainMenu() {
    gm->mStart();
    // mStart builds the world before it returns; the menu comes later, once the engine is ready
    // and the fade has run.
    ASSERT_TRUE(clGameRefs::pEngine.mIsSet());
    ASSERT_TRUE(w.RunUntil([&] { return gm->pMainMenu == Menu::Idle; }));
    EXPECT_EQ(gm->pPrgCtrl, Prg::MainMenu);
  }

  // Play pressed, then the run played to its end and the player gone.
  void PlayAndWin() {
    // Needs the main menu to be idle, so call StartToMainMenu first.
    gm->mEventMainMenuBtPlay();
    ASSERT_TRUE(w.RunUntil([&] { return gm->pPrgCtrl == Prg::Play; }, 10));
    ASSERT_TRUE(w.RunUntil([&] { return Player()->currentState == clJumper::ePlayerState::FLYING; }, 10));
    // The map's only build target; finishing it makes the player win.
    Engine()->maestro->GetPlatform()->buildTargetsArray[0]->progress = 1;
    ASSERT_TRUE(w.RunUntil([&] { return Player()->currentState == clJumper::ePlayerState::WIN; }, 5));
    // The earnings are taken: the player reports itself gone.
    Player()->currentState = clJumper::ePlayerState::DEAD;
    // Waits only for the manager to leave Play; the caller checks where it went.
    ASSERT_TRUE(w.RunUntil([&] { return gm->pPrgCtrl != Prg::Play; }, 5));
  }

  flow_test::World w;
  // Raw pointers to components owned by w.scene, good for as long as w lives.
  clMenuManager* menus = nullptr;
  clGameManager* gm = nullptr;
};

TEST_F(FlowGameManager, MainMenuFadesInOverTheFirstWorld) {
  platform::log::Capture log;
  gm->mStart();
  EXPECT_EQ(clGameRefs::pEngine.pObject->Name(), "Engine");
  EXPECT_EQ(clGameRefs::pMenuManager.pScript.Get(), menus);
  // The world exists but is not ready yet, so the manager has not moved on to the main menu.
  EXPECT_EQ(gm->pPrgCtrl, Prg::Null);
  ASSERT_TRUE(w.RunUntil([&] { return gm->pPrgCtrl == Prg::MainMenu; }));
  EXPECT_EQ(gm->pMainMenu, Menu::FadeIn);
  // The ready event comes after the engine's 0.25 s and the director's
  // start; the fade from black then takes about a second.
  int frames = 0;
  while (gm->pMainMenu == Menu::FadeIn && frames < 200) {
    w.Frames(1);
    ++frames;
    // The frame that ends the fade also removes it, so the loop stops before looking it up.
    if (gm->pMainMenu != Menu::FadeIn) break;
    ASSERT_NE(clScreenFader::pInstance.Get(), nullptr);
    const clScreenFader::stFade* fade = clScreenFader::pInstance->mFindFade(clGameManager::cFADE_DEPTH);
    ASSERT_NE(fade, nullptr);
    // The overlay's alpha runs from 1 to 0, from covered to clear.
    EXPECT_EQ(fade->pGUI.pAlpha.pBegin, 1);
    EXPECT_EQ(fade->pGUI.pAlpha.pEnd, 0);
  }
  EXPECT_EQ(gm->pMainMenu, Menu::Idle);
  // One second at 60 frames a second, plus the frame that finds the fade finished.
  EXPECT_NEAR(frames, 61, 2);
  // Either no fader at all or a fader without this fade will do.
  EXPECT_EQ(clScreenFader::pInstance ? clScreenFader::pInstance->mFindFade(clGameManager::cFADE_DEPTH) : nullptr,
            nullptr);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
  EXPECT_EQ(log.Count("GAME MANAGER: world ready"), 1u);
  EXPECT_EQ(log.Count("GAME MANAGER: main menu shown"), 1u);
  // The world keeps being processed under the menu; nothing starts by itself.
  w.Frames(120);
  EXPECT_EQ(gm->pPrgCtrl, Prg::MainMenu);
  EXPECT_EQ(Player()->currentState, clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE);
  EXPECT_FALSE(clEngine::gameIsLive);
  // Still one after 120 more frames: readiness is reported once per world and not once per frame.
  EXPECT_EQ(log.Count("GAME MANAGER: world ready"), 1u);
}

TEST_F(FlowGameManager, EachNewWorldResetsTheCameraAndTheTheme) {
  platform::Object& cam = w.scene.CreateObject("MainCamera");
  auto* camera = cam.AddComponent<platform::Camera>();
  auto* main = cam.AddComponent<clMainCamera>();
  platform::Object& t = w.scene.CreateObject("ThemeManager");
  auto* first = w.scene.CreateObject("First").AddComponent<clTheme>();
  auto* second = w.scene.CreateObject("Second").AddComponent<clTheme>();
  // Different colours, so the camera's background tells which theme was applied last.
  first->cameraColor = {1, 0, 0, 1};
  second->cameraColor = {0, 0, 1, 1};
  auto* themes = t.AddComponent<clThemeManager>();
  themes->themes = {platform::Handle<clTheme>(first), platform::Handle<clTheme>(second)};
  themes->mainCam = platform::Handle<platform::Camera>(camera);
  // Theme, position, state and offset are all moved off their starting values, so each check after
  // mStart can only pass if the new world put it back.
  themes->ApplyThemeID(1);
  cam.GetTransform().SetPosition({4, 5, 6});
  main->currentState = clMainCamera::eState::FOLLOW_PLAYER;
  main->playerWonOffsetY = 3;
  // No frame runs before the checks: the reset happens inside mStart.
  gm->mStart();
  EXPECT_EQ(themes->currentTheme, 0);
  EXPECT_EQ(camera->backgroundColor, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(cam.GetTransform().Position(), clMainCamera::cDEFAULT_POS);
  EXPECT_EQ(main->currentState, clMainCamera::eState::IDLE);
  EXPECT_EQ(main->playerWonOffsetY, 0);
  // Once the player stands at its start point the camera follows it.
  ASSERT_TRUE(w.RunUntil([&] { return main->currentState == clMainCamera::eState::FOLLOW_PLAYER; }));
  // RunUntil stops at the first frame in which the camera follows, so this is the player's state
  // at that moment.
  EXPECT_EQ(Player()->currentState, clJumper::ePlayerState::IDLE);
}

TEST_F(FlowGameManager, EmptyThemeListStillGivesAWorldAndItsMenu) {
  platform::Object& cam = w.scene.CreateObject("MainCamera");
  auto* camera = cam.AddComponent<platform::Camera>();
  cam.AddComponent<clMainCamera>();
  const glm::vec4 before = camera->backgroundColor;
  auto* themes = w.scene.CreateObject("ThemeManager").AddComponent<clThemeManager>();
  // Picks the second of the map's visual roots, LookB, which the template leaves inactive, so
  // finding it active below shows that it was switched on without any theme.
  themes->platformVisualsIdx = 1;
  StartToMainMenu();
  // With no theme there is no colour to apply, so the background is kept.
  EXPECT_EQ(camera->backgroundColor, before);
  EXPECT_TRUE(Engine()->maestro->GetPlatform()->visualRoots[1]->ActiveSelf());
}

TEST_F(FlowGameManager, PlayStartsTheRunOneFrameAfterTheStart) {
  StartToMainMenu();
  w.profile->mSetLevel(6);
  w.profile->mSetTutorial(false);
  // Stands for points left over from an earlier run; the start must set them back to 0.
  clGameData::pProperties.pPoints = 77;
  platform::log::Capture log;
  // The press only begins the menu's fade-out; the start sequence is entered in the next frame.
  gm->mEventMainMenuBtPlay();
  EXPECT_EQ(gm->pMainMenu, Menu::FadeOut);
  w.Frames(1);
  EXPECT_EQ(gm->pPrgCtrl, Prg::Start);
  EXPECT_EQ(gm->pStartSeq, clGameManager::enStartSeq::FadeIn);
  EXPECT_EQ(gm->pMainMenu, Menu::Null);
  EXPECT_TRUE(clGameData::pGame.pRunning);
  EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Normal);
  EXPECT_EQ(clGameData::pProperties.pPoints, 0);
  EXPECT_TRUE(log.Contains("ANALYTICS: game started, level 6"));
  EXPECT_FALSE(clEngine::gameIsLive);
  // From here each frame takes one step, FadeIn to PlayerControl and then to Play, and gameIsLive
  // turns true only with the last one.
  w.Frames(1);
  EXPECT_EQ(gm->pStartSeq, clGameManager::enStartSeq::PlayerControl);
  EXPECT_FALSE(clEngine::gameIsLive);
  w.Frames(1);
  EXPECT_EQ(gm->pPrgCtrl, Prg::Play);
  EXPECT_EQ(gm->pStartSeq, clGameManager::enStartSeq::Null);
  EXPECT_TRUE(clEngine::gameIsLive);
  EXPECT_TRUE(Engine()->pEnabled);
  // The menu was cleared.
  w.Frames(3);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_NONE);
  // A late Play press changes nothing in the flow.
  gm->mEventMainMenuBtPlay();
  w.Frames(3);
  EXPECT_EQ(gm->pPrgCtrl, Prg::Play);
  // Still one start logged after the second press.
  EXPECT_EQ(log.Count("ANALYTICS: game started"), 1u);
}

TEST_F(FlowGameManager, ResetCycleReplacesTheWorldBetweenDestroyAndMainMenu) {
  StartToMainMenu();
  const int64_t tokensBefore = w.profile->mGetShopTokens();
  // Opened after the first world was built, so the counts of one further down belong to the second
  // world alone.
  platform::log::Capture log;
  PlayAndWin();
  // Points and tokens of the run are set while it plays.
  EXPECT_EQ(gm->pPrgCtrl, Prg::GameOver);
  EXPECT_FALSE(clGameData::pGame.pRunning);
  // The log names the level that was played, 0, while the win has raised the stored level to 1.
  EXPECT_TRUE(log.Contains("ANALYTICS: game finished, level complete, score 0, level 0"));
  EXPECT_EQ(w.profile->mGetLevel(), 1);
  std::error_code ec;
  // With an error code a missing file yields the largest possible size and no exception, so the
  // comparison simply fails.
  EXPECT_EQ(std::filesystem::file_size(w.res.DataFile("profiles.dat"), ec), 908u);

  w.Frames(1);
  EXPECT_EQ(gm->pPrgCtrl, Prg::Reset);
  EXPECT_EQ(gm->pResetGame, ResetStep::FadeOut);
  EXPECT_EQ(gm->pResetTarget, ResetStep::MainMenu);
  // The world may be destroyed only once the fade-out is complete, which is why the alpha is
  // checked to be exactly 1 below.
  ASSERT_TRUE(w.RunUntil([&] { return gm->pResetGame == ResetStep::DestroyObjs; }, 60));
  // The fade to black stays on screen through the reset.
  ASSERT_NE(clScreenFader::pInstance.Get(), nullptr);
  const clScreenFader::stFade* black = clScreenFader::pInstance->mFindFade(clGameManager::cFADE_DEPTH);
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->pGUI.pAlpha.pCurrent, 1);
  EXPECT_FALSE(clGameData::pGame.pRunning);

  // A handle and not a pointer, because it turns false when its object is destroyed. It is checked
  // to be set first, so that the later false means destroyed and not never assigned.
  platform::Handle<platform::Object> oldWorld = clGameRefs::pEngine.pObject;
  ASSERT_TRUE(oldWorld);
  w.Frames(1);  // DestroyObjs
  EXPECT_FALSE(clGameRefs::pEngine.mIsSet());
  EXPECT_FALSE(oldWorld);
  EXPECT_TRUE(oldWorld.Lost());
  // Destroying and building take separate frames, so the old world is gone before the next one is
  // made.
  EXPECT_EQ(gm->pResetGame, ResetStep::MainMenu);
  w.Frames(1);  // MainMenu: the next world
  ASSERT_TRUE(clGameRefs::pEngine.mIsSet());
  EXPECT_EQ(gm->pResetGame, ResetStep::Idle);
  // Back to the state that follows mStart: the world is built and the manager waits for it to be
  // ready.
  EXPECT_EQ(gm->pPrgCtrl, Prg::Null);
  EXPECT_EQ(Engine()->currentState, clEngine::STATE_INIT);

  ASSERT_TRUE(w.RunUntil([&] { return gm->pMainMenu == Menu::Idle; }));
  EXPECT_EQ(gm->pPrgCtrl, Prg::MainMenu);
  EXPECT_EQ(log.Count("GAME MANAGER: world ready"), 1u);
  EXPECT_EQ(log.Count("GAME MANAGER: world built"), 1u);
  // The new director picks up the level that the win has just raised.
  EXPECT_EQ(Engine()->maestro->currentLevel, 1);
  EXPECT_EQ(w.profile->mGetShopTokens(), tokensBefore);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
}

TEST_F(FlowGameManager, RunEarningsGoIntoTheSavedProfile) {
  StartToMainMenu();
  const int64_t tokensBefore = w.profile->mGetShopTokens();
  gm->mEventMainMenuBtPlay();
  ASSERT_TRUE(w.RunUntil([&] { return gm->pPrgCtrl == Prg::Play; }, 10));
  // Set only once the run is in Play, because starting a run clears the points.
  clGameData::pProperties.pPoints = 120;
  clGameData::pProperties.pTokens = 7;
  // Adds one token to the 7 set above, hence the 8 expected in the profile.
  gm->mEventPlayerTokens();
  // Called directly, so the bookkeeping is tested without playing the run to its end.
  gm->mEventPlayerGameOver();
  EXPECT_EQ(w.profile->mGetScoreCurrent(), 120);
  EXPECT_EQ(w.profile->mGetShopTokens(), tokensBefore + 8);
  EXPECT_EQ(gm->pPrgCtrl, Prg::GameOver);
  EXPECT_EQ(gm->pDelayCounter, 0);
  EXPECT_EQ(gm->pPopUpInterID, 0);
  // What was saved is what a new profile manager reads back.
  auto* reread = w.scene.CreateObject("Reread").AddComponent<clProfileManager>();
  EXPECT_EQ(reread->mGetScoreCurrent(), 120);
  EXPECT_EQ(reread->mGetShopTokens(), tokensBefore + 8);
}

// Targets that no flow of the game reaches yet build a world first.
TEST_F(FlowGameManager, PlayAgainBuildsAWorldAndStartsTheRunOnceItHasFadedIn) {
  StartToMainMenu();
  platform::Handle<platform::Object> oldWorld = clGameRefs::pEngine.pObject;
  platform::log::Capture log;
  gm->mEventGameOverBtPlayAgain();
  EXPECT_EQ(gm->pResetTarget, ResetStep::PlayLevel);
  // Nothing presses Play here: with PlayLevel as the target the flow passes through the main menu
  // and starts the run by itself.
  ASSERT_TRUE(w.RunUntil([&] { return gm->pPrgCtrl == Prg::Play; }));
  EXPECT_FALSE(oldWorld);
  ASSERT_TRUE(clGameRefs::pEngine.mIsSet());
  const auto& lines = log.Lines();
  // Index of the first captured line that holds the text, or -1 if none does. Lines are kept in
  // the order they were logged, so a smaller index means earlier.
  auto at = [&](const char* text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at("GAME MANAGER: world destroyed"), at("GAME MANAGER: world built"));
  EXPECT_LT(at("GAME MANAGER: world built"), at("GAME MANAGER: world ready"));
  EXPECT_LT(at("GAME MANAGER: world ready"), at("GAME MANAGER: main menu shown"));
  EXPECT_LT(at("GAME MANAGER: main menu shown"), at("GAME MANAGER: run started"));
  EXPECT_TRUE(clEngine::gameIsLive);
  ASSERT_TRUE(w.RunUntil([&] { return Player()->currentState == clJumper::ePlayerState::FLYING; }, 10));
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_NONE);
}

TEST_F(FlowGameManager, ShopBuildsAWorldAndShowsTheShopOverIt) {
  StartToMainMenu();
  platform::Handle<platform::Object> oldWorld = clGameRefs::pEngine.pObject;
  gm->mEventBtShop();
  // RunUntil tests its condition before it runs a frame, so the event itself must already have
  // moved the reset off Idle; otherwise the old world would still exist below.
  ASSERT_TRUE(w.RunUntil([&] { return gm->pResetGame == ResetStep::Idle; }));
  EXPECT_FALSE(oldWorld);
  ASSERT_TRUE(clGameRefs::pEngine.mIsSet());
  ASSERT_TRUE(w.RunUntil([&] { return gm->pMainMenu == Menu::Idle; }));
  EXPECT_EQ(gm->pPrgCtrl, Prg::MainMenu);
  // The shop is only another sub menu over the new world; the manager itself is in the same
  // MainMenu state as after a normal start.
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_SHOP);
  EXPECT_FALSE(clEngine::gameIsLive);
}

TEST_F(FlowGameManager, ShowGameResultsOnlyWhenIdleWithNoRunAndNoGameOverScreen) {
  StartToMainMenu();
  // Each refused case differs from the first, accepted one in a single respect: a run in progress,
  // the game over screen, or a manager that is not idle.
  const struct {
    Prg prg;
    bool running;
    int activeSubMenu;
    bool resets;
  } cases[] = {
      {Prg::Idle, false, clMenuManager::SUB_IDX_MAIN_MENU, true},
      {Prg::Idle, false, clMenuManager::SUB_IDX_NONE, true},
      {Prg::Idle, true, clMenuManager::SUB_IDX_MAIN_MENU, false},
      {Prg::Idle, false, clMenuManager::SUB_IDX_GAME_OVER, false},
      {Prg::Play, false, clMenuManager::SUB_IDX_MAIN_MENU, false},
      {Prg::MainMenu, false, clMenuManager::SUB_IDX_MAIN_MENU, false},
  };
  for (const auto& c : cases) {
    gm->pPrgCtrl = c.prg;
    // An accepted case leaves the manager in Reset at FadeOut. No frames run between cases, so
    // both fields are set back by hand.
    gm->pResetGame = ResetStep::Idle;
    clGameData::pGame.pRunning = c.running;
    menus->activeSubMenuIndex = c.activeSubMenu;
    gm->mShowGameResults();
    // A reset counts only if both the state and its first step are set, and a refused case must
    // not show that pair.
    EXPECT_EQ(gm->pPrgCtrl == Prg::Reset && gm->pResetGame == ResetStep::FadeOut, c.resets)
        << static_cast<int>(c.prg) << " " << c.running << " " << c.activeSubMenu;
  }
}

}  // namespace

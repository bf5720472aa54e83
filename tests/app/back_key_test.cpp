// The back key (Escape on a desktop) in the running game: it pauses a live
// run instead of laying the main menu over it, and resumes it again.
#include <gtest/gtest.h>

#include "app/desktop_controls.h"
#include "app/session.h"
#include "app/session_test_util.h"
#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/clGameManager.h"
#include "game/flow/flow_test_util.h"
#include "game/menus/clMenuManager.h"
#include "game/player/clJumper.h"
#include "platform/files/files_test_util.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {

using platform::input::Key;
using platform::input::TouchAction;
using session_test::Engine;
using session_test::Player;
using session_test::RunUntil;
using session_test::Steps;

// -99 marks a missing menu manager, distinct from the -1 these tests expect while the run is live
// and no submenu is open.
int MenuIndex() {
  const clMenuManager* m = clGameRefs::pMenuManager.pScript.Get();
  return m ? m->activeSubMenuIndex : -99;
}

// A headless game with the desktop keys, played up to a live run.
class BackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry and the engine's live flag are static and would carry over from one test to the
    // next, so they are reset both here and in TearDown.
    game_test::ResetProcessState();
    app::Options o;
    o.headless = true;
    o.seed = 2;
    o.dataDir = dir.path().string();
    session = std::make_unique<app::Session>(o);
    ASSERT_TRUE(session->Ok());
    input = session->GetScene().GetServices().input;
    controls = std::make_unique<app::DesktopControls>(*input);
    // The scene gets a bare pointer while the fixture keeps ownership, so TearDown has to take the
    // system out again before the session goes.
    session->GetScene().AddSystem(controls.get());
    // Play can only be tapped once the main menu has come to rest.
    ASSERT_TRUE(RunUntil(*session, [] {
      const clGameManager* gm = clGameRefs::pGameManager.Get();
      return gm && gm->pMainMenu == clGameManager::enMenuCtrl::Idle;
    }));
  }
  void TearDown() override {
    if (session) session->GetScene().RemoveSystem(controls.get());
    session.reset();
    game_test::ResetProcessState();
  }
  // Returns with the player in FLYING, which it reaches only after the engine's live flag is set,
  // so the tests start from a run that can be paused.
  void StartRun() {
    ASSERT_TRUE(session_test::TapButton(*session, "NTF_BTN_PLAY"));
    ASSERT_TRUE(RunUntil(*session, [] { return Player() && Player()->currentState == clJumper::ePlayerState::FLYING; }));
  }
  // The key is held for two steps so that the game sees it down, and the eight steps after the
  // release let the change of screen take effect before the caller checks it.
  void PressEscape() {
    input->InjectKey(Key::Escape, true);
    Steps(*session, 2);
    input->InjectKey(Key::Escape, false);
    Steps(*session, 8);
  }

  // Declared before the session, so the folder is destroyed after it.
  platform::files_test::TempFolder dir;
  std::unique_ptr<app::Session> session;
  platform::input::Input* input = nullptr;
  std::unique_ptr<app::DesktopControls> controls;
};

// Compares position and scene time across 60 paused steps, then checks that both move on after the
// second Escape. The finger stays down throughout: standing still must come from the pause and not
// from a lack of input, and the walk must go on without a new touch.
TEST_F(BackKey, EscapeDuringARunPausesItAndTheWorldStandsStillUntilEscapeResumesIt) {
  StartRun();
  // Walking forward, the finger held down.
  const glm::vec2 at(input->ScreenWidth() * 0.5f, input->ScreenHeight() * 0.3f);
  input->InjectTouch(0, TouchAction::Press, at);
  Steps(*session, 2);
  // The drag away from the pressed point does the steering, so it comes in a later step than the
  // press.
  input->InjectTouch(0, TouchAction::Move, at + glm::vec2(0, 200));
  Steps(*session, 20);

  PressEscape();
  // Pausing does not end the run: the live flag stays set while the engine is in STATE_MANAGE.
  ASSERT_TRUE(clEngine::gameIsLive);
  EXPECT_EQ(Engine()->currentState, clEngine::STATE_MANAGE);
  EXPECT_EQ(MenuIndex(), clMenuManager::SUB_IDX_PAUSE) << "the pause screen, not the main menu";
  // Taken after PressEscape has run its settling steps, so the pause is already in force and exact
  // equality can be asked for below.
  const glm::vec3 pos = Player()->GetTransform().Position();
  const double time = session->GetScene().GetTime().time;
  Steps(*session, 60);
  EXPECT_EQ(Player()->GetTransform().Position(), pos) << "the player walked on under the pause screen";
  EXPECT_EQ(session->GetScene().GetTime().time, time);
  EXPECT_EQ(MenuIndex(), clMenuManager::SUB_IDX_PAUSE);

  PressEscape();
  EXPECT_EQ(Engine()->currentState, clEngine::STATE_IDLE);
  EXPECT_EQ(MenuIndex(), -1);
  Steps(*session, 20);
  EXPECT_GT(session->GetScene().GetTime().time, time);
  // A minimum distance shows real walking, where a mere inequality would accept a tiny drift.
  EXPECT_GT(glm::distance(Player()->GetTransform().Position(), pos), 0.1f) << "the run goes on";
  input->InjectTouch(0, TouchAction::Release);
}

// Pauses with the key but resumes with the button, which must lead to the same engine state and
// menu index as a second Escape.
TEST_F(BackKey, ThePauseScreensResumeButtonResumesTheRun) {
  StartRun();
  PressEscape();
  ASSERT_EQ(MenuIndex(), clMenuManager::SUB_IDX_PAUSE);
  Steps(*session, 60);  // the screen springs in
  ASSERT_TRUE(session_test::TapButton(*session, "NTF_BTN_RESUME"));
  Steps(*session, 5);
  EXPECT_EQ(Engine()->currentState, clEngine::STATE_IDLE);
  EXPECT_EQ(MenuIndex(), -1);
  // Resuming must also bring the time scale back to normal speed.
  EXPECT_EQ(session->GetScene().GetTime().timeScale, 1.0f);
}

// Escape must neither leave the main screen nor make the run live. Starting a run afterwards shows
// that the key press did not block Play.
TEST_F(BackKey, OnTheMainScreenEscapeChangesNothing) {
  PressEscape();
  EXPECT_EQ(MenuIndex(), clMenuManager::SUB_IDX_MAIN_MENU);
  EXPECT_FALSE(clEngine::gameIsLive);
  // And it does not start anything either: the run starts with Play.
  StartRun();
  EXPECT_EQ(MenuIndex(), -1);
}

}  // namespace

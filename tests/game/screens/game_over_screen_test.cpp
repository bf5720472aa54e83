// The results screen over the game's own templates: the count-up steps of
// each field, "NEW BEST", cutting it short, the rank, the second score
// store that must keep the new-best flag, and the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/clSoundManager.h"
#include "game/core/clAuxFunctions.h"
#include "game/core/clGameData.h"
#include "game/core/clNotificationCenter.h"
#include "game/economy/idle_test_util.h"
#include "game/flow/clGameManager.h"
#include "game/screens/clSubGameOver.h"
#include "platform/device/haptics.h"
#include "platform/files/data_dir.h"
#include "platform/files/files_test_util.h"

namespace {

// Stands in for the device and records the strength of each impulse as a number. It reports that
// it can vibrate, so a lack of hardware is no reason for the screen to skip the impulse.
class CountingHaptics : public platform::haptics::Device {
 public:
  bool CanVibrate() const override { return true; }
  void Impact(platform::haptics::Strength s) override { impacts.push_back(static_cast<int>(s)); }
  std::vector<int> impacts;
};

// Open sets the screen pointer, so it has to run before CountUp, Desc or Value, which all use the
// pointer without a check.
class GameOverScreen : public idle_test::EconomyScene {
 protected:
  void SetUp() override {
    // The service gets the address of a fixture member, and it is set before the menus are made so
    // that it is in place for whatever they create.
    scene.GetServices().haptics = &haptics;
    MakeMenus();
  }
  void TearDown() override {
    for (const std::string& line : Problems()) ADD_FAILURE() << "logged: " << line;
  }

  // A profile whose last run scored `score` (stored as the game manager
  // does at the end of a run) over an earlier best, and a balance.
  void StoreRun(int earlierBest, int score, int64_t balance) {
    // Two scores are set in a row so that the second is judged against the first. With 100 and
    // then 250, the best is 250, the previous 100 and the new-best flag is on; with 100 and then
    // 80, the best stays 100.
    profile->mSetScore(earlierBest);
    profile->mSetScore(score);
    profile->mSetShopTokens(balance);
    ASSERT_TRUE(profile->mSaveData());
    // The run's points are kept outside the profile too, and the screen reads them there. A test
    // can change them afterwards to make a run the profile does not know yet.
    clGameData::pProperties.pPoints = score;
  }

  // Brings the screen in; stops on the frame its count-up begins.
  void Open() {
    menus->RequestMenuIndex(clMenuManager::SUB_IDX_GAME_OVER);
    Frames(3);
    screen = dynamic_cast<clSubGameOver*>(menus->pSubMenu.Get());
    ASSERT_NE(screen, nullptr);
    // The limit of 300 frames turns a screen that never settles into a failed assertion below,
    // where an open loop would hang.
    for (int i = 0; i < 300 && screen->currentState == clSubGameOver::STATE_WAIT_STOP_MOVING; ++i) Frames(1);
    ASSERT_NE(screen->currentState, clSubGameOver::STATE_WAIT_STOP_MOVING);
  }

  // Each field's displayed values, from its start, frame by frame, until
  // the count-up ends.
  std::vector<std::vector<int64_t>> CountUp() {
    // One list per field. A field the screen skips leaves its list empty, which differs from a
    // field that shows a single value without climbing.
    std::vector<std::vector<int64_t>> seen(clSubGameOver::DATA_FIELD_COUNT);
    // The comparison relies on the order of the state constants: the counting states come before
    // STATE_BANG_OVER.
    for (int i = 0; i < 300 && screen->currentState < clSubGameOver::STATE_BANG_OVER; ++i) {
      Frames(1);
      // The setup state is sampled as well as the counting state, and the index is range-checked
      // before it picks a list.
      if (screen->currentState == clSubGameOver::STATE_BANG_FIELD ||
          screen->currentState == clSubGameOver::STATE_SETUP_NEXT_BANG_FIELD)
        if (screen->currentFieldIndex >= 0 && screen->currentFieldIndex < clSubGameOver::DATA_FIELD_COUNT) {
          auto& v = seen[static_cast<size_t>(screen->currentFieldIndex)];
          const int64_t shown = screen->DisplayedValue(screen->currentFieldIndex);
          // A value is added when it differs from the last one, so a number that stays up for
          // several frames appears once and the lists do not depend on the frame rate of the
          // steps.
          if (v.empty() || v.back() != shown) v.push_back(shown);
        }
    }
    return seen;
  }
  const std::string& Desc(int i) const { return screen->pDataDesc[static_cast<size_t>(i)]->text; }
  const std::string& Value(int i) const { return screen->pDataValues[static_cast<size_t>(i)]->text; }

  CountingHaptics haptics;
  clSubGameOver* screen = nullptr;
};

// The step is a fifth of the score in whole numbers, but at least 1. For 1003 it is 200, giving
// 200 to 1000 and then a last short step to 1003; for 3 the fifth is 0, so it climbs by 1. The
// best field starts at the earlier best, so a run below it shows one value.
TEST_F(GameOverScreen, EachFieldCountsUpInStepsOfAFifthOrOfOne) {
  const struct {
    const char* what;
    int earlierBest, score;
    int64_t balance;
    std::vector<int64_t> scoreSteps, bestSteps;
  } cases[] = {
      {"1000, a new best", 0, 1000, 0, {0, 200, 400, 600, 800, 1000}, {0, 200, 400, 600, 800, 1000}},
      {"3 below the best", 50, 3, 0, {0, 1, 2, 3}, {50}},
      {"7, a new best over 4", 4, 7, 0, {0, 1, 2, 3, 4, 5, 6, 7}, {4, 5, 6, 7}},
      {"1003 in fifths of 200", 2000, 1003, 0, {0, 200, 400, 600, 800, 1000, 1003}, {2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the scores of the row before; otherwise its best of 1000 would still stand in the
    // second row, which expects 50.
    profile->pData.pScore = {};
    StoreRun(c.earlierBest, c.score, c.balance);
    Open();
    EXPECT_EQ(screen->TargetValue(clSubGameOver::DV_LEVEL_SCORE), c.score);
    const auto seen = CountUp();
    EXPECT_EQ(seen[0], c.scoreSteps);
    EXPECT_EQ(seen[1], c.bestSteps);
    EXPECT_EQ(Value(0), clAuxFunctions::mFormatValue(c.score));
    EXPECT_EQ(Value(1), clAuxFunctions::mFormatValue(std::max(c.score, c.earlierBest)));
    // The second gives the cleared screen time to leave, so the next Open gets a screen that
    // starts over.
    menus->RequestClearMenu();
    Seconds(1);
  }
}

TEST_F(GameOverScreen, ANewBestTurnsTheScoreLabelIntoNewBestWhenTheBestFieldEnds) {
  StoreRun(300, 450, 1234567);
  Open();
  EXPECT_EQ(Desc(0), "SCORE");
  EXPECT_EQ(Desc(1), "BEST");
  // The best field starts at the earlier best, the balance at itself.
  EXPECT_EQ(Value(1), "300");
  EXPECT_EQ(Value(2), clAuxFunctions::mFormatValue(1234567));
  // Runs up to the start of the best field, and the next loop runs to its end. The label is
  // checked after each, which pins the change to the end of that field and not to the end of the
  // score.
  for (int i = 0; i < 300 && screen->currentFieldIndex < clSubGameOver::DV_TOTAL_SCORE; ++i) Frames(1);
  EXPECT_EQ(Desc(0), "SCORE");  // not before the best field has finished
  for (int i = 0; i < 300 && screen->currentFieldIndex == clSubGameOver::DV_TOTAL_SCORE; ++i) Frames(1);
  EXPECT_EQ(Desc(0), "NEW BEST");
  EXPECT_EQ(Value(1), "450");
}

TEST_F(GameOverScreen, WithoutANewBestTheLabelStaysAndScoreZeroSkipsItsField) {
  StoreRun(500, 0, 40);
  Open();
  const auto seen = CountUp();
  EXPECT_TRUE(seen[0].empty());  // never counted
  EXPECT_EQ(Value(0), "0");
  // Start and target are equal here, so the field is visited but shows a single value, unlike the
  // skipped score field.
  EXPECT_EQ(seen[1], std::vector<int64_t>{500});
  EXPECT_EQ(seen[2], std::vector<int64_t>{40});
  EXPECT_EQ(Desc(0), "SCORE");
}

TEST_F(GameOverScreen, AButtonDuringTheCountUpShowsEveryFinalValueAtOnce) {
  StoreRun(0, 5000, 777);
  Open();
  Frames(2);
  // Makes sure the count is really under way; on a finished count the checks below would pass
  // without the button having done anything.
  ASSERT_EQ(screen->currentState, clSubGameOver::STATE_BANG_FIELD);
  ASSERT_LT(screen->DisplayedValue(0), 5000);
  clNotificationCenter::PostNotification(nullptr, "NTF_GAME_CENTER");
  // Checked without running a frame: the notification is handled inside the post itself.
  EXPECT_EQ(screen->currentState, clSubGameOver::STATE_IDLE);
  EXPECT_EQ(Value(0), clAuxFunctions::mFormatValue(5000));
  EXPECT_EQ(Value(1), clAuxFunctions::mFormatValue(5000));
  EXPECT_EQ(Value(2), "777");
  // A few more frames show that the count does not resume and overwrite the final values.
  Frames(5);
  EXPECT_EQ(Value(0), clAuxFunctions::mFormatValue(5000));
}

TEST_F(GameOverScreen, TheRankIsDWithALightImpulse) {
  // Turns the profile's own setting on, so that it cannot be the reason for a missing impulse.
  profile->mSetVibration(true);
  StoreRun(0, 10, 0);
  Open();
  CountUp();
  Frames(2);
  EXPECT_EQ(screen->currentState, clSubGameOver::STATE_IDLE);
  EXPECT_EQ(screen->txtRankVal->text, "D");
  // Comparing the whole list also checks that there was exactly one impulse.
  EXPECT_EQ(haptics.impacts, std::vector<int>{0});
}

// The profile's new-best flag (kept in memory, not in the file) after the
// screen has gone idle: the run's player finished the level, so the screen
// stores the score itself, the same score the game manager stored.
TEST_F(GameOverScreen, StoringTheRunsScoreAgainKeepsTheNewBestFlag) {
  MakeWorld(true, 0);
  StoreRun(100, 250, 0);
  // Confirms the flag is on before the screen opens, so the check at the end shows that it
  // survived the second store.
  ASSERT_TRUE(profile->pData.pScore.pNewBest);
  Open();
  EXPECT_FALSE(screen->playButton->ActiveSelf());
  CountUp();
  // Time for the screen to go idle, store the score and bring up its buttons.
  Seconds(1.2f);
  EXPECT_TRUE(screen->playButton->ActiveSelf());
  EXPECT_TRUE(screen->soundPivot->ActiveSelf());
  EXPECT_TRUE(profile->pData.pScore.pNewBest);
  const clProfileManagerDefs::clData stored = Stored();
  EXPECT_EQ(stored.pScore.pBest, 250);
  // Still the best from before the run. Had the second store counted as another run, 250 would
  // have been compared with a best of 250.
  EXPECT_EQ(stored.pScore.pPrevious, 100);
  EXPECT_EQ(stored.pScore.pCurrent, 250);
}

TEST_F(GameOverScreen, ARunNotStoredYetIsStoredByTheScreen) {
  MakeWorld(true, 0);
  StoreRun(100, 80, 0);
  // Replaces the 80 that StoreRun left, while the profile still holds a current score of 80 and a
  // best of 100. The screen has to notice the difference and store 320.
  clGameData::pProperties.pPoints = 320;  // a run the game manager did not store
  Open();
  CountUp();
  Seconds(1.2f);
  const clProfileManagerDefs::clData stored = Stored();
  EXPECT_EQ(stored.pScore.pCurrent, 320);
  EXPECT_EQ(stored.pScore.pBest, 320);
  EXPECT_EQ(stored.pScore.pPrevious, 100);
  EXPECT_TRUE(profile->pData.pScore.pNewBest);
}

TEST_F(GameOverScreen, TheMenuAndRetryButtonsClearTheScreenAndResetTheFlow) {
  auto* gm = scene.CreateObject("GameManager").AddComponent<clGameManager>();
  // Disabled, the manager does not update, so the reset request is still there to be read after
  // the post.
  gm->SetEnabled(false);  // only its events are under test
  clGameRefs::pGameManager = platform::Handle<clGameManager>(gm);
  const struct {
    const char* ntf;
    clGameManager::enResetGame target;
  } cases[] = {{"NTF_GO_MENU_BTN", clGameManager::enResetGame::MainMenu},
               {"NTF_TRY_AGAIN_BTN", clGameManager::enResetGame::PlayLevel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ntf);
    StoreRun(0, 60, 0);
    Open();
    // Cleared for each row, so that the reset requested in the first one cannot satisfy the check
    // in the second.
    gm->pPrgCtrl = clGameManager::enPrgCtrl::Null;
    clNotificationCenter::PostNotification(nullptr, c.ntf);
    EXPECT_EQ(screen->currentState, clSubGameOver::STATE_IDLE);
    // The press comes during the count-up, so it also cuts the count short and shows the final
    // score.
    EXPECT_EQ(Value(0), "60");
    EXPECT_EQ(gm->pPrgCtrl, clGameManager::enPrgCtrl::Reset);
    EXPECT_EQ(gm->pResetTarget, c.target);
    Seconds(1);
    EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_NONE);
  }
}

TEST_F(GameOverScreen, TheSoundButtonSwitchesBothSettingsAndTheIcon) {
  auto* sound = scene.CreateObject("SoundManager").AddComponent<clSoundManager>();
  // Registered before the screen opens, because the first icon already depends on the sound
  // settings.
  clGameRefs::pSoundManager = platform::Handle<clSoundManager>(sound);
  ASSERT_TRUE(sound->mSaveData());
  StoreRun(0, 1, 0);
  Open();
  EXPECT_EQ(screen->srSoundIcon->sprite, screen->sprSoundOn);
  // Sound starts switched on, so the first press turns it off and the second back on.
  for (bool on : {false, true}) {
    clNotificationCenter::PostNotification(nullptr, "NTF_BTN_SOUND");
    EXPECT_EQ(sound->mGetSoundCapabilities(), on);
    EXPECT_EQ(sound->mGetMusicCapabilities(), on);
    // The length is given explicitly because a string built from "\0\0" alone would end at the
    // first zero and be empty.
    EXPECT_EQ(platform::files_test::ReadRaw(platform::DataDir() / "sound.dat"), on ? std::string("\1\1", 2) : std::string("\0\0", 2));
    EXPECT_EQ(screen->srSoundIcon->sprite, on ? screen->sprSoundOn : screen->sprSoundOff);
  }
}

TEST_F(GameOverScreen, ItsButtonsTakeInputOnlyOnceTheMenuIsIdleAndNoFingerIsDown) {
  StoreRun(0, 10, 0);
  // The finger goes down before the screen is requested and stays near the corner, so it blocks
  // the buttons without pressing one.
  input.InjectTouch(3, platform::input::TouchAction::Press, {5, 5});
  menus->RequestMenuIndex(clMenuManager::SUB_IDX_GAME_OVER);
  Frames(3);
  screen = dynamic_cast<clSubGameOver*>(menus->pSubMenu.Get());
  ASSERT_NE(screen, nullptr);
  // Long enough for the menu to come to rest, which leaves the held finger as the reason the
  // buttons are still off.
  Seconds(1);
  EXPECT_FALSE(screen->hasEnabledButton);
  for (auto& b : screen->buttonsToActivateArray) EXPECT_FALSE(b->isInputEnabled);
  input.InjectTouch(3, platform::input::TouchAction::Release);
  Frames(3);
  EXPECT_TRUE(screen->hasEnabledButton);
  for (auto& b : screen->buttonsToActivateArray) EXPECT_TRUE(b->isInputEnabled);
}

}  // namespace

// The options screen over the game's own templates: the audio and
// vibration switches, their pictures and files, re-arming the tutorial, the
// privacy page, the hidden debug popup, the developer commands it posts and
// the console it opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/audio/clSoundManager.h"
#include "game/core/clGameData.h"
#include "game/core/clNotificationCenter.h"
#include "game/economy/clIdleManager.h"
#include "game/economy/idle_test_util.h"
#include "game/flow/clRealtimeConfig.h"
#include "game/menus/clLocStrings.h"
#include "game/persistence/clQualityPrefs.h"
#include "game/screens/clPopupDebugFeatures.h"
#include "game/screens/clSubDebugConsole.h"
#include "game/screens/clSubMain.h"
#include "game/screens/clSubOptions.h"
#include "game/things/clInventorySourceMain.h"
#include "game/world/clMainCamera.h"
#include "platform/device/url_opener_test_util.h"
#include "platform/files/data_dir.h"
#include "platform/render/renderer.h"
#include "platform/services.h"

namespace {

// Presses the options screen's buttons, mostly by posting the notifications they send, and
// compares three places: the screen's pictures and labels, the live managers, and the files on
// disk. Reading raw bytes pins the file formats too, and a missing file reads as empty. The
// fixture sets up the sound manager, opens the menus and waits until the options screen is the
// current one. Switches are toggles, so the cases in a loop depend on their order and on the state
// the fixture leaves. Sound presses also count towards the hidden debug popup, which the later
// tests use to reach the developer commands.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OptionsScreen : public idle_test::EconomyScene {
 protected:
  void SetUp() override {
    // The sound manager is registered before the menus are built, so the options screen finds it
    // when it picks its icons.
    sound = scene.CreateObject("SoundManager").AddComponent<clSoundManager>();
    clGameRefs::pSoundManager = platform::Handle<clSoundManager>(sound);
    ASSERT_TRUE(sound->mSaveData());  // both on, as a first start leaves it
    MakeMenus();
    menus->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
    // The menus open on the main screen first; the wait lets the change to options finish, and the
    // cast below fails if it has not.
    Seconds(1.5f);
    screen = dynamic_cast<clSubOptions*>(menus->pSubMenu.Get());
    ASSERT_NE(screen, nullptr);
  }
  void Post(const char* name) { clNotificationCenter::PostNotification(nullptr, name); }
  // Two bytes, the music switch first and the sound switch second, each 1 for on.
  std::vector<unsigned char> SoundFile() const { return ReadBytes(platform::DataDir() / "sound.dat"); }
  const platform::render::SpritePtr& SoundIcon() const { return screen->srSoundIcon->sprite; }
  // Null unless exactly one popup is open, so a second, unexpected popup fails a test just as a
  // missing one does.
  clPopup* OnlyPopup() const {
    return popups->popupList.size() == 1 ? popups->popupList.front().Get() : nullptr;
  }

  clSoundManager* sound = nullptr;
  clSubOptions* screen = nullptr;
};

TEST_F(OptionsScreen, TheScreenStartsWithItsIconsCreditsAndNoLeaderboard) {
  EXPECT_EQ(screen->CheatCount(), 0);
  EXPECT_EQ(SoundIcon(), screen->sprSoundOn);
  EXPECT_EQ(screen->srHapticIcon->sprite, screen->sprHapticOn);
  EXPECT_EQ(screen->txtCredits->text, clSubOptions::cCREDIT_LINE);
  EXPECT_FALSE(screen->btnGameCenter->ActiveSelf());
}

TEST_F(OptionsScreen, TheSoundButtonSwitchesMusicAndSoundsTogetherAndWritesTheFile) {
  const struct {
    bool on;
    std::vector<unsigned char> file;
  } cases[] = {{false, {0, 0}}, {true, {1, 1}}, {false, {0, 0}}};
  // Both start on, so the first press turns them off. Each case carries on from the one before,
  // and the order matters.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    Post("NTF_BTN_SOUND");
    EXPECT_EQ(sound->mGetSoundCapabilities(), c.on);
    EXPECT_EQ(sound->mGetMusicCapabilities(), c.on);
    EXPECT_EQ(SoundFile(), c.file);
    EXPECT_EQ(SoundIcon(), c.on ? screen->sprSoundOn : screen->sprSoundOff);
  }
}

TEST_F(OptionsScreen, TheMusicButtonSwitchesMusicAloneAndWritesTheFile) {
  Post("NTF_MUSIC_BTN");
  // Music off and sound still on: this is the case that fixes which byte is which, as the sound
  // button always changes both.
  EXPECT_EQ(SoundFile(), (std::vector<unsigned char>{0, 1}));
  EXPECT_EQ(screen->srMusicIcon->sprite, screen->sprMusicOff);
  EXPECT_EQ(SoundIcon(), screen->sprSoundOn);
  Post("NTF_MUSIC_BTN");
  EXPECT_EQ(SoundFile(), (std::vector<unsigned char>{1, 1}));
}

TEST_F(OptionsScreen, TheHapticButtonInvertsTheStoredVibrationPreference) {
  for (bool expected : {false, true, false}) {
    SCOPED_TRACE(expected);
    Post("NTF_BTN_HAPTIC");
    // Read back from the stored profile, so a switch that changed only the picture would fail.
    EXPECT_EQ(Stored().pPrefs.pVibration, expected);
    EXPECT_EQ(screen->srHapticIcon->sprite, expected ? screen->sprHapticOn : screen->sprHapticOff);
  }
}

// Shadows off for weak machines: the button flips the renderer's quality,
// dims its label while low, and the choice outlives the run in its own
// file; a boot hands the stored choice to the renderer.
TEST_F(OptionsScreen, TheQualityButtonSwitchesShadowsOffAndOnAndTheChoiceIsKept) {
  auto renderer = platform::render::CreateRenderer(true, nullptr);
  // The scene gets a plain pointer and the test keeps the renderer, so the pointer has to be taken
  // out again before the test ends.
  scene.GetServices().renderer = renderer.get();
  const auto label = [&] { return screen->btnQuality->GetObject().FindChild("Label")->GetComponent<platform::TextLabel>(); };
  const auto file = [] { return ReadBytes(platform::DataDir() / clQualityPrefs::cDATA_FILENAME); };
  ASSERT_NE(label(), nullptr);
  EXPECT_EQ(renderer->GetQuality(), platform::render::Quality::High);
  for (const bool high : {false, true, false}) {
    SCOPED_TRACE(high);
    Post("NTF_QUALITY_BTN");
    EXPECT_EQ(renderer->GetQuality(), high ? platform::render::Quality::High : platform::render::Quality::Low);
    // The file is a single byte, 1 for high and 0 for low.
    EXPECT_EQ(file(), (std::vector<unsigned char>{static_cast<unsigned char>(high ? 1 : 0)}));
    EXPECT_EQ(label()->color, high ? glm::vec4(1) : clSubOptions::cQUALITY_LOW_LABEL_COLOR);
  }

  // The next boot: the stored low quality reaches a fresh renderer; a file
  // that is gone or empty leaves the full look.
  auto next = platform::render::CreateRenderer(true, nullptr);
  scene.GetServices().renderer = next.get();
  // The last press above left low in the file. The new renderer has never seen a button, so low
  // can only come from there.
  clQualityPrefs::mApply(scene);
  EXPECT_EQ(next->GetQuality(), platform::render::Quality::Low);
  // Opening with trunc and closing at once leaves a file of zero bytes, which must count as no
  // choice and give high.
  std::ofstream(platform::DataDir() / clQualityPrefs::cDATA_FILENAME, std::ios::binary | std::ios::trunc).close();
  clQualityPrefs::mApply(scene);
  EXPECT_EQ(next->GetQuality(), platform::render::Quality::High);
  // The renderer is put on low by hand, because it is high already and a call that did nothing
  // would otherwise pass.
  next->SetQuality(platform::render::Quality::Low);
  std::filesystem::remove(platform::DataDir() / clQualityPrefs::cDATA_FILENAME);
  clQualityPrefs::mApply(scene);
  EXPECT_EQ(next->GetQuality(), platform::render::Quality::High);

  // Leaving the screen blocks it, like the other switches.
  Post("NTF_BACK_BTN_PRESSED");
  Post("NTF_QUALITY_BTN");
  // A press that got through would have turned high into low.
  EXPECT_EQ(next->GetQuality(), platform::render::Quality::High);
  // The renderers are locals of this test and the scene outlives them, so its pointer is cleared
  // before they go.
  scene.GetServices().renderer = nullptr;
}

// Without a renderer (headless) the label follows the stored choice the
// button toggles, so it never reads high while low is kept.
TEST_F(OptionsScreen, WithoutARendererTheQualityLabelFollowsTheStoredChoice) {
  ASSERT_EQ(scene.GetServices().renderer, nullptr);
  const auto label = [&] { return screen->btnQuality->GetObject().FindChild("Label")->GetComponent<platform::TextLabel>(); };
  ASSERT_NE(label(), nullptr);
  // Nothing is stored at the start, which counts as high, so the first press gives low.
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high);
    Post("NTF_QUALITY_BTN");
    EXPECT_EQ(clQualityPrefs::mLoad(), high ? platform::render::Quality::High : platform::render::Quality::Low);
    EXPECT_EQ(label()->color, high ? glm::vec4(1) : clSubOptions::cQUALITY_LOW_LABEL_COLOR);
  }
}

TEST_F(OptionsScreen, ResettingTheTutorialStoresTheFlagAndSaysSo) {
  profile->mSetTutorial(false);
  // The flag is stored as false first, so the true read back below must have been written by the
  // command.
  ASSERT_TRUE(profile->mSaveData());
  Post("NTF_RESET_TUTORIAL_BTN");
  EXPECT_TRUE(Stored().pTutorial);
  // Resetting the tutorial counts as a press towards the debug popup, just as the sound button
  // does.
  EXPECT_EQ(screen->CheatCount(), 1);
  auto* popup = dynamic_cast<clPopupOk*>(OnlyPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->popupType, clPopupManager::POPUP_ID_OK_A);
  EXPECT_EQ(popup->message->text, "the tutorial will show\nnext time you play");
  EXPECT_EQ(popup->buttonAText->text, clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK));
}

TEST_F(OptionsScreen, EnoughSoundPressesOpenTheDebugPopup) {
  // Starting at 1 makes this one press short of the limit, so no popup may be open yet; the press
  // after the check is the one that opens it and sets the count back to 0.
  for (int i = 1; i < clSubOptions::cCHEAT_PRESS_COUNT; ++i) Post("NTF_BTN_SOUND");
  EXPECT_TRUE(popups->popupList.empty());
  Post("NTF_BTN_SOUND");
  EXPECT_EQ(screen->CheatCount(), 0);
  auto* popup = dynamic_cast<clPopupDebugFeatures*>(OnlyPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->popupType, clPopupManager::POPUP_ID_DEBUG_FEATURES);
  EXPECT_EQ(popup->caption->text, "");
  EXPECT_EQ(popup->message->text, "DEBUG");
  EXPECT_EQ(popup->buttonAText->text, "CLOSE");
  // Its language read-out follows the command underneath it.
  Post("NTF_DBG_LANG");
  // The popup's label is read after a frame, which gives it the chance to pick up the language the
  // command set.
  Frames(1);
  EXPECT_EQ(popup->txtLanguage->text, clLocStrings::cLST_COUNTRY[1]);
  // Anything the log reports as a problem while the popup opens fails the test with its own text.
  for (const std::string& line : Problems()) ADD_FAILURE() << "logged: " << line;
}

TEST_F(OptionsScreen, TheLeaderboardButtonResetsThePressCounter) {
  Post("NTF_BTN_SOUND");
  Post("NTF_BTN_SOUND");
  ASSERT_EQ(screen->CheatCount(), 2);
  Post("NTF_BTN_GAME_CENTER");
  EXPECT_EQ(screen->CheatCount(), 0);
}

TEST_F(OptionsScreen, TheLanguageCommandCyclesThroughEveryLanguageAndStoresIt) {
  // There are six languages, 0 to 5. Seven presses from 0 go once round, so the sixth shows the
  // wrap and the seventh that counting goes on.
  for (int expected : {1, 2, 3, 4, 5, 0, 1}) {
    SCOPED_TRACE(expected);
    Post("NTF_DBG_LANG");
    EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, expected);
    EXPECT_EQ(Stored().pPrefs.pLanguage, expected);
    EXPECT_EQ(screen->txtLocLanguageButton->text, clLocStrings::cLST_COUNTRY[static_cast<size_t>(expected)]);
  }
}

TEST_F(OptionsScreen, TheMoneyCommandsRaiseTheStoredBalance) {
  profile->mSetShopTokens(5);
  const struct {
    const char* ntf;
    int64_t balance;
  } cases[] = {{"NTF_DBG_MONEY1000", 1005}, {"NTF_DBG_MONEY10K", 1001005}};
  // The balance carries over between the cases: 5 + 1,000 = 1,005, then the second command adds
  // 1,000,000 for 1,001,005.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ntf);
    Post(c.ntf);
    EXPECT_EQ(profile->mGetShopTokens(), c.balance);
    EXPECT_EQ(Stored().pShop.pTokens, c.balance);
  }
}

TEST_F(OptionsScreen, ThePlayerLevelCommandsStoreTheLevelAndStopAtZero) {
  // The stored level is a 32-bit number; one step above this value would overflow, so the step up
  // has to stop here.
  constexpr int kTop = std::numeric_limits<int32_t>::max();
  const struct {
    int from;
    const char* ntf;
    int level;
  } cases[] = {{kTop - 1, "NTF_DBG_MAZE_UP", kTop},
               {kTop, "NTF_DBG_MAZE_UP", kTop},  // the top stays the top
               {1, "NTF_DBG_MAZE_UP", 2},
               {2, "NTF_DBG_MAZE_DN", 1},
               {1, "NTF_DBG_MAZE_DN", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ntf << " from " << c.from);
    // Each case sets its own starting level in memory, so unlike the money cases these do not
    // build on each other.
    profile->mSetLevel(c.from);
    Post(c.ntf);
    EXPECT_EQ(profile->mGetLevel(), c.level);
    EXPECT_EQ(Stored().pScore.pLevel, c.level);
  }
  // At level 0 the step down changes nothing and writes nothing.
  profile->mSetShopTokens(777);
  Post("NTF_DBG_MAZE_DN");
  EXPECT_EQ(profile->mGetLevel(), 0);
  // 777 was set in memory only and any save would have carried it to the file, so its absence
  // shows that the refused step saved nothing.
  EXPECT_NE(Stored().pShop.pTokens, 777);
}

TEST_F(OptionsScreen, TheIdleLevelCommandsStepAllFourLevelsWithinTheirRange) {
  clIdleManager* idle = clIdleManager::GetInstance();
  ASSERT_NE(idle, nullptr);
  idle->strengthLevel = 48;
  idle->speedLevel = 3;
  idle->skippingLevel = 0;
  idle->offlineLevel = 50;
  const struct {
    const char* ntf;
    int strength, speed, skipping, offline;
  } cases[] = {{"NTF_DBG_LVL_UP5", 50, 8, 5, 50},
               {"NTF_DBG_LVL_DN", 49, 7, 4, 49},
               {"NTF_DBG_LVL_DN5", 44, 2, 0, 44},
               {"NTF_DBG_LVL_UP", 45, 3, 1, 45}};
  // The four rows run one after another on the same levels, each level held within 0 to 50 by
  // itself. Strength goes 48, 50, 49, 44, 45: the first step would reach 53 and stops at 50.
  // Skipping goes 0, 5, 4, 0, 1: 4 - 5 would be -1 and stops at 0. One level at its limit does not
  // keep the others from moving.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ntf);
    Post(c.ntf);
    EXPECT_EQ(idle->strengthLevel, c.strength);
    EXPECT_EQ(idle->speedLevel, c.speed);
    EXPECT_EQ(idle->skippingLevel, c.skipping);
    EXPECT_EQ(idle->offlineLevel, c.offline);
  }
}

TEST_F(OptionsScreen, TheRealtimeConfigCommandInvertsTheSwitch) {
  Post("NTF_DBG_REALTIME_CONFIG");
  EXPECT_TRUE(clRealtimeConfig::useRealtimeConfig);
  // The switch is static, so the second press also hands it back as it was found.
  Post("NTF_DBG_REALTIME_CONFIG");
  EXPECT_FALSE(clRealtimeConfig::useRealtimeConfig);
}

TEST_F(OptionsScreen, BackLeavesForTheMainScreenOnceAndBlocksTheSwitches) {
  Post("NTF_BACK_BTN_PRESSED");
  EXPECT_TRUE(screen->WillExit());
  EXPECT_TRUE(clSubMain::imediateSpringIn);
  // Cleared by hand, so that a second press that still worked would set it again and be noticed.
  clSubMain::imediateSpringIn = false;
  Post("NTF_BACK_BTN_PRESSED");
  EXPECT_FALSE(clSubMain::imediateSpringIn);  // the second press did nothing
  Post("NTF_BTN_HAPTIC");
  // The preference was on and one press would have turned it off, so the leaving screen ignored
  // the button.
  EXPECT_TRUE(Stored().pPrefs.pVibration);
  Seconds(1.5f);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
}

TEST_F(OptionsScreen, ThePrivacyButtonFollowsTheConsentAnswerAndOpensThePageWithTheDesktopOpener) {
  platform::device_test::SpawnRecorder recorder(scene);
  const auto& spawned = recorder.calls;
  // The answer is fed straight into the callback. True comes last so that the button is visible
  // for the tap below.
  for (bool applies : {false, true}) {
    screen->mCallbackRequestGdprApplicability(applies);
    EXPECT_EQ(screen->btnPrivacy->ActiveSelf(), applies);
  }
  platform::Object* button = screen->GetObject().FindChild("Main/BtnPrivacy");
  ASSERT_NE(button, nullptr);
  Tap(OnScreen(*button));
  ASSERT_EQ(spawned.size(), 1u);
  // One command of two words was started: the opener and the page's address. Only the end of the
  // address is compared.
  ASSERT_EQ(spawned[0].size(), 2u);
  EXPECT_EQ(spawned[0][0], "xdg-open");
  EXPECT_TRUE(spawned[0][1].ends_with("/home/privacy-policy/")) << spawned[0][1];
}

TEST_F(OptionsScreen, EachSwitchShowsADifferentPictureOnAndOff) {
  const std::pair<const platform::render::SpritePtr*, const platform::render::SpritePtr*> pairs[] = {
      {&screen->sprSoundOn, &screen->sprSoundOff},
      {&screen->sprMusicOn, &screen->sprMusicOff},
      {&screen->sprHapticOn, &screen->sprHapticOff}};
  for (const auto& [on, off] : pairs) {
    ASSERT_TRUE(*on && *off);
    // The sprites are checked for null before their textures, since the textures are read through
    // them.
    ASSERT_TRUE((*on)->texture && (*off)->texture) << "a picture, not a white square";
    EXPECT_NE((*on)->texture, (*off)->texture);
  }
}

TEST_F(OptionsScreen, TheDebugPopupOpensTheConsoleWhichLeavesBackToTheOptions) {
  // Counting from 0 gives the full number of presses, so the popup is open when the loop ends.
  for (int i = 0; i < clSubOptions::cCHEAT_PRESS_COUNT; ++i) Post("NTF_BTN_SOUND");
  clPopup* popup = OnlyPopup();
  ASSERT_NE(popup, nullptr);
  // OnScreen gives the place where the button is now, so the popup gets a second to stop moving
  // before the tap.
  Seconds(1.0f);
  platform::Object* console = popup->GetObject().FindChild("Pivot/Cmd_CONSOLE");
  ASSERT_NE(console, nullptr);
  Tap(OnScreen(*console));
  Seconds(1.0f);
  EXPECT_TRUE(popups->popupList.empty()) << "the popup closed";
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_DEBUG_CONSOLE);
  ASSERT_NE(dynamic_cast<clSubDebugConsole*>(menus->pSubMenu.Get()), nullptr);
  // Only the console's own back button is pressed, and it must lead to the options and not to the
  // main screen.
  Post("NTF_BTN_BACK");
  Seconds(1.0f);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_OPTIONS);
}

TEST_F(OptionsScreen, TappingTheScreenAndPopupButtonsReachesTheirHandlers) {
  platform::Object* haptic = screen->GetObject().FindChild("Main/BtnHaptic");
  ASSERT_NE(haptic, nullptr);
  // These buttons are tapped at their place on screen instead of posted, so a wrong notification
  // name in a template would show here.
  Tap(OnScreen(*haptic));
  EXPECT_FALSE(Stored().pPrefs.pVibration);

  for (int i = 0; i < clSubOptions::cCHEAT_PRESS_COUNT; ++i) Post("NTF_BTN_SOUND");
  clPopup* popup = OnlyPopup();
  ASSERT_NE(popup, nullptr);
  Seconds(1.0f);
  // The balance is read first, so the check covers only the 1,000 added and not the amount the
  // player began with.
  const int64_t before = profile->mGetShopTokens();
  platform::Object* money = popup->GetObject().FindChild("Pivot/Cmd_MONEY1000");
  ASSERT_NE(money, nullptr);
  Tap(OnScreen(*money));
  EXPECT_EQ(Stored().pShop.pTokens, before + 1000);
  // The close button is looked up in the same popup after the money command, which must therefore
  // have left it open.
  platform::Object* close = popup->GetObject().FindChild("Pivot/ButtonA");
  ASSERT_NE(close, nullptr);
  Tap(OnScreen(*close));
  Seconds(1.0f);
  EXPECT_TRUE(popups->popupList.empty());
}

TEST_F(OptionsScreen, TheResourcesCommandFillsTheStoredMainInventory) {
  auto* main = scene.CreateObject("InventoryMain").AddComponent<clInventorySourceMain>();
  main->inventoryName = clInventorySourceBase::cINVENTORY_MAIN;
  // The inventory gets two frames to load the stored amounts; the command must find it loaded, as
  // the next line makes sure.
  Frames(2);
  ASSERT_TRUE(main->IsLoaded());
  // Sent twice to show that it adds and does not set: 30 + 30 gives 60 and 10 + 10 gives 20.
  Post("NTF_DBG_ADD_RESOURCES");
  Post("NTF_DBG_ADD_RESOURCES");
  const int32_t expected[] = {60, 20, 20, 60, 20, 60, 60, 20, 60};
  const auto stored = Stored().pGameResources.things;
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(stored[i], expected[i]) << "kind " << i;
  // Kinds past the ninth get nothing from the command and must still be 0.
  for (size_t i = std::size(expected); i < stored.size(); ++i) EXPECT_EQ(stored[i], 0) << "kind " << i;
}

TEST_F(OptionsScreen, TheCameraCommandAsksTheMainCameraForItsNextMode) {
  platform::Object& o = scene.CreateObject("MainCamera");
  clMainCamera* camera = o.AddComponent<clMainCamera>();
  clGameRefs::pMainCamera.mAssign(o);
  Post("NTF_DBG_CAM");
  // The command only raises a request on the camera; no frame runs in between, so the flag is read
  // before the camera can act on it.
  EXPECT_TRUE(camera->DEBUG_NEXT_CAM_MODE);
  // The reference is shared by all tests while this camera belongs to the test's own scene, so it
  // must not stay behind.
  clGameRefs::pMainCamera.mClear();
}

}  // namespace

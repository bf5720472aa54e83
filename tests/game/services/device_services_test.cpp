// The desktop side of the device and store services: the shared
// screenshot's file and type, the Android bridge's answers off Android,
// the privacy link, the ads cover, and the store screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/game_test_fixture.h"
#include "game/menus/clMenuHooks.h"
#include "game/services/clAdsCover.h"
#include "game/services/clAndroidTools.h"
#include "game/services/clIOSTools.h"
#include "game/services/clPrivacyPolicy.h"
#include "game/services/clTakeStoreScreenshots.h"
#include "platform/device/connectivity.h"
#include "platform/device/share.h"
#include "platform/device/url_opener_test_util.h"
#include "platform/files/data_dir.h"
#include "platform/files/files_test_util.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/render/image.h"
#include "platform/render/render_harness.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/clock_test_util.h"
#include "platform/time/date_time.h"

namespace {

using platform::files_test::TempFolder;

// Keeps a copy of each request for the test to read and answers true, as though the sheet had
// opened.
class CapturedShareSheet : public platform::device::ShareSheet {
 public:
  bool Share(const platform::device::ShareRequest& r) override {
    requests.push_back(r);
    return true;
  }
  std::vector<platform::device::ShareRequest> requests;
};

// The answer can be changed between calls, so one object serves both the online and the offline
// case.
class FixedConnectivity : public platform::device::Connectivity {
 public:
  bool IsConnected() const override { return connected; }
  bool connected = false;
};

// A data folder of its own, and a scene whose clock the test sets.
class DataFolder : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the folder exists when it becomes the data
  // folder and the scene can take the clock's address.
  DataFolder() {
    platform::SetDataDirOverride(folder.path());
    scene.GetServices().clock = &clock;
  }
  // Runs before the members are destroyed, so the override is gone before the folder it points to.
  ~DataFolder() override { platform::SetDataDirOverride({}); }
  TempFolder folder;
  // Declared ahead of the scene, which holds a pointer to it. Members are destroyed in reverse
  // order, so the clock outlives the scene.
  platform::time_test::FixedClock clock;
  platform::Scene scene;
  platform::log::Capture log;
};

// The year is padded to four digits and the other fields to two, so 999 becomes 0999 and 14:30:05
// becomes 143005. Fixed widths make names sort by time.
TEST(ShareScreenshotName, IsTheLocalTimeWithZeroPaddedFields) {
  const struct {
    platform::DateTime t;
    const char* name;
  } cases[] = {
      {{2026, 12, 23, 14, 30, 5}, "2026-12-23-143005.png"},
      {{2027, 1, 2, 3, 4, 5}, "2027-01-02-030405.png"},
      {{999, 9, 9, 0, 0, 0}, "0999-09-09-000000.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::device::ShareScreenshotFileName(c.t), c.name);
}

using ShareScreenshot = DataFolder;

TEST_F(ShareScreenshot, SavesAPngNamedAfterTheTimeAndSharesItAsAPng) {
  // The clock stands still at this moment, which makes the file name below predictable.
  clock.now = *platform::TicksFromDateTime(2026, 12, 23, 14, 30, 5);
  CapturedShareSheet sheet;
  scene.GetServices().share = &sheet;
  platform::render::Texture screen(4, 2);
  screen.Fill({0, 0, 1, 1});
  screen.SetPixel(0, 0, {1, 0, 0, 1});  // bottom-left

  const std::filesystem::path file = clAndroidTools::ShareScreenshot(screen, "I scored 120", "Emberfall");
  EXPECT_EQ(file, folder.path() / "2026-12-23-143005.png");
  ASSERT_EQ(sheet.requests.size(), 1u);
  const platform::device::ShareRequest& r = sheet.requests[0];
  EXPECT_EQ(r.file, file);
  EXPECT_EQ(r.mimeType, "image/png");
  EXPECT_EQ(r.text, "I scored 120");
  EXPECT_EQ(r.subject, "Emberfall");
  // The bytes on disk are the PNG the type says, the right way up.
  const std::string bytes = platform::files_test::ReadRaw(file);
  ASSERT_GE(bytes.size(), 8u);
  // The eight-byte signature that opens a PNG file.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const platform::render::Image back = platform::render::LoadImage(file);
  ASSERT_EQ(back.width, 4);
  ASSERT_EQ(back.height, 2);
  // Texture rows count from the bottom and image rows from the top. The red pixel set at (0, 0) in
  // a picture two rows high therefore comes back at (0, 1), while (3, 0) shows the blue fill.
  EXPECT_EQ(back.At(0, 1), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(back.At(3, 0), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(ShareScreenshot, WithoutAShareSheetThePictureStaysInTheDataFolder) {
  clock.now = *platform::TicksFromDateTime(2026, 1, 2, 3, 4, 5);
  platform::render::Texture screen(2, 2);
  // The returned path names the saved file even though no sheet took it, so an empty path stands
  // for nothing saved, not for nothing shared.
  const std::filesystem::path file = clAndroidTools::ShareScreenshot(screen, "", "");
  EXPECT_EQ(file, folder.path() / "2026-01-02-030405.png");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(log.Contains("No share sheet on this device; the picture stays at " + file.string()));
}

TEST_F(ShareScreenshot, NothingToSaveSharesNothing) {
  CapturedShareSheet sheet;
  scene.GetServices().share = &sheet;
  // An empty picture is turned away before anything is written: the path comes back empty, no
  // request is made and the folder stays empty.
  EXPECT_TRUE(clAndroidTools::ShareScreenshot(platform::render::Image{}, "m", "s").empty());
  EXPECT_TRUE(sheet.requests.empty());
  EXPECT_TRUE(log.Contains("WARNING: no picture to share"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(AndroidBridge, OffAndroidTheLocaleTextsAndTheDeviceNetworkCheck) {
  // The message is returned as the code itself, so a caller cannot detect the missing locale by
  // testing for an empty string.
  EXPECT_EQ(clAndroidTools::mGetAndroidLocaleLanguageCode(), "Not on Android Platform when requesting locale");
  EXPECT_EQ(clAndroidTools::mGetAndroidLocaleCountryCode(), "Not on Android Platform when requesting locale");
  EXPECT_EQ(clAndroidTools::mGetGoogleLeaderboardID(), "");
  FixedConnectivity network;
  platform::Scene scene;
  scene.GetServices().connectivity = &network;
  // The static calls take no scene, yet follow the connectivity set on this one. Running both
  // values shows that the answer is asked for afresh and not remembered.
  for (bool connected : {false, true}) {
    network.connected = connected;
    EXPECT_EQ(clAndroidTools::mIsConnected(), connected);
    EXPECT_EQ(clIOSTools::mGetNetworkAvailability(), connected);
  }
}

TEST(PrivacyPolicy, OpensItsPageWhileItObservesAndStopsWhenDestroyed) {
  platform::Scene scene;
  platform::device_test::SpawnRecorder recorder(scene);
  const auto& spawned = recorder.calls;
  platform::Object& o = scene.CreateObject("Privacy");
  auto* privacy = o.AddComponent<clPrivacyPolicy>();
  // Observed from its first frame on.
  clNotificationCenter::PostNotification(nullptr, "NTF_PRIVACY_POLICY");
  // Adding the component is not enough to observe; a notification posted before the first frame is
  // lost.
  EXPECT_TRUE(spawned.empty());
  scene.Frame(1.0f / 60);
  clNotificationCenter::PostNotification(nullptr, "NTF_PRIVACY_POLICY");
  ASSERT_EQ(spawned.size(), 1u);
  // The address is passed as an argument of its own, apart from the program name.
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", privacy->pUrl}));
  EXPECT_TRUE(privacy->pUrl.ends_with("/home/privacy-policy/"));
  scene.DestroyImmediate(&o);
  clNotificationCenter::PostNotification(nullptr, "NTF_PRIVACY_POLICY");
  // Still one call: destroying the object ended the observation, so the last notification reached
  // nobody.
  EXPECT_EQ(spawned.size(), 1u);
}

TEST(AdsCover, OnANotchedScreenMovesTheCoverDownOnceElseStopsAfterASecond) {
  game_test::ProcessStateReset reset;
  for (bool notched : {true, false}) {
    SCOPED_TRACE(notched);
    // Captured by value, so the hook holds its own copy of this round's answer.
    clMenuHooks::pIsNotchedScreen = [notched] { return notched; };
    platform::Scene scene;
    platform::Object& cover = scene.CreateObject("Cover");
    cover.GetTransform().SetPosition({0, 2, 0});
    auto* c = scene.CreateObject("AdsCover").AddComponent<clAdsCover>();
    c->adsCover = cover.GetHandle();
    for (int i = 0; i < 30; ++i) scene.Frame(1.0f / 60);
    // After 30 frames, half a second, the notched case has done its work and disabled itself,
    // while the other is still waiting.
    EXPECT_EQ(c->Enabled(), !notched);
    // 35 more frames make 65, about 1.08 seconds, just past the one-second limit.
    for (int i = 0; i < 35; ++i) scene.Frame(1.0f / 60);
    EXPECT_FALSE(c->Enabled());
    // The notched cover drops by 0.75, from 2 to 1.25. The extra frames would show a second move
    // as a lower value.
    EXPECT_FLOAT_EQ(cover.GetTransform().Position().y, notched ? 1.25f : 2.0f);
  }
}

TEST(StoreScreenshots, FileNamesCarryTwoDigitsBelowTen) {
  const struct {
    int number;
    const char* name;
  } cases[] = {{1, "screen_01.png"}, {3, "screen_03.png"}, {9, "screen_09.png"}, {10, "screen_10.png"},
               {12, "screen_12.png"}, {123, "screen_123.png"}};
  // Two digits are a minimum and not a limit, so 123 keeps all three.
  for (const auto& c : cases) EXPECT_EQ(clTakeStoreScreenshots::mFileName(c.number), c.name);
}

TEST(StoreScreenshots, ReleasingTheAKeySavesTheFrameUnderScreenshots) {
  TempFolder folder;
  platform::SetDataDirOverride(folder.path());
  game_test::ProcessStateReset reset;  // the running number starts at 0
  {
    // The input objects come before the harness, whose scene is given pointers to them, so they
    // are destroyed after it.
    platform::input::Input input;
    platform::input::InputSystem inputSystem(input);
    render_test::GlHarness gl;
    ASSERT_TRUE(gl.Ready());
    gl.scene->GetServices().input = &input;
    gl.scene->AddSystem(&inputSystem);
    // Clears to green, the colour looked for at the centre of each saved picture.
    gl.AddCamera({0, 1, 0, 1});
    gl.scene->CreateObject("Shots").AddComponent<clTakeStoreScreenshots>();
    // One frame with no key down, so the component is already running when the first press comes.
    gl.scene->Frame(1.0f / 60);
    for (int shot = 1; shot <= 2; ++shot) {
      input.InjectKey(platform::input::Key::A, true);
      gl.scene->Frame(1.0f / 60);
      // The key has been down for a frame and there is still no file, which shows that the release
      // takes the picture, not the press.
      EXPECT_FALSE(std::filesystem::exists(clTakeStoreScreenshots::mFolder() / clTakeStoreScreenshots::mFileName(shot)));
      input.InjectKey(platform::input::Key::A, false);
      gl.scene->Frame(1.0f / 60);
      // The folder is spelled out here instead of asking mFolder, so a change of its place is
      // noticed.
      const auto file = folder.path() / "screenshots" / clTakeStoreScreenshots::mFileName(shot);
      const platform::render::Image image = platform::render::LoadImage(file);
      ASSERT_FALSE(image.Empty()) << file;
      EXPECT_EQ(image.At(image.width / 2, image.height / 2), glm::u8vec4(0, 255, 0, 255));
    }
    gl.scene->RemoveSystem(&inputSystem);
  }
  // Two pictures leave the number at 2, so it holds the last number used and the first file is
  // number 1.
  EXPECT_EQ(clTakeStoreScreenshots::DEBUG_storeScreenshotID, 2);
  platform::SetDataDirOverride({});
}

}  // namespace

// Game effects: flashes at least 0.15 s apart with requests in between
// merged, each tinting the whole screen for a moment; managed sounds
// rate-limited by their table; single haptic impulses that honour the
// player's vibration preference, and rolls of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/clGameFx.h"
#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/game_test_fixture.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "platform/device/haptics.h"
#include "platform/gui/gui.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {

// Drives clGameFx through its static calls and steps the scene by hand, so every wait is a whole
// number of 0.01 s frames. Requests and rolls take effect as frames pass, so most tests make a
// call, run some frames, then look at the scene, the cool-down or the recorded impulses. Haptic
// tests swap the scene's device for a recording one and need a profile in clGameRefs before an
// impulse gets through. The flash's look is read from a GUI draw list.
constexpr float kFrame = 0.01f;

// Stands in for a phone's motor: says it can vibrate and keeps each strength in the order it came,
// so tests can count impulses and look at the first and last.
class RecordingHaptics : public platform::haptics::Device {
 public:
  bool CanVibrate() const override { return true; }
  void Impact(platform::haptics::Strength s) override { got.push_back(s); }
  std::vector<platform::haptics::Strength> got;
};

class GameFx : public game_test::GameScene {
 protected:
  void SetUp() override { fx = scene.CreateObject("GameFx").AddComponent<clGameFx>(); }
  // Steps of its own length, kFrame above.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  // Flash effects standing under `parent` (the scene's roots when null).
  int Count(const std::string& name, platform::Transform* parent = nullptr) const {
    int n = 0;
    // Only direct children are looked at, so a flash under the engine is not counted among the
    // roots.
    const std::vector<platform::Transform*>& list = parent ? parent->Children() : scene.Roots();
    for (const platform::Transform* t : list)
      if (t->GetObject().Name() == name) ++n;
    return n;
  }

  // `device` as the phone's motor and a player who allows vibration.
  clProfileManager* Vibrating(RecordingHaptics& device) {
    scene.GetServices().haptics = &device;
    clProfileManager* profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    // Impulses are dropped while no profile is registered here, so this must come before a test
    // expects any.
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
    profile->mSetVibration(true);
    return profile;
  }

  platform::log::Capture log;
  clGameFx* fx = nullptr;
};

TEST_F(GameFx, TheComponentIsTheInstanceAndStartsWithNoRoll) {
  EXPECT_EQ(clGameFx::instance.Get(), fx);
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);
}

TEST_F(GameFx, TwoRequestsInOneFrameGiveOneFlashOfTheLastColour) {
  clGameFx::ScreenFlash(clGameFx::cFLASH_RED);
  clGameFx::ScreenFlash(clGameFx::cFLASH_WHITE);
  // A request only leaves a note; the flash object appears when a frame runs, which is why the
  // second colour can still replace the first.
  Frames(1);
  EXPECT_EQ(Count("Flash"), 1);
  EXPECT_EQ(Count("FlashRed"), 0);
  EXPECT_FALSE(clGameFx::screenFlashRequest);
}

TEST_F(GameFx, ARequestSoonAfterAFlashWaitsForTheIntervalAndRequestsMerge) {
  clGameFx::ScreenFlash(clGameFx::cFLASH_WHITE);
  Frames(1);
  ASSERT_EQ(Count("Flash"), 1);
  Frames(10);  // 0.1 s after the flash
  clGameFx::ScreenFlash(clGameFx::cFLASH_RED);
  // 0.12 s after the first flash, still inside the 0.15 s interval, so the red one must not be
  // there yet.
  Frames(2);
  clGameFx::ScreenFlash(clGameFx::cFLASH_RED);
  EXPECT_EQ(Count("FlashRed"), 0);
  // Brings the total to 0.18 s, so the waiting request has been served.
  Frames(6);  // past 0.15 s since the first flash
  EXPECT_EQ(Count("FlashRed"), 1);
  Frames(10);
  EXPECT_EQ(Count("FlashRed"), 1);  // the two requests were one
}

TEST_F(GameFx, AFlashGoesUnderTheRunEngineWhenAWorldExists) {
  platform::Object& engine = scene.CreateObject("Engine");
  // With an engine registered, the flash becomes its child instead of a root of the scene.
  clGameRefs::pEngine.mAssign(engine);
  clGameFx::ScreenFlash(clGameFx::cFLASH_RED);
  Frames(1);
  EXPECT_EQ(Count("FlashRed", &engine.GetTransform()), 1);
  EXPECT_EQ(Count("FlashRed"), 0);
}

TEST_F(GameFx, AnIdOutsideTheTableLogsTheErrorAndPlaysNothing) {
  for (int id : {0, -1, 21}) {
    SCOPED_TRACE(id);
    clGameFx::PlayManagedSound(id);
    EXPECT_EQ(log.Lines().back(),
              "ERROR: Attempt to play invalid managed sound. Have you supplied a clgameDefs const by mistake? value:" +
                  std::to_string(id));
  }
}

TEST_F(GameFx, AManagedSoundIsHeldOffForItsTimeCap) {
  // One entry with a time cap of 0.05 s, which makes id 0 valid for this test.
  clGameFx::managedSoundsArray = {{0, 0.05f, 0}};
  clGameFx::PlayManagedSound(0);
  EXPECT_FLOAT_EQ(clGameFx::managedSoundsArray[0].elapsedTime, 0.05f);
  Frames(2);
  clGameFx::PlayManagedSound(0, 1.2f);  // still held off: the cool-down is not restarted
  // Two frames have taken 0.05 down to 0.03. A play that restarted the cool-down would show 0.05
  // again.
  EXPECT_NEAR(clGameFx::managedSoundsArray[0].elapsedTime, 0.03f, 1e-4f);
  // Four more frames use up the remaining 0.03 s, so the next play is accepted and sets the
  // cool-down to 0.05 again.
  Frames(4);
  clGameFx::PlayManagedSound(0, 1.2f);
  EXPECT_FLOAT_EQ(clGameFx::managedSoundsArray[0].elapsedTime, 0.05f);
  // A play that is held off is normal and must not be logged as an error.
  for (const std::string& line : log.Lines()) EXPECT_FALSE(line.starts_with("ERROR")) << line;
}

TEST_F(GameFx, AHapticRollIsRecordedAndStopped) {
  // No frame runs in this test, so it sees only what the calls record on the component, not the
  // pulses.
  clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::TARGET_COUNT, 0.05f, 15, clGameFx::ImpactFeedback::Heavy,
                            false);
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::TARGET_COUNT);
  EXPECT_FLOAT_EQ(fx->hapticRollTargetTime, 0.05f);
  EXPECT_EQ(fx->hapticRollTargetCount, 15);
  EXPECT_EQ(fx->hapticRollIntensity, clGameFx::ImpactFeedback::Heavy);
  clGameFx::ChangeHapticRollIntensity(clGameFx::ImpactFeedback::Light);
  EXPECT_EQ(fx->hapticRollIntensity, clGameFx::ImpactFeedback::Light);
  clGameFx::StopHapticRoll();
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);
}

TEST_F(GameFx, TheDesktopDeviceCannotVibrate) {
  EXPECT_FALSE(scene.GetServices().haptics->CanVibrate());
}

TEST_F(GameFx, ImpulsesReachTheDeviceOnlyWhileVibrationIsOn) {
  RecordingHaptics device;
  scene.GetServices().haptics = &device;
  clGameFx::Impact(clGameFx::ImpactFeedback::Heavy);  // no profile yet
  EXPECT_TRUE(device.got.empty());

  clProfileManager* profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
  clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  // The impulse counts are running totals, because the recorder is not cleared between cases: a
  // case with vibration off repeats the total before it.
  const struct {
    bool vibration;
    clGameFx::ImpactFeedback level;
    size_t impulses;
  } cases[] = {{false, clGameFx::ImpactFeedback::Light, 0},
               {true, clGameFx::ImpactFeedback::Midium, 1},
               {false, clGameFx::ImpactFeedback::Heavy, 1},
               {true, clGameFx::ImpactFeedback::Heavy, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    profile->mSetVibration(c.vibration);
    clGameFx::Impact(c.level);
    // Stops the test on a wrong count, so that back() below is not called on an empty list.
    ASSERT_EQ(device.got.size(), c.impulses);
    if (c.vibration) {
      // The game's and the platform's strengths are separate enums compared by number, so their
      // values must stay in step.
      EXPECT_EQ(static_cast<int>(device.got.back()), static_cast<int>(c.level));
    }
  }
}

TEST_F(GameFx, AFlashTintsTheWholeScreenOverTheHudAndFadesOut) {
  platform::gui::Context gui;
  platform::gui::SetCurrent(&gui);
  // Draws one GUI pass without moving time on, so the fade advances only through Frames.
  const auto drawn = [&] {
    gui.BeginFrame({768, 1024});
    scene.RunGUI();
    return gui.TakeDrawList();
  };
  EXPECT_TRUE(drawn().empty());
  clGameFx::ScreenFlash(clGameFx::cFLASH_RED);
  Frames(1);
  std::vector<platform::gui::Command> quads = drawn();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].rect, (platform::gui::Rect{0, 0, 768, 1024}));
  EXPECT_LT(quads[0].depth, 0);  // over the HUD's pictures
  EXPECT_GT(quads[0].depth, -10);  // under the screen fades
  const glm::vec4 red = quads[0].color;
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.2f);
  EXPECT_NEAR(red.a, clGameFx::cSCREEN_FLASH_ALPHA, 0.01f);
  // The alpha is down to half after about 0.15 s, and the 16 frames that follow take it to about
  // 0.31 s, when nothing is drawn any more.
  Frames(15);
  quads = drawn();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].color.a, red.a * 0.5f, 0.02f);
  Frames(16);
  EXPECT_TRUE(drawn().empty());
  // A white one is white.
  clGameFx::ScreenFlash(clGameFx::cFLASH_WHITE);
  Frames(1);
  quads = drawn();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_GT(quads[0].color.g, 0.9f);
  // The context is local to this test, so the global pointer to it is cleared before it goes out
  // of scope.
  platform::gui::SetCurrent(nullptr);
}

TEST_F(GameFx, AHapticRollPulsesAtItsIntervalAndACountedOneStopsAtItsCount) {
  RecordingHaptics device;
  clProfileManager* profile = Vibrating(device);

  clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::TARGET_COUNT, 0.05f, 3, clGameFx::ImpactFeedback::Heavy,
                            false);
  // 0.04 s: the first pulse comes after one full interval, not at the start of the roll.
  Frames(4);
  EXPECT_TRUE(device.got.empty());
  Frames(1);  // 0.05 s
  ASSERT_EQ(device.got.size(), 1u);
  EXPECT_EQ(device.got[0], platform::haptics::Strength::Heavy);
  // 0.35 s in all would hold seven pulses at 0.05 s; the count of 3 ends the roll first.
  Frames(30);
  EXPECT_EQ(device.got.size(), 3u);
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);

  // An endless one runs until stopped, at the intensity it has now.
  device.got.clear();
  clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::ENDLESS, 0.02f, 0, clGameFx::ImpactFeedback::Light, false);
  Frames(10);
  clGameFx::ChangeHapticRollIntensity(clGameFx::ImpactFeedback::Midium);
  Frames(10);
  // Each run of 10 frames is 0.1 s, or five pulses at 0.02 s, so the two runs give 10. The frames
  // after the stop must add none.
  clGameFx::StopHapticRoll();
  Frames(10);
  ASSERT_EQ(device.got.size(), 10u);
  EXPECT_EQ(device.got.front(), platform::haptics::Strength::Light);
  EXPECT_EQ(device.got.back(), platform::haptics::Strength::Medium);

  // Nothing reaches the device while the player has vibration off.
  device.got.clear();
  // The roll still counts its four pulses and ends by itself with vibration off; only the device
  // hears nothing.
  profile->mSetVibration(false);
  clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::TARGET_COUNT, 0.01f, 4, clGameFx::ImpactFeedback::Heavy, false);
  Frames(10);
  EXPECT_TRUE(device.got.empty());
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);
}

TEST_F(GameFx, AManagedHapticIsHeldOffForItsCoolDown) {
  RecordingHaptics device;
  Vibrating(device);
  fx->ManagedHaptic(clGameFx::ImpactFeedback::Light);
  // 0.29 s, just short of the 0.3 s cool-down.
  Frames(29);
  // This one is dropped, not kept for later: the total after the third call is 2, not 3.
  fx->ManagedHaptic(clGameFx::ImpactFeedback::Heavy);
  EXPECT_EQ(device.got.size(), 1u);
  Frames(2);  // past 0.3 s
  fx->ManagedHaptic(clGameFx::ImpactFeedback::Heavy);
  ASSERT_EQ(device.got.size(), 2u);
  EXPECT_EQ(device.got.back(), platform::haptics::Strength::Heavy);
}

}  // namespace

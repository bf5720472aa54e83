#include "platform/audio/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/audio/audio_test_util.h"
#include "platform/log/log.h"

namespace platform::audio {
namespace {

using audio_test::EnvGuard;
using audio_test::TempFolder;
using audio_test::WavFormat;
using audio_test::WriteWav;

// The dummy driver mixes in real time, so waiting for a clip to end needs
// real time. Frames of 10 ms until `done`, giving up after 5 s.
bool RunFramesUntil(AudioDevice& device, const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    device.Update(0.01f);
    // Checked after Update, so it sees the state this frame left, and returns without a needless
    // sleep.
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A clip that never ends makes the caller's check fail instead of hanging the test run.
  return false;
}

// The same pace for a fixed count, for checks that something is still playing. The sleeps are
// minimum times, so 20 frames last at least 200 ms.
void RunFramesFor(AudioDevice& device, int frames) {
  for (int i = 0; i < frames; ++i) {
    device.Update(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short, so that tests which wait for an end finish quickly.
    WriteWav(tmp / "blip.wav", 0.05, WavFormat{22050, 1, 16, false});
    // Long enough that the mixer's buffers cannot swallow it between two
    // calls on a loaded machine.
    WriteWav(tmp / "tick.wav", 0.6, WavFormat{44100, 1, 16, false});
    WriteWav(tmp / "long.wav", 2.0, WavFormat{44100, 2, 16, false});
    device = std::make_unique<SdlAudioDevice>();
    // Without output the device would run on the frame clock, and the tests below would not reach
    // the mixer.
    ASSERT_TRUE(device->HasOutput()) << "the dummy audio driver did not open";
    blip = device->LoadClip(tmp / "blip.wav");
    ASSERT_TRUE(blip);
    ch = device->CreateChannel();
    device->SetClip(ch, blip);
  }
  // The order counts: the variable and the log capture must be in place before SetUp creates the
  // device. On the way out the clip and the device go first and the variable is restored last.
  EnvGuard driver{"SDL_AUDIODRIVER", "dummy"};
  TempFolder tmp;
  log::Capture capture;
  std::unique_ptr<SdlAudioDevice> device;
  ClipPtr blip;
  int ch = -1;
};

TEST_F(SdlAudio, OpensWithoutWarningsAndReadsClips) {
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(blip->name, "blip");
  EXPECT_EQ(blip->frequency, 22050);
  // 0.05 s at 22050 Hz is 1102.5 frames, rounded to 1103. The length is therefore a little over
  // 0.05 s and is compared with a tolerance.
  EXPECT_EQ(blip->samples, 1103);
  EXPECT_NEAR(blip->length, 0.05f, 1e-4f);
  auto longClip = device->LoadClip(tmp / "long.wav");
  ASSERT_TRUE(longClip);
  EXPECT_FLOAT_EQ(longClip->length, 2.0f);
  EXPECT_EQ(longClip->channels, 2);
}

TEST_F(SdlAudio, FailedLoadIsNullWithOneWarning) {
  audio_test::Bytes().Text("not a sound").Save(tmp / "bad.wav");
  EXPECT_EQ(device->LoadClip(tmp / "bad.wav"), nullptr);
  EXPECT_EQ(device->LoadClip(tmp / "missing.ogg"), nullptr);
  // The capture has run since before the device opened, so two lines also mean that setup logged
  // nothing.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Count("WARNING: "), 2u);
  EXPECT_TRUE(capture.Contains("bad.wav"));
  EXPECT_TRUE(capture.Contains("missing.ogg"));
}

TEST_F(SdlAudio, OneShotEndsWhenTheMixerIsDone) {
  device->Play(ch);
  EXPECT_TRUE(device->IsPlaying(ch));
  EXPECT_TRUE(RunFramesUntil(*device, [&] { return !device->IsPlaying(ch); }));
  EXPECT_EQ(device->TimeSamples(ch), 0);
}

TEST_F(SdlAudio, TheMixerNotTheFrameClockEndsAPlayingClip) {
  auto longClip = device->LoadClip(tmp / "long.wav");
  device->SetClip(ch, longClip);
  device->Play(ch);
  // The frame claims 5 s for a 2 s clip, but hardly any real time has passed. The reported
  // position must stay inside the clip too.
  device->Update(5.0f);  // a long frame: the clip is still sounding
  EXPECT_TRUE(device->IsPlaying(ch));
  EXPECT_LT(device->TimeSamples(ch), longClip->samples);
}

TEST_F(SdlAudio, LoopKeepsPlaying) {
  device->SetLoop(ch, true);
  device->Play(ch);
  // At least 200 ms against a clip of 50 ms.
  RunFramesFor(*device, 20);  // several times the clip's length
  EXPECT_TRUE(device->IsPlaying(ch));
  device->Stop(ch);
  EXPECT_FALSE(device->IsPlaying(ch));
}

TEST_F(SdlAudio, LoopFromAnOffsetGoesOnWithTheWholeClip) {
  device->SetLoop(ch, true);
  // Only about 2 ms are left from here, so the channel can still be busy after 200 ms only if
  // later passes play.
  device->SetTimeSamples(ch, blip->samples - 50);
  device->Play(ch);
  RunFramesFor(*device, 20);
  EXPECT_TRUE(device->IsPlaying(ch));
}

// Held for longer than the clip lasts; it must still be there afterwards.
TEST_F(SdlAudio, PlayFromAnOffsetPlaysTheRestOnly) {
  auto longClip = device->LoadClip(tmp / "long.wav");
  device->SetClip(ch, longClip);
  // 44100 / 20 = 2205 frames before the end, so playing starts at frame 85995 of 88200.
  device->SetTimeSamples(ch, longClip->samples - longClip->frequency / 20);
  device->Play(ch);
  // The last 0.05 s of a 2 s clip; well before the whole clip could end.
  bool ended = false;
  // About 1 s at most, half of the whole clip, so an end within the loop means that the offset was
  // used.
  for (int i = 0; i < 100 && !ended; ++i) {
    device->Update(0.01f);
    ended = !device->IsPlaying(ch);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended);
}

TEST_F(SdlAudio, PausedClipDoesNotRunOut) {
  // The long clip: on a busy machine the mixer may run a short one out
  // between Play and Pause.
  auto clip = device->LoadClip(tmp / "long.wav");
  device->SetClip(ch, clip);
  device->Play(ch);
  device->Pause(ch);
  EXPECT_FALSE(device->IsPlaying(ch));
  RunFramesFor(*device, 25);
  device->UnPause(ch);
  // Still in the mixer: a long frame does not end it, the mixer will.
  device->Update(5.0f);
  EXPECT_TRUE(device->IsPlaying(ch));
  EXPECT_TRUE(RunFramesUntil(*device, [&] { return !device->IsPlaying(ch); }));
}

TEST_F(SdlAudio, PauseAllHoldsTheMixer) {
  auto clip = device->LoadClip(tmp / "tick.wav");
  // A second channel with the same clip, to be started only once the hold is on.
  const int later = device->CreateChannel();
  device->SetClip(ch, clip);
  device->SetClip(later, clip);
  device->Play(ch);
  device->PauseAll();
  device->Play(later);  // started while held: held too
  RunFramesFor(*device, 25);
  // Channels held by PauseAll still count as playing, while a channel paused by itself does not.
  EXPECT_TRUE(device->IsPlaying(ch));
  EXPECT_TRUE(device->IsPlaying(later));
  device->ResumeAll();
  device->Update(5.0f);
  EXPECT_TRUE(device->IsPlaying(ch));
  EXPECT_TRUE(device->IsPlaying(later));
  EXPECT_TRUE(RunFramesUntil(*device, [&] { return !device->IsPlaying(ch) && !device->IsPlaying(later); }));
}

TEST_F(SdlAudio, AnEndFromBeforeARestartIsNotTaken) {
  device->Play(ch);
  // Four times the clip's length with no Update, so the device has had no frame in which to act on
  // the end.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // ends unseen
  device->Play(ch);
  // The first frame after the restart must not take the old end for the end of the new play.
  device->Update(0.01f);
  EXPECT_TRUE(device->IsPlaying(ch));
}

TEST_F(SdlAudio, DelayedPlayIsBusyThenStarts) {
  device->PlayDelayed(ch, 0.05f);
  EXPECT_TRUE(device->IsPlaying(ch));
  device->Update(0.03f);
  EXPECT_TRUE(device->IsPlaying(ch));
  // 0.06 s in total passes the 0.05 s delay. The channel must be busy on both sides of the start,
  // with no gap between waiting and sounding.
  device->Update(0.03f);
  EXPECT_TRUE(device->IsPlaying(ch));
  EXPECT_TRUE(RunFramesUntil(*device, [&] { return !device->IsPlaying(ch); }));
}

TEST_F(SdlAudio, VolumeAndPitchAreKept) {
  device->SetVolume(ch, 0.4f);
  device->SetPitch(ch, 0.8f);
  device->Play(ch);
  EXPECT_FLOAT_EQ(device->Volume(ch), 0.4f);
  EXPECT_FLOAT_EQ(device->Pitch(ch), 0.8f);
  // Changed while the clip plays, and clamped to 1 all the same.
  device->SetVolume(ch, 3);
  EXPECT_FLOAT_EQ(device->Volume(ch), 1);
}

TEST_F(SdlAudio, ManyChannelsPlayAtOnce) {
  std::vector<int> channels;
  for (int i = 0; i < 12; ++i) {
    channels.push_back(device->CreateChannel());
    device->SetClip(channels.back(), blip);
    device->Play(channels.back());
  }
  // Checked after the last start, so a later play that pushed out an earlier one would show.
  for (int c : channels) EXPECT_TRUE(device->IsPlaying(c)) << c;
  EXPECT_TRUE(RunFramesUntil(*device, [&] {
    for (int c : channels)
      if (device->IsPlaying(c)) return false;
    return true;
  }));
}

TEST_F(SdlAudio, ASecondDeviceAtOnceIsSilent) {
  // The fixture's device already has the output. The second must report none and warn once,
  // without disturbing the first.
  SdlAudioDevice second;
  EXPECT_FALSE(second.HasOutput());
  EXPECT_EQ(capture.Count("WARNING: "), 1u);
  // The first one goes on as before.
  device->Play(ch);
  EXPECT_TRUE(RunFramesUntil(*device, [&] { return !device->IsPlaying(ch); }));
}

TEST(SdlAudioDevice, ClipMayOutliveItsDevice) {
  EnvGuard driver("SDL_AUDIODRIVER", "dummy");
  TempFolder tmp;
  WriteWav(tmp / "a.wav", 0.05);
  // Declared outside the block, so it is still held when the first device is destroyed.
  ClipPtr clip;
  {
    SdlAudioDevice device;
    clip = device.LoadClip(tmp / "a.wav");
    ASSERT_TRUE(clip);
  }
  // A later device takes over the mixer the clip still holds, and plays it.
  SdlAudioDevice device;
  ASSERT_TRUE(device.HasOutput());
  const int ch = device.CreateChannel();
  device.SetClip(ch, clip);
  device.Play(ch);
  EXPECT_TRUE(RunFramesUntil(device, [&] { return !device.IsPlaying(ch); }));
  // Let go while the second device is open, the reverse of the order tested above.
  clip.reset();
}

TEST(SdlAudioDevice, DeviceThatCannotOpenPlaysSilently) {
  // SDL has no driver of this name, so opening the output fails.
  EnvGuard driver("SDL_AUDIODRIVER", "nonexistent");
  TempFolder tmp;
  // 1000 Hz again, so frame times turn directly into sample positions.
  WriteWav(tmp / "a.wav", 0.5, WavFormat{1000, 1, 16, false});
  log::Capture capture;
  SdlAudioDevice device;
  EXPECT_FALSE(device.HasOutput());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].rfind("WARNING: ", 0), 0u);

  // Clips still load with their real length and channels run on the clock.
  auto clip = device.LoadClip(tmp / "a.wav");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  const int loop = device.CreateChannel();
  const int once = device.CreateChannel();
  device.SetClip(loop, clip);
  device.SetClip(once, clip);
  device.SetLoop(loop, true);
  device.Play(loop);
  device.PlayDelayed(once, 0.1f);
  // The delay of 0.1 s runs out and the one-shot starts at 0; the looping channel is at 200.
  device.Update(0.2f);
  EXPECT_TRUE(device.IsPlaying(once));
  device.Update(0.3f);
  EXPECT_EQ(device.TimeSamples(once), 300);
  // The one-shot would reach 600, past its 500, and ends. The loop has run 0.8 s in all, and 800 -
  // 500 = 300.
  device.Update(0.3f);
  EXPECT_FALSE(device.IsPlaying(once));
  EXPECT_TRUE(device.IsPlaying(loop));
  EXPECT_EQ(device.TimeSamples(loop), 300);
  // Still just the warning from the failed open: loading and playing without output add no more.
  EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace platform::audio

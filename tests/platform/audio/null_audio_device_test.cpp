/*
 * Pins down the null audio device, which loads clips and keeps channel state without making a
 * sound. Its clock moves only in Update, so tests switch between commands and chosen frame times
 * and compare exact positions. Loading and channel numbering are tested on a bare device. Play,
 * pause, delay, looping and the hold on all channels use a fixture whose clip has 500 samples. The
 * last test asks the factory for both kinds of device.
 */
#include "platform/audio/null/null_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/audio_factory.h"
#include "platform/audio/audio_test_util.h"
#include "platform/log/log.h"

namespace platform::audio {
namespace {

using audio_test::OggVorbis;
using audio_test::TempFolder;
using audio_test::WriteWav;
using audio_test::WavFormat;

// A device with one channel holding a 0.5 s clip at 1000 Hz, so positions
// are easy to read in samples.
class NullChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWav(tmp / "half.wav", 0.5, WavFormat{1000, 1, 16, false});
    clip = device.LoadClip(tmp / "half.wav");
    ASSERT_TRUE(clip);
    // The first channel, so its number is 0; tests that create more get 1 and up.
    ch = device.CreateChannel();
    device.SetClip(ch, clip);
  }
  TempFolder tmp;
  NullAudioDevice device;
  ClipPtr clip;
  // Stays -1, which is no channel, if SetUp stops at a failed assertion.
  int ch = -1;
};

TEST(NullAudioDevice, LoadClipReadsNameAndLength) {
  TempFolder tmp;
  WriteWav(tmp / "01_Click.wav", 0.25, WavFormat{22050, 2, 16, false});
  // 88200 frames at 44100 Hz give the 2 s expected below.
  OggVorbis(1, 44100, 88200).Save(tmp / "00_Default.ogg");
  NullAudioDevice device;
  EXPECT_FALSE(device.HasOutput());

  auto wav = device.LoadClip(tmp / "01_Click.wav");
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->name, "01_Click");
  // The length follows from the whole frames stored, 5513 / 22050, and so is slightly over the
  // 0.25 s asked for.
  EXPECT_FLOAT_EQ(wav->length, 5513.0f / 22050);
  EXPECT_EQ(wav->frequency, 22050);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->samples, 5513);  // 0.25 s rounded to whole frames

  auto ogg = device.LoadClip(tmp / "00_Default.ogg");
  ASSERT_TRUE(ogg);
  EXPECT_EQ(ogg->name, "00_Default");
  EXPECT_FLOAT_EQ(ogg->length, 2.0f);
}

TEST(NullAudioDevice, FailedLoadIsNullWithOneWarning) {
  TempFolder tmp;
  audio_test::Bytes().Text("garbage, not audio").Save(tmp / "bad.wav");
  NullAudioDevice device;
  for (const char* name : {"bad.wav", "missing.wav"}) {
    SCOPED_TRACE(name);
    // Started anew for each file, so exactly one line must belong to this load.
    log::Capture capture;
    EXPECT_EQ(device.LoadClip(tmp / name), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(capture.Lines()[0].rfind("WARNING: ", 0), 0u);
    EXPECT_NE(capture.Lines()[0].find(name), std::string::npos);
  }
}

TEST(NullAudioDevice, LoadFolderSortsByNameBytewise) {
  TempFolder tmp;
  // The upper-case .WAV must be accepted too.
  for (const char* name : {"10_b.wav", "a.wav", "B.wav", "01_x.WAV", "00_z.wav"})
    WriteWav(tmp / name, 0.01);
  OggVorbis(1, 22050, 100).Save(tmp / "02_a.ogg");
  audio_test::Bytes().Text("not audio").Save(tmp / "05_broken.wav");
  // A file of another type is passed over without a warning, unlike the broken .wav above.
  audio_test::Bytes().Text("notes").Save(tmp / "03_notes.txt");
  // A folder named like a sound is neither loaded nor searched, and adds no warning.
  std::filesystem::create_directories(tmp / "04_sub.wav");
  WriteWav(tmp / "04_sub.wav" / "inner.wav", 0.01);

  NullAudioDevice device;
  log::Capture capture;
  auto clips = device.LoadFolder(tmp.path());
  std::vector<std::string> names;
  for (const auto& c : clips) names.push_back(c->name);
  // In byte order digits come before capitals and capitals before small letters, so B sorts ahead
  // of a.
  EXPECT_EQ(names, (std::vector<std::string>{"00_z", "01_x", "02_a", "10_b", "B", "a"}));
  ASSERT_EQ(capture.Lines().size(), 1u);  // the broken file
  EXPECT_NE(capture.Lines()[0].find("05_broken.wav"), std::string::npos);
}

TEST(NullAudioDevice, LoadFolderThatIsMissingIsEmptyWithWarning) {
  TempFolder tmp;
  NullAudioDevice device;
  log::Capture capture;
  EXPECT_TRUE(device.LoadFolder(tmp / "Sounds").empty());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].rfind("WARNING: ", 0), 0u);
}

TEST(NullAudioDevice, ChannelNumbersAreReused) {
  NullAudioDevice device;
  EXPECT_EQ(device.CreateChannel(), 0);
  EXPECT_EQ(device.CreateChannel(), 1);
  EXPECT_EQ(device.CreateChannel(), 2);
  // Values other than the defaults, so anything left over after the release would show.
  device.SetVolume(1, 0.25f);
  device.SetLoop(1, true);
  device.ReleaseChannel(1);
  EXPECT_EQ(device.CreateChannel(), 1);
  // A reused number starts with fresh settings.
  EXPECT_FLOAT_EQ(device.Volume(1), 1.0f);
  EXPECT_FALSE(device.Loop(1));
  // 0 to 2 are in use again, so the count goes on at 3.
  EXPECT_EQ(device.CreateChannel(), 3);
}

TEST_F(NullChannel, UnknownChannelsAreIgnored) {
  // Leaves 1 as a number that was valid once, next to -1 and 7, which never were. All three must
  // act the same: commands do nothing and queries give null, false or 0.
  device.CreateChannel();
  device.ReleaseChannel(1);
  for (int bad : {-1, 1, 7}) {
    SCOPED_TRACE(bad);
    device.SetClip(bad, clip);
    device.Play(bad);
    device.PlayDelayed(bad, 1);
    device.SetVolume(bad, 0.5f);
    device.SetTimeSamples(bad, 10);
    device.Pause(bad);
    device.UnPause(bad);
    device.Stop(bad);
    device.ReleaseChannel(bad);
    EXPECT_EQ(device.Clip(bad), nullptr);
    EXPECT_FALSE(device.IsPlaying(bad));
    EXPECT_EQ(device.TimeSamples(bad), 0);
    EXPECT_EQ(device.Time(bad), 0);
  }
  EXPECT_FALSE(device.IsPlaying(ch));  // the real channel was not touched
}

TEST_F(NullChannel, OneShotEndsAfterItsLength) {
  EXPECT_FALSE(device.IsPlaying(ch));
  device.Play(ch);
  EXPECT_TRUE(device.IsPlaying(ch));
  device.Update(0.25f);
  EXPECT_TRUE(device.IsPlaying(ch));
  EXPECT_EQ(device.TimeSamples(ch), 250);
  EXPECT_FLOAT_EQ(device.Time(ch), 0.25f);
  // 0.49 s in total, just short of the end. The next 0.02 s crosses it, which stops the channel
  // and rewinds it.
  device.Update(0.24f);
  EXPECT_TRUE(device.IsPlaying(ch));
  device.Update(0.02f);
  EXPECT_FALSE(device.IsPlaying(ch));
  EXPECT_EQ(device.TimeSamples(ch), 0);
  EXPECT_EQ(device.Clip(ch), clip);  // the clip stays for the next play
}

TEST_F(NullChannel, LoopWrapsAround) {
  device.SetLoop(ch, true);
  device.Play(ch);
  // 750 samples in all, one pass of 500 and 250 into the second.
  for (int i = 0; i < 3; ++i) device.Update(0.25f);
  EXPECT_TRUE(device.IsPlaying(ch));
  EXPECT_EQ(device.TimeSamples(ch), 250);
  // Turning the loop off lets it end at the end of the current pass.
  device.SetLoop(ch, false);
  // 250 + 200 = 450 is still inside the pass; another 100 would be 550, past its end.
  device.Update(0.2f);
  EXPECT_TRUE(device.IsPlaying(ch));
  device.Update(0.1f);
  EXPECT_FALSE(device.IsPlaying(ch));
}

TEST_F(NullChannel, DelayedPlayIsBusyWhileWaiting) {
  device.PlayDelayed(ch, 0.3f);
  EXPECT_TRUE(device.IsPlaying(ch));
  device.Update(0.2f);
  EXPECT_TRUE(device.IsPlaying(ch));
  EXPECT_EQ(device.TimeSamples(ch), 0);
  device.Update(0.2f);  // due: starts this frame
  EXPECT_TRUE(device.IsPlaying(ch));
  EXPECT_EQ(device.TimeSamples(ch), 0);
  // Counted from 0, because the 0.1 s by which the last frame overran the delay was not played.
  // Another 0.2 s makes 600, past the end.
  device.Update(0.4f);
  EXPECT_EQ(device.TimeSamples(ch), 400);
  device.Update(0.2f);
  EXPECT_FALSE(device.IsPlaying(ch));
}

TEST_F(NullChannel, StopCancelsADelayedStart) {
  device.PlayDelayed(ch, 0.1f);
  device.Stop(ch);
  EXPECT_FALSE(device.IsPlaying(ch));
  // Without the Stop the start would fall due here and the channel would be playing.
  device.Update(0.2f);
  EXPECT_FALSE(device.IsPlaying(ch));
}

TEST_F(NullChannel, PauseHoldsThePosition) {
  device.Play(ch);
  device.Update(0.1f);
  device.Pause(ch);
  EXPECT_FALSE(device.IsPlaying(ch));  // free for the game to take
  // Twice the clip's length, yet the position must stay at 100.
  device.Update(1.0f);
  EXPECT_EQ(device.TimeSamples(ch), 100);
  device.UnPause(ch);
  EXPECT_TRUE(device.IsPlaying(ch));
  device.Update(0.1f);
  EXPECT_EQ(device.TimeSamples(ch), 200);
  // Play on a paused channel resumes too.
  device.Pause(ch);
  // On a paused channel Play goes on from 200, while on a playing one it starts over, as
  // PlayingAgainStartsOver shows.
  device.Play(ch);
  EXPECT_EQ(device.TimeSamples(ch), 200);
  EXPECT_TRUE(device.IsPlaying(ch));
}

TEST_F(NullChannel, PausedWaitKeepsTheDelayLeft) {
  device.PlayDelayed(ch, 0.3f);
  device.Update(0.2f);
  // 0.2 of the 0.3 s have passed. The remaining 0.1 s must survive the pause, however long it
  // lasts.
  device.Pause(ch);
  EXPECT_FALSE(device.IsPlaying(ch));
  device.Update(1.0f);
  device.UnPause(ch);
  EXPECT_TRUE(device.IsPlaying(ch));
  device.Update(0.05f);
  EXPECT_EQ(device.TimeSamples(ch), 0);  // still waiting
  device.Update(0.06f);                  // the 0.1 s left runs out
  // The frame before only started the clip, so this one brings it to 100.
  device.Update(0.1f);
  EXPECT_EQ(device.TimeSamples(ch), 100);
}

TEST_F(NullChannel, PauseAndUnPauseOnAStoppedChannelDoNothing) {
  device.Pause(ch);
  // UnPause must not work as a Play on a channel that was never started.
  device.UnPause(ch);
  EXPECT_FALSE(device.IsPlaying(ch));
  device.Update(0.1f);
  EXPECT_EQ(device.TimeSamples(ch), 0);
}

TEST_F(NullChannel, PlayingAgainStartsOver) {
  device.Play(ch);
  device.Update(0.3f);
  device.Play(ch);
  EXPECT_EQ(device.TimeSamples(ch), 0);
  // Without the restart this would reach 600 and end; from 0 it is only at 300.
  device.Update(0.3f);
  EXPECT_TRUE(device.IsPlaying(ch));
}

TEST_F(NullChannel, StartPositionFromTimeSamples) {
  // Set on a stopped channel, the position is kept for the next Play: 400 + 50 = 450, and 60 more
  // runs past the end.
  device.SetTimeSamples(ch, 400);
  EXPECT_EQ(device.TimeSamples(ch), 400);
  EXPECT_FLOAT_EQ(device.Time(ch), 0.4f);
  device.Play(ch);
  device.Update(0.05f);
  EXPECT_EQ(device.TimeSamples(ch), 450);
  device.Update(0.06f);
  EXPECT_FALSE(device.IsPlaying(ch));

  // Out of range is clamped into the clip.
  device.SetTimeSamples(ch, -5);
  EXPECT_EQ(device.TimeSamples(ch), 0);
  // The last valid position is 499; 500 would already be the end.
  device.SetTimeSamples(ch, 100000);
  EXPECT_EQ(device.TimeSamples(ch), 499);
}

TEST_F(NullChannel, SetClipStopsAndRewinds) {
  device.Play(ch);
  device.Update(0.1f);
  device.SetClip(ch, clip);
  EXPECT_FALSE(device.IsPlaying(ch));
  EXPECT_EQ(device.TimeSamples(ch), 0);
  device.SetClip(ch, nullptr);
  device.Play(ch);  // nothing to play
  EXPECT_FALSE(device.IsPlaying(ch));
  EXPECT_EQ(device.Clip(ch), nullptr);
}

TEST_F(NullChannel, VolumeIsClampedPitchIsKept) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Pairs of input and expected result. NaN needs its own case since it compares false with both
  // limits, and it must become 0.
  const std::pair<float, float> volumes[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {nan, 0}, {1, 1}};
  for (auto [in, out] : volumes) {
    device.SetVolume(ch, in);
    EXPECT_FLOAT_EQ(device.Volume(ch), out) << in;
  }
  EXPECT_FLOAT_EQ(device.Pitch(ch), 1);
  device.SetPitch(ch, 1.5f);
  EXPECT_FLOAT_EQ(device.Pitch(ch), 1.5f);
  // Settings survive a clip change.
  device.SetVolume(ch, 0.3f);
  device.SetClip(ch, clip);
  EXPECT_FLOAT_EQ(device.Volume(ch), 0.3f);
  EXPECT_FLOAT_EQ(device.Pitch(ch), 1.5f);
}

TEST_F(NullChannel, PauseAllHoldsEverythingAndKeepsOwnPauses) {
  // One channel for each state a hold can meet: paused by the game, waiting for a delayed start,
  // and started during the hold. The fixture's own channel is simply playing.
  const int held = device.CreateChannel();
  const int waiting = device.CreateChannel();
  const int fresh = device.CreateChannel();
  for (int c : {held, waiting, fresh}) device.SetClip(c, clip);
  device.Play(ch);
  device.Play(held);
  device.PlayDelayed(waiting, 0.2f);
  // The playing channels reach 100, and half of the 0.2 s delay is used up.
  device.Update(0.1f);
  device.Pause(held);

  device.PauseAll();
  device.Play(fresh);  // started while held: waits for the resume
  // Longer than the clip and the delay left, so any channel that still ran would give itself away.
  device.Update(1.0f);
  EXPECT_TRUE(device.IsPlaying(ch));  // held, not paused by the game
  EXPECT_TRUE(device.IsPlaying(waiting));
  EXPECT_TRUE(device.IsPlaying(fresh));
  EXPECT_EQ(device.TimeSamples(ch), 100);
  EXPECT_EQ(device.TimeSamples(fresh), 0);

  device.ResumeAll();
  // The clips move by 50, and the waiting channel has 0.05 s to go. The 0.06 s frame later starts
  // it at 0, and 0.1 s more takes it to 100.
  device.Update(0.05f);
  EXPECT_EQ(device.TimeSamples(ch), 150);
  EXPECT_EQ(device.TimeSamples(fresh), 50);
  EXPECT_EQ(device.TimeSamples(waiting), 0);  // 0.05 s of its delay left
  device.Update(0.06f);
  device.Update(0.1f);
  EXPECT_EQ(device.TimeSamples(waiting), 100);
  // The game's own pause outlives the resume.
  EXPECT_FALSE(device.IsPlaying(held));
  EXPECT_EQ(device.TimeSamples(held), 100);
}

TEST_F(NullChannel, NegativeFrameTimeDoesNotRewind) {
  device.Play(ch);
  device.Update(0.1f);
  // A negative step is treated as no time at all; applied as given, it would take the position
  // below 0.
  device.Update(-1.0f);
  EXPECT_EQ(device.TimeSamples(ch), 100);
}

TEST(AudioFactory, NullOrSdl) {
  // Lets SDL open without sound hardware. Declared first, so the variable is restored only after
  // both devices are gone.
  audio_test::EnvGuard driver("SDL_AUDIODRIVER", "dummy");
  auto null = CreateAudioDevice(true);
  ASSERT_TRUE(null);
  EXPECT_FALSE(null->HasOutput());
  auto sdl = CreateAudioDevice(false);
  ASSERT_TRUE(sdl);
  EXPECT_TRUE(sdl->HasOutput());
}

}  // namespace
}  // namespace platform::audio

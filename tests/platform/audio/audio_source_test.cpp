/*
 * Exercises an audio source component inside a real scene, with a null device standing behind it.
 * The device must be in the scene's services before a source is added, because the source takes
 * its channel at that moment. Tests give commands to the source, move time with Step, then read
 * the source and often the device's channel as well, so the two must agree. At 1000 Hz positions
 * come out as whole numbers: 0.1 s is 100 samples. The last test leaves the device out and checks
 * that the source still keeps its own state.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>

#include "platform/audio/audio_test_util.h"
#include "platform/audio/null/null_audio_device.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/templates/template.h"

namespace platform {
namespace {

using audio_test::TempFolder;

// A silent 16-bit mono WAV at 1000 Hz, so positions read easily in samples.
void WriteSilentWav(const std::filesystem::path& path, uint32_t frames) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Lowest byte first, as RIFF wants, whatever the host's byte order: 500 goes out as F4 01 00 00.
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  // One mono 16-bit frame is two bytes, so 500 frames give 1000.
  const uint32_t dataBytes = frames * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. With 500 frames the field is 1036.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(1000);
  // Bytes per second, 1000 frames of 2 bytes. It has to agree with the rate above and the block
  // size and bit depth below.
  u32(2000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

// A null device (declared first, so it outlives the scene) and a 0.5 s clip.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSilentWav(tmp / "half.wav", 500);
    clip = device.LoadClip(tmp / "half.wav");
    ASSERT_TRUE(clip);
    scene = std::make_unique<Scene>();
    // The scene gets a plain pointer and does not own the device. This must come before the first
    // MakeSource, or the source would find no device.
    scene->GetServices().audio = &device;
  }
  void TearDown() override { scene.reset(); }

  // A new object for each call, so two sources in one test can be destroyed or disabled
  // separately.
  AudioSource* MakeSource() { return scene->CreateObject("Speaker").AddComponent<AudioSource>(); }
  // Advances the device alone. The scene is not updated, so any movement a source reports comes
  // from the device's clock.
  void Step(float dt) { device.Update(dt); }

  // Members are destroyed from the bottom up, so the clip goes before the device and the folder
  // goes last.
  TempFolder tmp;
  audio::NullAudioDevice device;
  audio::ClipPtr clip;
  std::unique_ptr<Scene> scene;
};

TEST_F(AudioSourceTest, TakesAChannelWhenItWakesAndGivesItBackWhenDestroyed) {
  AudioSource* a = MakeSource();
  AudioSource* b = MakeSource();
  EXPECT_TRUE(a->HasDevice());
  EXPECT_EQ(a->Channel(), 0);
  EXPECT_EQ(b->Channel(), 1);

  a->SetClip(clip);
  a->Play();
  EXPECT_TRUE(device.IsPlaying(0));
  // Destroyed at once, so the release can be checked on the next lines without running a frame.
  scene->DestroyImmediate(&a->GetObject());
  // The channel is free and silent again: the next source gets it, empty.
  EXPECT_FALSE(device.IsPlaying(0));
  // Channel 1 is still taken by b; the new source gets the freed 0, not a fresh 2.
  AudioSource* c = MakeSource();
  EXPECT_EQ(c->Channel(), 0);
  EXPECT_EQ(c->Clip(), nullptr);
  EXPECT_EQ(device.Clip(0), nullptr);
}

TEST_F(AudioSourceTest, TemplateFieldsReachTheChannel) {
  auto t = templates::Parse(R"({ "name": "Speaker", "components": [
      { "type": "AudioSource", "loop": true, "volume": 0.25, "pitch": 1.5 },
      { "type": "AudioSource", "volume": 7 } ] })",
                            "Test/Speaker");
  ASSERT_TRUE(t);
  Object* o = templates::Instantiate(*scene, t);
  ASSERT_NE(o, nullptr);
  // The checks below rely on the components coming back in template order: index 0 loops, index 1
  // has the volume of 7.
  auto sources = o->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  const int ch = sources[0]->Channel();
  EXPECT_TRUE(device.Loop(ch));
  EXPECT_FLOAT_EQ(device.Volume(ch), 0.25f);
  EXPECT_FLOAT_EQ(device.Pitch(ch), 1.5f);
  EXPECT_TRUE(sources[0]->Loop());
  // Out of range on the template is clamped like any other volume.
  EXPECT_FLOAT_EQ(sources[1]->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(device.Volume(sources[1]->Channel()), 1.0f);
  // The second entry names no loop, so it must have the default and not the first entry's value.
  EXPECT_FALSE(device.Loop(sources[1]->Channel()));
}

TEST_F(AudioSourceTest, PlayPauseResumeAndStopFollowTheDeviceClock) {
  AudioSource* s = MakeSource();
  s->SetClip(clip);
  EXPECT_EQ(s->Clip(), clip);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  Step(0.1f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->TimeSamples(), 100);
  EXPECT_NEAR(s->Time(), 0.1f, 1e-6);

  s->Pause();
  EXPECT_FALSE(s->IsPlaying());  // a paused source is free for others
  // These 0.2 s must not count: the position stays at 100, and the 0.1 s after UnPause brings it
  // to 200.
  Step(0.2f);
  EXPECT_EQ(s->TimeSamples(), 100);
  s->UnPause();
  Step(0.1f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->TimeSamples(), 200);

  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->TimeSamples(), 0);
  EXPECT_EQ(s->Clip(), clip);  // stopping keeps the clip

  // Without looping the clip ends by itself; with looping it wraps.
  s->Play();
  // 0.6 s is past the 0.5 s clip. With looping on, the same step ends at 600 - 500 = 100.
  Step(0.6f);
  EXPECT_FALSE(s->IsPlaying());
  s->SetLoop(true);
  s->Play();
  Step(0.6f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->TimeSamples(), 100);
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingWhileItWaits) {
  AudioSource* s = MakeSource();
  s->SetClip(clip);
  s->PlayDelayed(0.3f);
  EXPECT_TRUE(s->IsPlaying());
  Step(0.2f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->TimeSamples(), 0);  // still waiting
  // The waits add up to 0.4 s against a delay of 0.3 s. The 0.1 s left over is not played, so the
  // position counts from 0 in the next step.
  Step(0.2f);  // starts here
  Step(0.1f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->TimeSamples(), 100);
  // Stop also cancels a start that has not happened yet.
  s->PlayDelayed(0.3f);
  s->Stop();
  // Longer than the delay: an uncancelled start would fall due here and leave the source playing.
  Step(0.5f);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, SetClipStopsAndRewinds) {
  AudioSource* s = MakeSource();
  s->SetClip(clip);
  s->Play();
  Step(0.1f);
  // Setting the clip it already has still stops and rewinds; it is not skipped as no change.
  s->SetClip(clip);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->TimeSamples(), 0);
  s->SetClip(nullptr);
  s->Play();  // nothing to play
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, SettingsAreClampedAndPositionsStayInsideTheClip) {
  AudioSource* s = MakeSource();
  s->SetClip(clip);
  struct Case {
    float volume, expected;
  };
  // NaN fails every comparison, so a plain min and max clamp could let it through. It has to end
  // up as silence.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{NAN, 0.0f}}) {
    s->SetVolume(c.volume);
    EXPECT_FLOAT_EQ(s->Volume(), c.expected) << c.volume;
    EXPECT_FLOAT_EQ(device.Volume(s->Channel()), c.expected) << c.volume;
  }
  s->SetPitch(0.75f);
  EXPECT_FLOAT_EQ(s->Pitch(), 0.75f);
  EXPECT_FLOAT_EQ(device.Pitch(s->Channel()), 0.75f);

  s->SetTimeSamples(250);
  EXPECT_EQ(s->TimeSamples(), 250);
  // Frames run from 0 to 499 in a clip of 500, so the clamp stops at 499 and not at the length.
  s->SetTimeSamples(100000);
  EXPECT_EQ(s->TimeSamples(), 499);
  s->SetTime(0.125f);
  EXPECT_EQ(s->TimeSamples(), 125);
  s->SetTime(-3.0f);
  EXPECT_EQ(s->TimeSamples(), 0);
  // 1e30 s at 1000 Hz fits no 64-bit integer, and converting it unclamped would be undefined.
  s->SetTime(1e30f);  // far past the end: the last frame, no overflow
  EXPECT_EQ(s->TimeSamples(), 499);
  // Playing starts where the position was set.
  s->SetTimeSamples(400);
  s->Play();
  Step(0.05f);
  EXPECT_EQ(s->TimeSamples(), 450);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  AudioSource* s = MakeSource();
  // The source is awake before the flag is set, so it is the later SetEnabled(true) that starts
  // it.
  s->settings.playOnAwake = true;
  s->SetClip(clip);
  s->SetEnabled(false);
  EXPECT_FALSE(s->IsPlaying());
  s->SetEnabled(true);
  EXPECT_TRUE(s->IsPlaying());
  s->GetObject().SetActive(false);
  EXPECT_FALSE(s->IsPlaying());

  // The flag is left at its default here, and switching off and on again must not start anything.
  AudioSource* quiet = MakeSource();
  quiet->SetClip(clip);
  quiet->SetEnabled(false);
  quiet->SetEnabled(true);
  EXPECT_FALSE(quiet->IsPlaying());
}

TEST(AudioSourceWithoutDevice, KeepsItsStateAndPlaysNothing) {
  TempFolder tmp;
  WriteSilentWav(tmp / "half.wav", 500);
  // Loads the clip without any device, so the source has a real length to work with.
  audio::ClipPtr clip = audio::LoadSilentClip(tmp / "half.wav");
  ASSERT_TRUE(clip);
  Scene scene;  // Services::audio left unset
  auto* s = scene.CreateObject("Speaker").AddComponent<AudioSource>();
  EXPECT_FALSE(s->HasDevice());
  EXPECT_EQ(s->Channel(), -1);

  s->SetClip(clip);
  s->SetLoop(true);
  s->SetVolume(2.0f);
  s->SetPitch(0.5f);
  s->SetTimeSamples(300);
  // Both kinds of start do nothing without a device and must leave the position of 300 alone.
  s->Play();
  s->PlayDelayed(0.1f);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Clip(), clip);
  EXPECT_TRUE(s->Loop());
  EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(s->Pitch(), 0.5f);
  EXPECT_EQ(s->TimeSamples(), 300);
  EXPECT_FLOAT_EQ(s->Time(), 0.3f);
  // Stop rewinds the stored position even though nothing ever played.
  s->Stop();
  EXPECT_EQ(s->TimeSamples(), 0);
  scene.DestroyImmediate(&s->GetObject());  // nothing to give back; must not crash
}

}  // namespace
}  // namespace platform

// The sound manager's channels: music, sounds, ids, pausing, fades.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/audio/sound_manager_test_util.h"
#include "platform/log/log.h"

namespace {

using sound_test::kAlpha;
using sound_test::kBeta;
using sound_test::kClick;
using sound_test::kGamma;
using sound_test::kMusicCount;
using sound_test::kSoundCount;
using sound_test::SoundManagerFixture;
using Fade = clSoundManager::enFade;

// Logged when a play finds no free sound channel. The tests look for it both when all channels are
// busy and when the manager has no channels at all, and check that it stays out of the log for bad
// indices.
constexpr const char* kNeedMore = "SoundManager: Need More AudioSource!!!";

// Each test starts with a freshly created manager whose sounds and music are already loaded. The
// assertions in SetUp are fatal, so if creation or loading fails the test body is skipped and sm
// is never dereferenced as null.
class SoundManagerPlay : public SoundManagerFixture {
 protected:
  void SetUp() override {
    SoundManagerFixture::SetUp();
    sm = CreateLoaded();
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(static_cast<int>(sm->pSoundList.size()), kSoundCount);
    ASSERT_EQ(static_cast<int>(sm->pMusicList.size()), kMusicCount);
  }
  // The core play with plain settings.
  int Play(int idx, float delay = 0.0f, float volume = 1.0f) {
    // An explicit pVolume goes to the channel as it is, so the manager's sound volume plays no
    // part in tests that use this helper. Returns the new sound's id, or -1 when nothing was
    // played.
    return sm->mPlaySound(idx, {.pDelay = delay, .pVolume = volume});
  }
  // Lists the ids in channel order, entry 0 being the music channel. An entry of -1 means that no
  // id was given yet or that a stop by index, name or id cleared it; stopping all sounds or a
  // reset writes 0 instead.
  std::vector<int> Ids() const {
    std::vector<int> out;
    for (const auto& ch : sm->pAudio) out.push_back(ch.pID);
    return out;
  }
  clSoundManager* sm = nullptr;
};

// ------------------------------------------------------------------ ids and channels

TEST_F(SoundManagerPlay, IdsStartAtOneAndEachPlayTakesTheFirstFreeSoundChannel) {
  EXPECT_EQ(Play(kAlpha), 1);
  EXPECT_EQ(ClipName(sm, 1), "01_Alpha");
  EXPECT_EQ(Play(kBeta), 2);
  EXPECT_EQ(ClipName(sm, 2), "02_Beta");
  EXPECT_EQ(Play(kClick), 3);
  EXPECT_EQ(Ids(), (std::vector<int>{-1, 1, 2, 3}));
  EXPECT_EQ(ClipName(sm, 0), "");  // the music channel never takes a sound

  // All three busy: dropped, with the log line, and nothing is stolen.
  platform::log::Capture log;
  // A dropped play uses up no id: the next play that succeeds, further down, gets 4 and not 5.
  EXPECT_EQ(Play(kGamma), -1);
  EXPECT_TRUE(log.Contains(kNeedMore));
  EXPECT_EQ(Ids(), (std::vector<int>{-1, 1, 2, 3}));
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, true, true, true}));

  // The click (1 s) ends first; its channel is reused with a new id.
  Step(0.3f);
  // Four steps of 0.3 s make 1.2 s, enough to run past the 1 s click while the two longer sounds
  // on channels 1 and 2 play on. Channel 3 is therefore the only free one.
  Step(0.3f);
  Step(0.3f);
  Step(0.3f);
  EXPECT_FALSE(Source(sm, 3).IsPlaying());
  EXPECT_EQ(ClipName(sm, 3), "00_Click");  // a free channel keeps its last clip and id
  EXPECT_EQ(sm->pAudio[3].pID, 3);
  EXPECT_EQ(Play(kGamma), 4);
  EXPECT_EQ(ClipName(sm, 3), "03_Gamma");
  EXPECT_EQ(sm->pSoundID, 4);
}

// A channel counts as free when its source is not playing, and a paused source is not. The next
// play therefore overwrites the paused sound, which is lost: a later resume does not bring it back
// on this or another channel.
TEST_F(SoundManagerPlay, APausedSoundChannelIsFreeAndTakenOver) {
  EXPECT_EQ(Play(kAlpha), 1);
  sm->mPauseSound(true);
  EXPECT_TRUE(sm->pAudio[1].pPaused);
  EXPECT_EQ(Play(kBeta), 2);
  EXPECT_EQ(ClipName(sm, 1), "02_Beta");
  EXPECT_FALSE(sm->pAudio[1].pPaused);  // the new sound is not resumed by anyone
  sm->mPauseSound(false);
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
  EXPECT_EQ(ClipName(sm, 2), "");
}

// A source waiting for its delay already reports that it is playing, though its position stays at
// 0. That is what keeps the channel from looking free to the next play.
TEST_F(SoundManagerPlay, ADelayedSoundKeepsItsChannelWhileItWaits) {
  EXPECT_EQ(Play(kAlpha, 0.5f), 1);
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
  // The waiting channel is not handed out again.
  EXPECT_EQ(Play(kBeta), 2);
  EXPECT_EQ(ClipName(sm, 1), "01_Alpha");
  EXPECT_EQ(ClipName(sm, 2), "02_Beta");
  Step(0.3f);
  EXPECT_EQ(Source(sm, 1).TimeSamples(), 0);  // not started yet
  // The clock stands at 0.6 s after this step, past the 0.5 s delay. One more step is needed
  // before the position moves, because the step in which the sound starts does not advance it.
  Step(0.3f);
  Step(0.1f);
  EXPECT_GT(Source(sm, 1).TimeSamples(), 0);
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
  EXPECT_TRUE(Source(sm, 2).IsPlaying());
}

TEST_F(SoundManagerPlay, ADelayedSoundPausedAndResumedStillWaitsForItsStart) {
  Play(kAlpha, 0.5f);
  Step(0.2f);
  sm->mPause(true);
  EXPECT_TRUE(sm->pAudio[1].pPaused);
  Step(0.3f);
  Step(0.3f);
  sm->mPause(false);
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
  Step(0.2f);
  EXPECT_EQ(Source(sm, 1).TimeSamples(), 0);  // 0.1 s of the delay left
  Step(0.2f);  // starts
  Step(0.1f);
  // The rest of the step in which the delay ran out is not played. Only the last 0.1 s counts,
  // which is 100 samples at 1000 samples a second; with the remainder of the step before it, this
  // would be 200.
  EXPECT_EQ(Source(sm, 1).TimeSamples(), 100);
}

TEST_F(SoundManagerPlay, SettingsOfTheCorePlayReachTheChannel) {
  const int id = sm->mPlaySound(kBeta, {.pLoop = true, .pVolume = 0.3f, .pPitch = 1.25f});
  EXPECT_EQ(id, 1);
  platform::AudioSource& s = Source(sm, 1);
  EXPECT_TRUE(s.Loop());
  EXPECT_FLOAT_EQ(s.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(s.Pitch(), 1.25f);
  // A reused channel gets fresh settings, not the last sound's.
  sm->mStopSound();
  EXPECT_EQ(Play(kGamma), 2);
  EXPECT_FALSE(s.Loop());
  EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
  EXPECT_FLOAT_EQ(s.Pitch(), 1.0f);
}

TEST_F(SoundManagerPlay, ShortPlaysUseTheSoundVolumeAndTheirOwnSettings) {
  // A value other than 1 lets the table tell apart plays that take the sound volume from plays
  // that bring their own.
  sm->mSetSoundVolume(0.8f);
  struct Case {
    const char* label;
    void (*play)(clSoundManager&);
    bool loop;
    float volume, pitch;
    bool waits;
  };
  // Without pVolume the channel gets the sound volume times pVolumePercent, the percentage being
  // held between 0 and 100. With 0.8 set, 50 gives 0.4, 150 still gives 0.8, and -20 gives 0. An
  // explicit pVolume of 0.3 is used unscaled.
  const Case cases[] = {
      {"idx", [](clSoundManager& m) { m.mPlaySound(kBeta); }, false, 0.8f, 1.0f, false},
      {"loop", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pLoop = true}); }, true, 0.8f, 1.0f, false},
      {"loop_pitch", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pLoop = true, .pPitch = 0.5f}); }, true, 0.8f, 0.5f, false},
      {"delay", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pDelay = 0.25f}); }, false, 0.8f, 1.0f, true},
      {"name", [](clSoundManager& m) { m.mPlaySound(m.mGetSoundIndexByName("02_Beta")); }, false, 0.8f, 1.0f, false},
      {"out_id",
       [](clSoundManager& m) {
         const int id = m.mPlaySound(kBeta, {.pLoop = true});
         EXPECT_EQ(id, m.pSoundID);
       },
       true, 0.8f, 1.0f, false},
      {"fade_volume_unscaled", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pVolume = 0.3f, .pFadeFrequency = 0.1f, .pFadeAmount = 0.1f}); },
       false, 0.3f, 1.0f, false},
      {"scaled_150", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pVolumePercent = 150.0f}); }, false, 0.8f, 1.0f, false},
      {"scaled_50", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pVolumePercent = 50.0f}); }, false, 0.4f, 1.0f, false},
      {"scaled_0", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pVolumePercent = 0.0f}); }, false, 0.0f, 1.0f, false},
      {"scaled_negative", [](clSoundManager& m) { m.mPlaySound(kBeta, {.pVolumePercent = -20.0f}); }, false, 0.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Empties the channels so that every case lands on channel 1, the one checked below. The id
    // counter is not reset by this, hence the comparison with the value before the play.
    sm->mStopSound();
    const int before = sm->pSoundID;
    c.play(*sm);
    EXPECT_EQ(sm->pSoundID, before + 1);
    platform::AudioSource& s = Source(sm, 1);
    EXPECT_EQ(ClipName(sm, 1), "02_Beta");
    EXPECT_EQ(s.Loop(), c.loop);
    EXPECT_FLOAT_EQ(s.Volume(), c.volume);
    EXPECT_FLOAT_EQ(s.Pitch(), c.pitch);
    EXPECT_TRUE(s.IsPlaying());
    Step(0.1f);
    // After 0.1 s only the case with the 0.25 s delay is still at sample 0, though its source
    // already reports playing.
    EXPECT_EQ(s.TimeSamples() == 0, c.waits);
  }
}

TEST_F(SoundManagerPlay, WithSoundsOffNothingPlaysButStopStillStops) {
  EXPECT_EQ(Play(kAlpha), 1);
  sm->mSetSoundCapabilities(false, false);
  EXPECT_TRUE(Source(sm, 1).IsPlaying());  // switching off stops nothing
  EXPECT_EQ(Play(kBeta), -1);
  // The return values are not looked at here. The unchanged id counter below shows that these
  // plays were refused as well.
  sm->mPlaySound(kBeta);
  sm->mPlaySound(sm->mGetSoundIndexByName("02_Beta"));
  sm->mPlaySound(kBeta, {.pVolumePercent = 100.0f, .pRepeatLimit = 0.1f});
  EXPECT_EQ(sm->pSoundID, 1);
  // Channel 1 still holds and plays this sound, yet the length reads 0: the query answers nothing
  // while sounds are switched off.
  EXPECT_FLOAT_EQ(sm->mGetSoundLength(kAlpha), 0.0f);
  sm->mStopSound();
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, false, false, false}));
}

// ------------------------------------------------------------------ stopping

TEST_F(SoundManagerPlay, StopByIndexTakesTheFirstChannelHoldingThatSound) {
  Play(kAlpha);  // id 1, channel 1
  Play(kAlpha);  // id 2, channel 2
  Play(kBeta);   // id 3, channel 3
  sm->mStopSound(kAlpha);
  // Only the first of the two copies goes. Its channel loses both clip and id, while the second
  // copy keeps playing under id 2. The leading -1 is the music channel, which had no id to lose.
  EXPECT_EQ(Ids(), (std::vector<int>{-1, -1, 2, 3}));
  EXPECT_EQ(ClipName(sm, 1), "");
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, false, true, true}));
  sm->mStopSound(kGamma);  // held by no channel
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, false, true, true}));
}

TEST_F(SoundManagerPlay, StopByIdIgnoresTheName) {
  Play(kAlpha);  // 1
  Play(kAlpha);  // 2
  Play(kBeta);   // 3
  // When an id is given, it alone picks the channel. The first copy of the same sound, id 1 on
  // channel 1, plays on.
  sm->mStopSound(kAlpha, 2);
  EXPECT_EQ(Ids(), (std::vector<int>{-1, 1, -1, 3}));
  sm->mStopSound(std::string("no such name"), 3);
  EXPECT_EQ(Ids(), (std::vector<int>{-1, 1, -1, -1}));
  // An id that matches no channel does not fall back to the index, so the remaining copy of this
  // sound survives.
  sm->mStopSound(kAlpha, 99);  // no such id
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, true, false, false}));
  // An id of -1 stands for no id, and the name decides again.
  sm->mStopSound(std::string("01_Alpha"), -1);
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(ClipName(sm, 1), "");
}

// Stopping all sounds or resetting leaves id 0 on each channel that held a clip, unlike a stop of
// a single sound, which leaves -1. Channel 3 never held one and keeps its -1 to the end.
TEST_F(SoundManagerPlay, StopAllAndResetClearEveryChannelTheyCover) {
  sm->mPlayMusic(0, true, 0);
  Play(kAlpha);
  Play(kBeta);
  sm->mStopSound();
  EXPECT_EQ(Ids(), (std::vector<int>{-1, 0, 0, -1}));  // an empty channel is left as it was
  EXPECT_TRUE(sm->mIsMusicPlaying());
  EXPECT_EQ(ClipName(sm, 1), "");

  Play(kAlpha);
  // The first flag covers the music channel and the second the sound channels. Here the music must
  // survive, and in the next reset the sound must.
  sm->mReset(false, true);
  EXPECT_TRUE(sm->mIsMusicPlaying());
  EXPECT_EQ(Ids(), (std::vector<int>{-1, 0, 0, -1}));
  Play(kGamma);
  sm->mReset(true, false);
  EXPECT_FALSE(sm->mIsMusicPlaying());
  EXPECT_EQ(ClipName(sm, 0), "");
  EXPECT_EQ(sm->pAudio[0].pID, 0);
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
  sm->mReset(true, true);
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0, -1}));
}

// ------------------------------------------------------------------ music

TEST_F(SoundManagerPlay, MusicPlaysOnChannelZeroOnly) {
  Play(kAlpha);
  // The last argument is the start position in samples. From 500, a step of 0.25 s leads to 750
  // samples, which is the 0.75 s checked below.
  sm->mPlayMusic(1, true, 500);
  EXPECT_EQ(ClipName(sm, 0), "01_Game");
  EXPECT_TRUE(sm->mIsMusicPlaying());
  EXPECT_TRUE(sm->mIsMusicPlaying("01_Game"));
  EXPECT_FALSE(sm->mIsMusicPlaying("00_Default"));
  EXPECT_TRUE(Source(sm, 0).Loop());
  EXPECT_EQ(Source(sm, 0).TimeSamples(), 500);
  EXPECT_EQ(ClipName(sm, 1), "01_Alpha");  // sounds untouched
  EXPECT_EQ(sm->pAudio[0].pID, -1);        // music gets no sound id
  Step(0.25f);
  EXPECT_NEAR(sm->mGetMusicPlayingTime(), 0.75f, 1e-4);

  // A new track replaces the old one from its start position.
  sm->mPlayMusic(std::string("00_Default"), false, 0);
  EXPECT_EQ(ClipName(sm, 0), "00_Default");
  EXPECT_FALSE(Source(sm, 0).Loop());
  EXPECT_EQ(Source(sm, 0).TimeSamples(), 0);
  EXPECT_EQ(Playing(sm), (std::vector<bool>{true, true, false, false}));

  // A stop by name acts only if that track is the one on the channel, so a late stop for an old
  // track cannot cut off its successor.
  sm->mStopMusic("01_Game");  // not the current track
  EXPECT_TRUE(sm->mIsMusicPlaying());
  sm->mStopMusic("00_Default");
  EXPECT_FALSE(sm->mIsMusicPlaying());
  EXPECT_EQ(ClipName(sm, 0), "");
  EXPECT_FLOAT_EQ(sm->mGetMusicPlayingTime(), 0.0f);
  // The volume is read from the channel, not from the stored setting, so it drops to 0 once no
  // track is held.
  EXPECT_FLOAT_EQ(sm->mGetMusicVolume(), 0.0f);
  sm->mPlayMusic(0, true, 0);
  sm->mStopMusic();
  EXPECT_EQ(ClipName(sm, 0), "");
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
}

TEST_F(SoundManagerPlay, MusicVolumePitchAndTheMusicFlag) {
  // Set before any track plays. The value is stored and the next track starts with it.
  sm->mSetMusicVolume(0.6f);
  sm->mPlayMusic(0, true, 0);
  EXPECT_FLOAT_EQ(sm->mGetMusicVolume(), 0.6f);
  sm->mSetMusicVolume(0.4f);
  EXPECT_FLOAT_EQ(sm->mGetMusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(sm->pCapabilities.pMusic.pVolume, 0.4f);
  // The overload with two arguments takes a channel number first. It changes that one source and
  // leaves the stored music volume alone.
  sm->mSetMusicVolume(2, 0.1f);  // a channel by number, not the music volume
  EXPECT_FLOAT_EQ(Source(sm, 2).Volume(), 0.1f);
  EXPECT_FLOAT_EQ(sm->pCapabilities.pMusic.pVolume, 0.4f);
  sm->mSetPitchMusic(0.9f);
  EXPECT_FLOAT_EQ(Source(sm, 0).Pitch(), 0.9f);

  sm->mSetMusicCapabilities(false, false);
  EXPECT_FALSE(sm->mIsMusicPlaying());
  sm->mSetPitchMusic(0.5f);  // nothing playing: ignored
  // Stopping the music does not reset the source's pitch, so the last accepted value is still
  // there.
  EXPECT_FLOAT_EQ(Source(sm, 0).Pitch(), 0.9f);
}

// Whichever button switches music, the track follows at once: off stops it,
// on starts again the track last asked for.
TEST_F(SoundManagerPlay, TheMusicFollowsItsFlagBothWays) {
  using Action = void (*)(clSoundManager&);
  // Called with true, this flips the music flag instead of setting it, so the same action serves
  // to switch off and on again.
  const Action musicButton = [](clSoundManager& m) { m.mSetMusicCapabilities(true); };
  const Action soundButton = [](clSoundManager& m) { m.mToggleAllAudio(); };
  // Passes the sound flag back unchanged, so only the music flag flips.
  const Action setBoth = [](clSoundManager& m) {
    m.mSetCapabilities(!m.mGetMusicCapabilities(), m.mGetSoundCapabilities(), true);
  };
  // Each row runs before, off, whileOff and on in that order. The track asked for last is
  // remembered while music is off, whether it was playing at the switch or was requested later; an
  // explicit stop forgets it, so the fifth row ends with no clip.
  const struct {
    const char* label;
    Action before;      // with music on
    Action off;
    Action whileOff;    // may be null
    Action on;
    std::string clip;  // on the music channel in the end
    bool playing;
  } cases[] = {
      {"music button", [](clSoundManager& m) { m.mPlayMusic(1, true, 0); }, musicButton, nullptr, musicButton,
       "01_Game", true},
      {"sound button", [](clSoundManager& m) { m.mPlayMusic(0, true, 0); }, soundButton, nullptr, soundButton,
       "00_Default", true},
      {"both flags set", [](clSoundManager& m) { m.mPlayMusic(1, true, 0); }, setBoth, nullptr, setBoth, "01_Game",
       true},
      {"a track asked for while off", [](clSoundManager&) {}, musicButton,
       [](clSoundManager& m) { m.mPlayMusic(1, true, 0); }, musicButton, "01_Game", true},
      {"a track stopped while off", [](clSoundManager& m) { m.mPlayMusic(0, true, 0); }, musicButton,
       [](clSoundManager& m) { m.mStopMusic(); }, musicButton, "", false},
      {"paused by the platform: back, still paused", [](clSoundManager& m) {
         m.mPlayMusic(1, true, 0);
         m.mPause(true);
       },
       musicButton, nullptr, musicButton, "01_Game", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.before(*sm);
    // Moves a playing track away from its start, so that the check of the playing time below can
    // tell a restart from a continuation.
    Step(0.5f);
    c.off(*sm);
    EXPECT_FALSE(sm->mGetMusicCapabilities());
    EXPECT_FALSE(sm->mIsMusicPlaying());
    EXPECT_EQ(ClipName(sm, 0), "");
    if (c.whileOff) c.whileOff(*sm);
    // A track requested while music is off must not reach the channel yet; it is only kept for the
    // switch back on.
    EXPECT_EQ(ClipName(sm, 0), "");
    c.on(*sm);
    EXPECT_TRUE(sm->mGetMusicCapabilities());
    EXPECT_EQ(ClipName(sm, 0), c.clip);
    // The row paused by the platform has its clip back but is silent, because the pause outlives
    // the switching off and on.
    EXPECT_EQ(sm->mIsMusicPlaying(), c.playing);
    if (!c.clip.empty()) {
      EXPECT_TRUE(Source(sm, 0).Loop());
      EXPECT_NEAR(sm->mGetMusicPlayingTime(), 0.0f, 1e-4);  // from the start
    }
    // Ends the pause for that last row and changes nothing for the others. After it, a track on
    // the channel and a playing track are the same thing.
    sm->mPause(false);
    EXPECT_EQ(sm->mIsMusicPlaying(), !c.clip.empty());
    sm->mStopMusic();
    // Leaves both flags on and no track remembered, as the rows share one manager.
    sm->mSetCapabilities(true, true, false);
  }
}

TEST_F(SoundManagerPlay, ATrackThatRanOutIsNotBroughtBack) {
  sm->mPlayMusic(0, false, 0);
  Step(3.5f);  // the 3 s track is over
  ASSERT_FALSE(sm->mIsMusicPlaying());
  // Two flips, off and on again. The track did not loop and had ended by itself before the first
  // one, so nothing is restarted.
  sm->mSetMusicCapabilities(true);
  sm->mSetMusicCapabilities(true);
  EXPECT_FALSE(sm->mIsMusicPlaying());
}

// ------------------------------------------------------------------ pausing

TEST_F(SoundManagerPlay, NativePauseAndResumeBringBackExactlyWhatWasPlaying) {
  platform::Object* object = scene->Find("SoundManager");
  ASSERT_NE(object, nullptr);
  sm->mPlayMusic(0, true, 0);
  Play(kClick);  // channel 1
  Play(kAlpha);  // channel 2
  Step(0.25f);
  // Leaves a channel that is silent when the pause comes. Only channels playing at that moment may
  // be marked as paused, or the resume would touch one that had nothing to continue.
  sm->mStopSound(kClick);  // channel 1 no longer plays when the pause comes

  EXPECT_EQ(object->SendMessage("UMSG_PAUSE_SOUND"), 1);
  EXPECT_TRUE(sm->pPaused);
  EXPECT_EQ(Playing(sm), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(sm->pAudio[0].pPaused);
  EXPECT_FALSE(sm->pAudio[1].pPaused);
  EXPECT_TRUE(sm->pAudio[2].pPaused);
  Step(0.25f);
  EXPECT_EQ(Source(sm, 2).TimeSamples(), 250);  // held

  // While paused a sound plays normally; a new track is paused at once.
  Play(kBeta);
  // The paused sound on channel 2 also counts as free, but channel 1 is found first. That is why
  // the paused sound is still there to resume.
  EXPECT_EQ(ClipName(sm, 1), "02_Beta");
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
  sm->mPlayMusic(1, true, 0);
  EXPECT_FALSE(sm->mIsMusicPlaying());
  EXPECT_TRUE(sm->pAudio[0].pPaused);

  EXPECT_EQ(object->SendMessage("UMSG_RESUME_SOUND"), 1);
  EXPECT_FALSE(sm->pPaused);
  EXPECT_TRUE(sm->mIsMusicPlaying("01_Game"));
  EXPECT_EQ(ClipName(sm, 2), "01_Alpha");
  // Channel 1 was started during the pause and never held, so the resume leaves it playing;
  // channels 0 and 2 are started again.
  EXPECT_EQ(Playing(sm), (std::vector<bool>{true, true, true, false}));
  for (const auto& ch : sm->pAudio) EXPECT_FALSE(ch.pPaused);
  Step(0.1f);
  EXPECT_EQ(Source(sm, 2).TimeSamples(), 350);  // on from where it was held
}

TEST_F(SoundManagerPlay, PauseAndResumeKeepThePosition) {
  Play(kAlpha);
  sm->mPlayMusic(0, true, 0);
  Step(0.2f);
  sm->mPause(true);
  Step(0.3f);
  sm->mPause(false);
  Step(0.1f);
  // Played for 0.2 s before and 0.1 s after the pause, which makes 300 samples. The 0.3 s spent
  // paused add nothing.
  EXPECT_EQ(Source(sm, 1).TimeSamples(), 300);
  EXPECT_EQ(Source(sm, 0).TimeSamples(), 300);
  // Resuming what was never paused changes nothing.
  sm->mPause(false);
  EXPECT_EQ(Playing(sm), (std::vector<bool>{true, true, false, false}));
}

TEST_F(SoundManagerPlay, MusicPauseByNameOnlyTouchesThatTrack) {
  sm->mPlayMusic(0, true, 0);
  sm->mPauseMusic("01_Game", true);
  EXPECT_TRUE(sm->mIsMusicPlaying());
  sm->mPauseMusic("00_Default", true);
  EXPECT_FALSE(sm->mIsMusicPlaying());
  EXPECT_TRUE(sm->pAudio[0].pPaused);
  // The name guards resuming too: asking for a track that is not on the channel leaves the paused
  // one paused.
  sm->mPauseMusic("01_Game", false);
  EXPECT_FALSE(sm->mIsMusicPlaying());
  sm->mPauseMusic(false);
  EXPECT_TRUE(sm->mIsMusicPlaying());
  EXPECT_FALSE(sm->pAudio[0].pPaused);
}

// ------------------------------------------------------------------ queries and volumes

TEST_F(SoundManagerPlay, QueriesFindTheFirstChannelHoldingTheSound) {
  // The length is taken from a channel that holds the clip, not from the list of loaded sounds, so
  // it is 0 until the sound has been played.
  EXPECT_FLOAT_EQ(sm->mGetSoundLength(kAlpha), 0.0f);  // no channel holds it yet
  EXPECT_FALSE(sm->mIsSoundPlaying(kAlpha));
  const int first = Play(kClick);
  const int second = Play(kClick, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(sm->mGetSoundLength(kClick), 1.0f);
  EXPECT_TRUE(sm->mIsSoundPlaying(kClick));
  EXPECT_TRUE(sm->mIsSoundPlaying(kClick, second));
  // The copy on channel 1 is gone, clip included. The query without an id then has to find the
  // copy on channel 2.
  sm->mStopSound(kClick, first);
  EXPECT_FALSE(sm->mIsSoundPlaying(kClick, first));
  EXPECT_TRUE(sm->mIsSoundPlaying(kClick));  // the second one still plays
  for (int i = 0; i < 4; ++i) Step(0.3f);
  EXPECT_FALSE(sm->mIsSoundPlaying(kClick));
  EXPECT_FLOAT_EQ(sm->mGetSoundLength(kClick), 1.0f);  // still held after it ended

  EXPECT_EQ(sm->mGetSoundIndexByName("02_Beta"), kBeta);
  EXPECT_EQ(sm->mGetSoundIndexByName("02_beta"), -1);  // exact match only
  EXPECT_EQ(sm->mGetMusicIndexByName("01_Game"), 1);
  EXPECT_EQ(sm->mGetMusicIndexByName(""), -1);
}

TEST_F(SoundManagerPlay, SoundVolumes) {
  Play(kAlpha);
  Play(kBeta);
  sm->mSetSoundVolume(0.5f);
  EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), 0.5f);
  EXPECT_FLOAT_EQ(Source(sm, 3).Volume(), 0.5f);  // every sound channel, even an empty one
  EXPECT_FLOAT_EQ(Source(sm, 0).Volume(), 1.0f);
  sm->mSetSoundVolume(kAlpha, 0.7f);  // above the sound volume: refused
  EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), 0.5f);
  // Below the sound volume of 0.5, so accepted, and applied only to the channel holding this
  // sound.
  sm->mSetSoundVolume(kAlpha, 0.2f);
  EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), 0.2f);
  EXPECT_FLOAT_EQ(Source(sm, 2).Volume(), 0.5f);
}

// A play is skipped when a copy of the same sound is younger than pRepeatLimit seconds and at
// least as loud. A louder request, another sound or an older copy lets it through. The lambda asks
// for looping on purpose, to show that a limited play ignores it.
TEST_F(SoundManagerPlay, RepeatLimitedPlaySkipsAFreshEquallyLoudCopy) {
  auto limited = [this](int idx, float volume) {
    sm->mPlaySound(idx, {.pLoop = true, .pVolumePercent = volume, .pRepeatLimit = 0.1f});
  };
  limited(kAlpha, 50.0f);
  EXPECT_EQ(sm->pSoundID, 1);
  EXPECT_FALSE(Source(sm, 1).Loop());  // never loops
  Step(0.05f);
  limited(kAlpha, 50.0f);  // same volume, 0.05 s in: skipped
  limited(kAlpha, 30.0f);  // quieter: skipped
  EXPECT_EQ(sm->pSoundID, 1);
  limited(kBeta, 50.0f);  // another sound is not limited
  EXPECT_EQ(sm->pSoundID, 2);
  limited(kAlpha, 80.0f);  // louder: plays on another channel
  EXPECT_EQ(sm->pSoundID, 3);
  EXPECT_EQ(ClipName(sm, 3), "01_Alpha");
  EXPECT_FLOAT_EQ(Source(sm, 3).Volume(), 0.8f);
  // All three sound channels are busy by now. Without freeing one, the last play would be dropped
  // for want of a channel and say nothing about the limit.
  sm->mStopSound(kBeta);
  Step(0.15f);
  // The copies are 0.2 s and 0.15 s old, so even a play that is no louder than they are goes
  // through.
  limited(kAlpha, 50.0f);  // both copies are older than 0.1 s now
  EXPECT_EQ(sm->pSoundID, 4);
}

// ------------------------------------------------------------------ fades

TEST_F(SoundManagerPlay, FadeOutLowersStepByStepThenStopsTheChannel) {
  Play(kAlpha);
  // The second argument is the time in seconds between two steps and the third the volume taken
  // off at each. From 1.0 the volume goes to 0.75, 0.5 and 0.25; the fourth step reaches 0, which
  // stops the channel and clears its clip.
  sm->mSetFadeOut(kAlpha, 0.1f, 0.25f);
  const float expected[] = {0.75f, 0.5f, 0.25f};
  for (float v : expected) {
    Step(0.1f);
    EXPECT_NEAR(Source(sm, 1).Volume(), v, 1e-5);
    EXPECT_TRUE(Source(sm, 1).IsPlaying());
  }
  Step(0.1f);
  EXPECT_FALSE(Source(sm, 1).IsPlaying());
  EXPECT_EQ(ClipName(sm, 1), "");
  EXPECT_EQ(sm->mGetFadeCount(), 0u);
}

TEST_F(SoundManagerPlay, FadeInRaisesFromTheCurrentVolumeToFull) {
  sm->mPlayMusic(0, true, 0);
  sm->mSetMusicVolume(0, 0.2f);
  sm->mSetFadeIn(0, 0.1f, 0.3f);  // index 0 is the music channel
  Step(0.05f);
  EXPECT_FLOAT_EQ(sm->mGetMusicVolume(), 0.2f);  // waits one period first
  Step(0.05f);
  EXPECT_NEAR(sm->mGetMusicVolume(), 0.5f, 1e-5);
  Step(0.1f);
  Step(0.1f);
  // The steps give 0.5, then 0.8, then 1.1, which is held at 1.0. Reaching full volume also ends
  // the fade.
  EXPECT_FLOAT_EQ(sm->mGetMusicVolume(), 1.0f);
  EXPECT_EQ(sm->mGetFadeCount(), 0u);

  // Through the play itself, on a sound channel.
  sm->mPlaySound(kBeta, {.pVolume = 0.1f, .pFade = Fade::In, .pFadeFrequency = 0.1f, .pFadeAmount = 0.5f});
  EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), 0.1f);
  Step(0.1f);
  EXPECT_NEAR(Source(sm, 1).Volume(), 0.6f, 1e-5);
  Step(0.1f);
  EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), 1.0f);
  EXPECT_EQ(sm->mGetFadeCount(), 0u);
}

// A fade by index starts one fade for each channel playing the sound, here channels 1 and 2, and
// leaves other sounds alone.
TEST_F(SoundManagerPlay, FadesByIndexTouchEveryChannelPlayingThatSoundAndNoDelayedOne) {
  Play(kBeta);
  Play(kBeta);
  Play(kGamma);
  sm->mSetFadeOut(kBeta, 0.1f, 0.5f);
  Step(0.1f);
  EXPECT_NEAR(Source(sm, 1).Volume(), 0.5f, 1e-5);
  EXPECT_NEAR(Source(sm, 2).Volume(), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(Source(sm, 3).Volume(), 1.0f);
  // Two fades on one channel both act on it.
  sm->mSetFadeOut(kGamma, 0.1f, 0.1f);
  sm->mSetFadeOut(kGamma, 0.1f, 0.2f);
  Step(0.1f);
  // In one step the two fades take off 0.1 and 0.2, so 1.0 becomes 0.7.
  EXPECT_NEAR(Source(sm, 3).Volume(), 0.7f, 1e-5);
  // The two fades on channel 3 are still running here, while those on channels 1 and 2 reached 0
  // in the step before. The reset has to end them at once, as the count of 0 below is checked
  // without another step.
  sm->mReset(true, true);

  // A delayed play starts no fade.
  sm->mPlaySound(kAlpha, {.pDelay = 0.2f, .pVolume = 1.0f, .pFade = Fade::Out, .pFadeFrequency = 0.1f, .pFadeAmount = 0.5f});
  EXPECT_EQ(sm->mGetFadeCount(), 0u);
}

// A fade with no time between steps is done at once; one that cannot move
// the volume is not started. Neither divides by its period or ticks for ever.
struct InstantFade {
  const char* label;
  bool fadeOut;
  // Despite its name, frequency is the period between steps in seconds. A period that is zero,
  // negative or NaN finishes the fade at once, and an amount that is zero, negative or NaN refuses
  // it.
  float frequency, amount;
  bool stopped;
  float volume;  // when not stopped
};
// GoogleTest finds this by its name and uses it to print the parameter; without it, the struct
// would be shown as raw bytes.
void PrintTo(const InstantFade& c, std::ostream* os) { *os << c.label; }

class SoundManagerInstantFade : public SoundManagerPlay, public ::testing::WithParamInterface<InstantFade> {};

TEST_P(SoundManagerInstantFade, FinishesOrIsRefusedAtOnce) {
  const InstantFade& c = GetParam();
  // Starting at 0.4 keeps the outcomes apart: a finished fade in shows 1.0, a refused fade still
  // shows 0.4, and a finished fade out has stopped the channel.
  sm->mPlaySound(kAlpha, {.pVolume = 0.4f});
  if (c.fadeOut) {
    sm->mSetFadeOut(kAlpha, c.frequency, c.amount);
  } else {
    sm->mSetFadeIn(kAlpha, c.frequency, c.amount);
  }
  EXPECT_EQ(sm->mGetFadeCount(), 0u);
  EXPECT_EQ(!Source(sm, 1).IsPlaying(), c.stopped);
  EXPECT_EQ(ClipName(sm, 1).empty(), c.stopped);
  if (!c.stopped) {
    EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), c.volume);
  }
  // One more step shows that nothing was left behind to act later.
  Step(0.1f);
  EXPECT_EQ(!Source(sm, 1).IsPlaying(), c.stopped);
}

// The NaN rows matter because every ordered comparison with NaN is false, so a plain test for zero
// or less would let it pass. The labels become part of the test names and must be unique, made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundManagerInstantFade,
    ::testing::Values(InstantFade{"out_zero_period", true, 0.0f, 0.1f, true, 0},
                      InstantFade{"out_negative_period", true, -1.0f, 0.1f, true, 0},
                      InstantFade{"out_nan_period", true, NAN, 0.1f, true, 0},
                      InstantFade{"in_zero_period", false, 0.0f, 0.1f, false, 1.0f},
                      InstantFade{"out_zero_amount", true, 0.1f, 0.0f, false, 0.4f},
                      InstantFade{"in_negative_amount", false, 0.1f, -0.2f, false, 0.4f},
                      InstantFade{"in_nan_amount", false, 0.1f, NAN, false, 0.4f}),
    [](const ::testing::TestParamInfo<InstantFade>& info) { return std::string(info.param.label); });

// However a channel's sound ends, a fade left on it stops with it and never
// touches the sound that takes the channel next.
struct StoppedFade {
  const char* label;
  // Receives the id of the fading sound; only the stop by id makes use of it.
  void (*stop)(clSoundManager&, int id);
};
void PrintTo(const StoppedFade& c, std::ostream* os) { *os << c.label; }

class SoundManagerStoppedFade : public SoundManagerPlay, public ::testing::WithParamInterface<StoppedFade> {};

TEST_P(SoundManagerStoppedFade, EndsCleanlyAndSparesTheNextSound) {
  const int id = Play(kAlpha);
  sm->mSetFadeOut(kAlpha, 0.1f, 0.3f);
  Step(0.1f);
  ASSERT_NEAR(Source(sm, 1).Volume(), 0.7f, 1e-5);
  GetParam().stop(*sm, id);
  EXPECT_EQ(ClipName(sm, 1), "");
  // Gives a fade that was left behind the chance to run once more on the emptied channel before
  // the count is checked.
  Step(0.1f);
  EXPECT_EQ(sm->mGetFadeCount(), 0u);

  // The next sound on that channel keeps its volume and plays on.
  EXPECT_EQ(Play(kBeta, 0.0f, 0.9f), id + 1);
  EXPECT_EQ(ClipName(sm, 1), "02_Beta");
  // A leftover fade taking 0.3 per step would bring 0.9 down to 0 within three steps and stop the
  // sound, so five are enough to expose one.
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), 0.9f);
  EXPECT_TRUE(Source(sm, 1).IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundManagerStoppedFade,
    ::testing::Values(StoppedFade{"by_index", [](clSoundManager& m, int) { m.mStopSound(kAlpha); }},
                      StoppedFade{"by_id", [](clSoundManager& m, int id) { m.mStopSound(kAlpha, id); }},
                      StoppedFade{"by_name", [](clSoundManager& m, int) { m.mStopSound("01_Alpha", -1); }},
                      StoppedFade{"stop_all", [](clSoundManager& m, int) { m.mStopSound(); }},
                      StoppedFade{"reset", [](clSoundManager& m, int) { m.mReset(true, true); }}),
    [](const ::testing::TestParamInfo<StoppedFade>& info) { return std::string(info.param.label); });

TEST_F(SoundManagerPlay, AMusicFadeEndsWithItsTrack) {
  sm->mPlayMusic(0, true, 0);
  sm->mSetFadeOut(0, 0.1f, 0.2f);
  Step(0.1f);
  sm->mPlayMusic(1, true, 0);  // a new track: the old fade is over
  // Had the old fade carried on at 0.2 per step, the new track would be silent after five steps.
  // It also starts at full volume, not at the 0.8 the fade had reached.
  for (int i = 0; i < 6; ++i) Step(0.1f);
  EXPECT_TRUE(sm->mIsMusicPlaying("01_Game"));
  EXPECT_FLOAT_EQ(sm->mGetMusicVolume(), 1.0f);
  sm->mSetFadeIn(0, 0.1f, 0.2f);
  sm->mStopMusic();
  Step(0.1f);
  EXPECT_EQ(sm->mGetFadeCount(), 0u);
}

// ------------------------------------------------------------------ bad indices

TEST_F(SoundManagerPlay, OutOfRangeIndicesDoNothing) {
  sm->mPlayMusic(0, true, 0);
  // Leaves two sound channels free, so each -1 below is due to the index and not to a lack of
  // channels. The log check at the end confirms this.
  Play(kAlpha);
  const std::vector<int> ids = Ids();
  const std::vector<bool> playing = Playing(sm);
  platform::log::Capture log;
  // The values cover the first index past the end and both ends of int, where arithmetic on the
  // index could overflow.
  for (int idx : {-1, kSoundCount, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(idx);
    EXPECT_EQ(sm->mPlaySound(idx, {.pVolume = 1.0f}), -1);
    EXPECT_EQ(sm->mPlaySound(idx), -1);
    EXPECT_EQ(sm->mPlaySound(idx, {.pLoop = true}), -1);
    EXPECT_EQ(sm->mPlaySound(idx, {.pLoop = true, .pPitch = 1.0f}), -1);
    EXPECT_EQ(sm->mPlaySound(idx, {.pDelay = 0.5f}), -1);
    EXPECT_EQ(sm->mPlaySound(idx, {.pDelay = 0.5f, .pVolumePercent = 100.0f}), -1);
    EXPECT_EQ(sm->mPlaySound(idx, {.pVolume = 1.0f, .pFade = Fade::In, .pFadeFrequency = 0.1f, .pFadeAmount = 0.1f}), -1);
    EXPECT_EQ(sm->mPlaySound(idx, {.pVolumePercent = 100.0f, .pRepeatLimit = 0.1f}), -1);
    sm->mStopSound(idx);
    sm->mStopSound(idx, 1);
    sm->mSetFadeIn(idx, 0.1f, 0.1f);
    sm->mSetFadeOut(idx, 0.1f, 0.1f);
    sm->mSetSoundVolume(idx, 0.1f);
    EXPECT_FLOAT_EQ(sm->mGetSoundLength(idx), 0.0f);
    EXPECT_FALSE(sm->mIsSoundPlaying(idx));
    EXPECT_FALSE(sm->mIsSoundPlaying(idx, 1));
    sm->mSetMusicVolume(idx, 0.1f);
  }
  for (int idx : {-1, kMusicCount, INT_MIN, INT_MAX}) sm->mPlayMusic(idx, true, 0);
  // The lookup of an unknown name gives -1, which the play must refuse like any other bad index.
  sm->mPlaySound(sm->mGetSoundIndexByName("no such sound"));
  sm->mPlayMusic(std::string("no such track"), true, 0);
  EXPECT_EQ(Ids(), ids);
  EXPECT_EQ(Playing(sm), playing);
  EXPECT_EQ(ClipName(sm, 0), "00_Default");
  EXPECT_FLOAT_EQ(Source(sm, 0).Volume(), 1.0f);
  EXPECT_FLOAT_EQ(Source(sm, 1).Volume(), 1.0f);
  EXPECT_EQ(sm->mGetFadeCount(), 0u);
  EXPECT_EQ(sm->pSoundID, 1);
  EXPECT_FALSE(log.Contains(kNeedMore));
}

TEST_F(SoundManagerPlay, AnyHugeStartPositionIsKeptInsideTheTrack) {
  sm->mPlayMusic(0, false, INT_MAX);
  // The 3 s track has 3000 samples, so 2999 is the last valid position. A negative start is raised
  // to 0.
  EXPECT_EQ(Source(sm, 0).TimeSamples(), 2999);
  sm->mPlayMusic(0, false, -50);
  EXPECT_EQ(Source(sm, 0).TimeSamples(), 0);
}

// A template without channels: every call is safe and plays nothing.
TEST_F(SoundManagerFixture, AManagerWithoutChannelsPlaysNothing) {
  // Built on the base fixture, because the derived one would already have created its own fully
  // loaded manager in SetUp.
  clSoundManager* sm = Create(R"({ "name": "SoundManager", "components": [ { "type": "clSoundManager" } ] })");
  ASSERT_NE(sm, nullptr);
  for (int i = 0; i < 3; ++i) sm->mLoadAudio();
  EXPECT_TRUE(sm->pAudio.empty());
  platform::log::Capture log;
  EXPECT_EQ(sm->mPlaySound(0, {.pVolume = 1.0f}), -1);
  EXPECT_TRUE(log.Contains(kNeedMore));
  sm->mPlayMusic(0, true, 0);
  sm->mSetMusicVolume(0.5f);
  sm->mSetFadeIn(0, 0.1f, 0.1f);
  sm->mPause(true);
  sm->mPause(false);
  sm->mStopSound();
  sm->mStopMusic();
  sm->mReset(true, true);
  EXPECT_FALSE(sm->mIsMusicPlaying());
  // With no channel to read from, the getter gives 0, while the setting itself was still stored,
  // as the next check shows.
  EXPECT_FLOAT_EQ(sm->mGetMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sm->pCapabilities.pMusic.pVolume, 0.5f);
}

}  // namespace

#pragma once
// Music and sound effects through a fixed pool of channels: channel 0 plays
// music, channels 1 … N-1 play sounds. The channels are the AudioSource
// components of the manager's own object, in the order they are found.
// Clips are addressed by index into the lists loaded from "Musics" and
// "Sounds" (name order, so the game's constants fix the indices). Whether
// music and sounds are on is kept in "sound.dat" in the data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/audio/clSoundManagerDefs.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clSoundManager : public platform::Component {
 public:
  using enFade = clSoundManagerDefs::enFade;

  struct stAudioSource {
    int pID = -1;          // id of the sound on the channel
    bool pPaused = false;  // paused by the manager, to be resumed by it
    platform::Handle<platform::AudioSource> pSource;
    enFade pFade = enFade::Null;  // not used
  };

  static constexpr int cLOAD_AUDIO_STEP_COUNT = 3;

  int pSoundID = 0;  // last id issued
  std::filesystem::path pFilePath;
  clSoundManagerDefs::stCapabilities pCapabilities{true, 1.0f};
  std::vector<stAudioSource> pAudio;
  std::vector<platform::audio::ClipPtr> pMusicList;
  std::vector<platform::audio::ClipPtr> pSoundList;
  int pLoadStep = 0;
  bool pPaused = false;

  void Awake() override;
  void Update() override;

  // Set-up and persistence.
  // One loading step per call; true once everything is loaded.
  bool mLoadAudio();
  void mInitiate();
  bool mLoadData();
  bool mSaveData();
  // Switching music off stops the track; switching it on starts again the
  // track last asked for, even one asked for while music was off.
  void mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData);
  void mSetMusicCapabilities(bool aSaveData);  // toggles
  // The screens' one sound button: music and sounds flip together (the
  // second write saves both), with a click when sounds are now on.
  void mToggleAllAudio();
  void mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData);
  bool mGetMusicCapabilities() const { return pCapabilities.pMusic.pCanPlay; }
  void mSetSoundCapabilities(bool aSaveData);  // toggles
  void mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData);
  bool mGetSoundCapabilities() const { return pCapabilities.pSound.pCanPlay; }

  // Music (channel 0).
  void mPlayMusic(int aIdx, bool aLoop, int aTimeSamples);
  void mPlayMusic(const std::string& aName, bool aLoop, int aTimeSamples);
  void mStopMusic();
  void mStopMusic(const std::string& aName);
  void mPauseMusic(bool aPause);
  void mPauseMusic(const std::string& aName, bool aPause);
  void mSetMusicVolume(float aVolume);
  void mSetMusicVolume(int aIdx, float aVolume);  // any channel, directly
  float mGetMusicVolume() const;
  void mSetPitchMusic(float aValue);
  float mGetMusicPlayingTime() const;
  bool mIsMusicPlaying() const;
  bool mIsMusicPlaying(const std::string& aName) const;

  using stPlayOptions = clSoundManagerDefs::stPlayOptions;

  // Sounds (channels 1 … N-1). Returns the new sound id, or -1 when nothing
  // was played.
  int mPlaySound(int aIdx, const stPlayOptions& aOptions = {});

  void mStopSound(const std::string& aName, int aSoundID);
  void mStopSound(int aIdx);
  void mStopSound(int aIdx, int aSoundID);
  void mStopSound();
  void mPauseSound(bool aPause);
  void mPause(bool aPause);
  void mReset(bool aMusic, bool aSound);

  // Called by the platform's native code by name on "SoundManager".
  void UMSG_PAUSE_SOUND() { mPause(true); }
  void UMSG_RESUME_SOUND() { mPause(false); }

  // Fades: aIdx 0 is the music channel, otherwise every sound channel
  // playing that sound.
  void mSetFadeIn(int aIdx, float aFrequency, float aAmount);
  void mSetFadeOut(int aIdx, float aFrequency, float aAmount);
  void mSetSoundVolume(float aVolume);
  void mSetSoundVolume(int aIdx, float aVolume);
  float mGetSoundLength(int aIdx) const;
  bool mIsSoundPlaying(int aIdx) const;
  bool mIsSoundPlaying(int aIdx, int aSoundID) const;
  int mGetMusicIndexByName(const std::string& aName) const;
  int mGetSoundIndexByName(const std::string& aName) const;

  // Fades still running on the sound they were started for.
  size_t mGetFadeCount() const;

 private:
  struct stFadeTask {
    size_t channel = 0;
    uint64_t play = 0;  // the channel's play the fade belongs to
    enFade kind = enFade::Null;
    float frequency = 0;
    float amount = 0;
    float wait = 0;  // seconds left before the next step
  };

  platform::AudioSource* mSource(size_t aChannel) const;
  void mPauseChannel(size_t ch, bool aPause);
  bool mHoldsClip(size_t aChannel) const;
  bool mHasClip(size_t aChannel, const platform::audio::ClipPtr& aClip) const;
  bool mHasClipNamed(size_t aChannel, const std::string& aName) const;
  const platform::audio::ClipPtr* mSoundClip(int aIdx) const;
  // Stops the channel and empties it; fades on it end.
  void mClearChannel(size_t aChannel);
  void mStartFade(size_t aChannel, enFade aKind, float aFrequency, float aAmount);
  // One step of a fade; false when the fade is over.
  bool mFadeStep(stFadeTask& aTask);
  void mFinishFade(const stFadeTask& aTask);
  float mScaledVolume(float aPercent) const;
  void mSetMusicFlag(bool aCanPlayMusic);

  std::vector<stFadeTask> pFades;
  // The track asked for last, kept while music is off; -1 when none.
  int pMusicTrack = -1;
  bool pMusicLoop = false;
  std::vector<uint64_t> pPlays;  // per channel, changes whenever its play ends or changes
};

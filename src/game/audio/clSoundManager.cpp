/*
 * Plays clips on a fixed set of audio sources and keeps the on/off flags in a two-byte file. Awake
 * must come first, since it collects the channels and sets the file path; repeated mLoadAudio
 * calls then fill the clip lists and apply the saved flags. Play calls look up a clip by index,
 * check the flag and load it into a channel. Each channel has a play counter in pPlays that moves
 * whenever its play is replaced or cleared, and fades carry a copy of it, so Update can drop a
 * fade whose sound is gone.
 */
#include "game/audio/clSoundManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <system_error>

#include "game/core/clGameDefs.h"
#include "platform/files/data_dir.h"
#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace fs = std::filesystem;
using platform::AudioSource;
using platform::audio::ClipPtr;

// Messages arrive by these strings, so they must stay as the native side spells them even if the
// methods are renamed.
PLATFORM_COMPONENT(clSoundManager) {
  b.Handler("UMSG_PAUSE_SOUND", &clSoundManager::UMSG_PAUSE_SOUND);
  b.Handler("UMSG_RESUME_SOUND", &clSoundManager::UMSG_RESUME_SOUND);
}

namespace {

constexpr size_t cMUSIC_CHANNEL = 0;
constexpr size_t cFIRST_SOUND_CHANNEL = 1;
// One byte for the music flag, then one for the sound flag.
constexpr size_t cDATA_SIZE = 2;

// Holds on to the first error line the file layer writes while it lives, so
// a failed save can say why.
using platform::log::FirstError;

void LoadWarning(const std::string& aText) {
  platform::log::Warning("clSoundManager::mLoadData -> Exception: " + aText);
}

// The first match wins where names repeat, and empty list entries are skipped. The -1 for an
// unknown name can go straight to the play calls, which ignore it.
int IndexByName(const std::vector<ClipPtr>& aList, const std::string& aName) {
  for (size_t i = 0; i < aList.size(); ++i)
    if (aList[i] && aList[i]->name == aName) return static_cast<int>(i);
  return -1;
}

}  // namespace

void clSoundManager::Awake() {
  pAudio.clear();
  for (AudioSource* source : GetObject().GetComponents<AudioSource>()) {
    stAudioSource channel;
    channel.pSource = platform::Handle<AudioSource>(source);
    pAudio.push_back(channel);
  }
  // Kept the same length as pAudio, so one channel number indexes both.
  pPlays.assign(pAudio.size(), 0);
  pFilePath = platform::DataDir() / clSoundManagerDefs::cSOUND_DATA_FILENAME;
  pCapabilities = clSoundManagerDefs::stCapabilities(true, 1.0f);
}

// ---------------------------------------------------------------------------
// Loading and the settings file

bool clSoundManager::mLoadAudio() {
  // Steps 0 and 1 load the music and sound lists and step 2 reads the settings; the third call
  // therefore returns true, and later calls do nothing. Settings come last because switching music
  // on may start a track, which needs the list.
  if (pLoadStep >= cLOAD_AUDIO_STEP_COUNT) return true;
  platform::audio::AudioDevice* device = GetScene().GetServices().audio;
  auto load = [device](std::string_view aFolder) -> std::vector<ClipPtr> {
    // Without an audio device the lists stay empty but the steps still run to the end, so the
    // caller's loading loop finishes.
    if (!device) return {};
    return device->LoadFolder(platform::ResourceFile(aFolder));
  };
  switch (pLoadStep) {
    case 0: pMusicList = load("Musics"); break;
    case 1: pSoundList = load("Sounds"); break;
    default: mInitiate(); break;
  }
  ++pLoadStep;
  return pLoadStep > 2;
}

// On a first run there is no file, so the current flags are written out as the starting settings.
void clSoundManager::mInitiate() {
  platform::EnsureDataDir();
  std::error_code ec;
  if (fs::exists(pFilePath, ec)) {
    mLoadData();
  } else {
    mSaveData();
  }
}

bool clSoundManager::mLoadData() {
  // One line for a file that cannot be read, with the reason in it.
  const platform::FileContents read = platform::TryReadFile(pFilePath, cDATA_SIZE);
  const std::optional<std::vector<uint8_t>>& bytes = read.bytes;
  if (!bytes) {
    LoadWarning(pFilePath.string() + (read.missing ? " is missing" : " cannot be read: " + read.reason));
    return false;
  }
  // The flags are read in file order: a cut-off file gives what it holds
  // (the music flag of a 1-byte file) and leaves the rest as it was.
  if (!bytes->empty()) mSetMusicFlag((*bytes)[0] != 0);
  if (bytes->size() < cDATA_SIZE) {
    LoadWarning(pFilePath.string() + " has " + std::to_string(bytes->size()) + " bytes, fewer than " +
                std::to_string(cDATA_SIZE));
    return false;
  }
  pCapabilities.pSound.pCanPlay = (*bytes)[1] != 0;
  return true;
}

bool clSoundManager::mSaveData() {
  // Same byte order as mLoadData reads: music on with sounds off is stored as 1, 0.
  const std::array<uint8_t, cDATA_SIZE> bytes = {
      static_cast<uint8_t>(pCapabilities.pMusic.pCanPlay ? 1 : 0),
      static_cast<uint8_t>(pCapabilities.pSound.pCanPlay ? 1 : 0)};
  // Has to exist before the write, or the file layer's error line would be missed.
  FirstError error;
  if (platform::WriteFileAtomic(pFilePath, bytes)) return true;
  platform::log::Error("clSoundManager::mSaveData -> Exception: " + error.Reason());
  return false;
}

void clSoundManager::mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData) {
  mSetMusicFlag(aCanPlayMusic);
  pCapabilities.pSound.pCanPlay = aCanPlaySound;
  if (aSaveData) mSaveData();
}

// The music follows its flag at once: off stops the track, on starts again
// the one the game asked for last (also when it was asked for while off).
void clSoundManager::mSetMusicFlag(bool aCanPlayMusic) {
  const bool wasOn = pCapabilities.pMusic.pCanPlay;
  pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
  // An unchanged flag must not restart or stop the track, for instance when only the sound setting
  // is being changed.
  if (aCanPlayMusic == wasOn) return;
  if (!aCanPlayMusic) {
    // Nothing is loaded, so there is nothing to stop; pMusicTrack stays as it is for the next time
    // music is switched on.
    if (!mHoldsClip(cMUSIC_CHANNEL)) return;
    // A track that had already run out is not one to bring back.
    if (!mSource(cMUSIC_CHANNEL)->IsPlaying() && !pAudio[cMUSIC_CHANNEL].pPaused) pMusicTrack = -1;
    // Without this, a later resume would try to unpause a channel that has been emptied.
    pAudio[cMUSIC_CHANNEL].pPaused = false;
    mClearChannel(cMUSIC_CHANNEL);
  } else if (pMusicTrack >= 0) {
    // Starts from the beginning, not from where it was stopped. The flag was set above because
    // mPlayMusic only plays while it is on.
    mPlayMusic(pMusicTrack, pMusicLoop, 0);
  }
}

void clSoundManager::mToggleAllAudio() {
  mSetMusicCapabilities(false);
  mSetSoundCapabilities(true);
  if (mGetSoundCapabilities())
    mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
  else
    mStopSound();
}

// The single argument says whether to save, not whether music is on: passing false flips the flag
// without writing the file.
void clSoundManager::mSetMusicCapabilities(bool aSaveData) {
  mSetMusicCapabilities(!pCapabilities.pMusic.pCanPlay, aSaveData);
}

void clSoundManager::mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData) {
  mSetMusicFlag(aCanPlayMusic);
  if (aSaveData) mSaveData();
}

void clSoundManager::mSetSoundCapabilities(bool aSaveData) {
  mSetSoundCapabilities(!pCapabilities.pSound.pCanPlay, aSaveData);
}

void clSoundManager::mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData) {
  pCapabilities.pSound.pCanPlay = aCanPlaySound;
  if (aSaveData) mSaveData();
}

// ---------------------------------------------------------------------------
// Channel helpers

AudioSource* clSoundManager::mSource(size_t aChannel) const {
  // Null for a channel out of range or a source that no longer exists. A true result from
  // mHoldsClip or the mHasClip checks rules both out, which is why code behind them uses the
  // source directly.
  return aChannel < pAudio.size() ? pAudio[aChannel].pSource.Get() : nullptr;
}

bool clSoundManager::mHoldsClip(size_t aChannel) const {
  const AudioSource* source = mSource(aChannel);
  return source && source->Clip();
}

// Compares the clip object itself, whereas mHasClipNamed accepts any clip of the same name.
bool clSoundManager::mHasClip(size_t aChannel, const ClipPtr& aClip) const {
  const AudioSource* source = mSource(aChannel);
  return source && aClip && source->Clip() == aClip;
}

bool clSoundManager::mHasClipNamed(size_t aChannel, const std::string& aName) const {
  const AudioSource* source = mSource(aChannel);
  return source && source->Clip() && source->Clip()->name == aName;
}

// Null for a bad index or an empty entry. The result points into pSoundList, so it must not be
// kept across a reload of that list.
const ClipPtr* clSoundManager::mSoundClip(int aIdx) const {
  if (aIdx < 0 || static_cast<size_t>(aIdx) >= pSoundList.size() || !pSoundList[static_cast<size_t>(aIdx)])
    return nullptr;
  return &pSoundList[static_cast<size_t>(aIdx)];
}

void clSoundManager::mClearChannel(size_t aChannel) {
  // Moving the counter is what ends the fades on this channel: their stored number no longer
  // matches, so Update drops them.
  if (aChannel < pPlays.size()) ++pPlays[aChannel];
  if (AudioSource* source = mSource(aChannel)) {
    source->Stop();
    source->SetClip(nullptr);
  }
}

// The percentage is taken of the general sound volume: 50 with a volume of 0.8 gives 0.4. Values
// outside 0 to 100 are clamped first.
float clSoundManager::mScaledVolume(float aPercent) const {
  const float clamped = std::clamp(aPercent, 0.0f, 100.0f);
  if (clamped == 0) return 0;
  return clamped * pCapabilities.pSound.pVolume / 100.0f;
}

// ---------------------------------------------------------------------------
// Music

void clSoundManager::mPlayMusic(int aIdx, bool aLoop, int aTimeSamples) {
  // A bad index leaves the current track playing and remembered.
  if (aIdx < 0 || static_cast<size_t>(aIdx) >= pMusicList.size()) return;
  // Recorded before the flag is checked, so a track asked for while music is off can start when it
  // is switched on.
  pMusicTrack = aIdx;
  pMusicLoop = aLoop;
  if (!pCapabilities.pMusic.pCanPlay) return;
  AudioSource* source = mSource(cMUSIC_CHANNEL);
  if (!source) return;
  if (source->Clip() && source->IsPlaying()) {
    source->Stop();
    source->SetClip(nullptr);
  }
  pAudio[cMUSIC_CHANNEL].pPaused = false;
  // Ends any fade still running on the previous track, which would otherwise go on changing the
  // volume of the new one.
  ++pPlays[cMUSIC_CHANNEL];
  source->SetClip(pMusicList[static_cast<size_t>(aIdx)]);
  source->SetLoop(aLoop);
  source->SetVolume(pCapabilities.pMusic.pVolume);
  source->SetTimeSamples(aTimeSamples);
  source->Play();
  // A track started while the manager is paused is held at once. It has to be playing first, since
  // mPauseChannel marks only playing channels for resuming.
  if (pPaused) mPauseMusic(true);
}

void clSoundManager::mPlayMusic(const std::string& aName, bool aLoop, int aTimeSamples) {
  mPlayMusic(mGetMusicIndexByName(aName), aLoop, aTimeSamples);
}

void clSoundManager::mStopMusic() {
  // Forgotten even when the channel is empty, so switching music on later does not bring the track
  // back.
  pMusicTrack = -1;
  if (mHoldsClip(cMUSIC_CHANNEL)) mClearChannel(cMUSIC_CHANNEL);
}

void clSoundManager::mStopMusic(const std::string& aName) {
  // The remembered track and the clip on the channel are checked separately, because with music
  // off only the first exists.
  if (pMusicTrack >= 0 && pMusicList[static_cast<size_t>(pMusicTrack)] &&
      pMusicList[static_cast<size_t>(pMusicTrack)]->name == aName)
    pMusicTrack = -1;
  if (mHasClipNamed(cMUSIC_CHANNEL, aName)) mClearChannel(cMUSIC_CHANNEL);
}

void clSoundManager::mPauseMusic(bool aPause) {
  if (mHoldsClip(cMUSIC_CHANNEL)) mPauseMusic(mSource(cMUSIC_CHANNEL)->Clip()->name, aPause);
}

void clSoundManager::mPauseMusic(const std::string& aName, bool aPause) {
  if (!mHasClipNamed(cMUSIC_CHANNEL, aName)) return;
  mPauseChannel(cMUSIC_CHANNEL, aPause);
}

// Pausing marks a playing channel so that resuming brings back only what
// the manager itself paused.
void clSoundManager::mPauseChannel(size_t ch, bool aPause) {
  AudioSource* source = mSource(ch);
  stAudioSource& channel = pAudio[ch];
  if (aPause) {
    // A second pause in a row finds the source not playing and leaves the mark from the first one
    // alone.
    if (source->IsPlaying()) {
      channel.pPaused = true;
      source->Pause();
    }
  } else if (channel.pPaused) {
    channel.pPaused = false;
    // Back where it was: playing, or still waiting for a delayed start.
    source->UnPause();
  }
}

void clSoundManager::mSetMusicVolume(float aVolume) {
  pCapabilities.pMusic.pVolume = aVolume;
  if (AudioSource* source = mSource(cMUSIC_CHANNEL)) source->SetVolume(aVolume);
}

void clSoundManager::mSetMusicVolume(int aIdx, float aVolume) {
  if (aIdx < 0) return;
  // Not stored in pCapabilities, so the next play on the channel sets its own volume again.
  if (AudioSource* source = mSource(static_cast<size_t>(aIdx))) source->SetVolume(aVolume);
}

float clSoundManager::mGetMusicVolume() const {
  return mHoldsClip(cMUSIC_CHANNEL) ? mSource(cMUSIC_CHANNEL)->Volume() : 0.0f;
}

void clSoundManager::mSetPitchMusic(float aValue) {
  // Acts only on a track that is playing now; mPlayMusic itself sets no pitch.
  if (mIsMusicPlaying()) mSource(cMUSIC_CHANNEL)->SetPitch(aValue);
}

float clSoundManager::mGetMusicPlayingTime() const {
  return mIsMusicPlaying() ? mSource(cMUSIC_CHANNEL)->Time() : 0.0f;
}

bool clSoundManager::mIsMusicPlaying() const {
  return mHoldsClip(cMUSIC_CHANNEL) && mSource(cMUSIC_CHANNEL)->IsPlaying();
}

bool clSoundManager::mIsMusicPlaying(const std::string& aName) const {
  return mHasClipNamed(cMUSIC_CHANNEL, aName) && mSource(cMUSIC_CHANNEL)->IsPlaying();
}

// ---------------------------------------------------------------------------
// Sounds

int clSoundManager::mPlaySound(int aIdx, const stPlayOptions& aOptions) {
  // A percentage takes precedence over a plain volume, and the general sound volume applies when
  // neither is given.
  const float volume = aOptions.pVolumePercent ? mScaledVolume(*aOptions.pVolumePercent)
                       : aOptions.pVolume      ? *aOptions.pVolume
                                               : pCapabilities.pSound.pVolume;
  const ClipPtr* clip = mSoundClip(aIdx);
  if (!clip || !pCapabilities.pSound.pCanPlay) return -1;
  if (aOptions.pRepeatLimit)
    for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch) {
      const AudioSource* source = mSource(ch);
      if (!mHasClipNamed(ch, (*clip)->name) || !source->IsPlaying()) continue;
      // Refuses a repeat that comes too soon unless it is louder. With a limit of 0.1 s and a copy
      // 0.05 s in at volume 0.8, a new one at 0.8 is refused but one at 1.0 plays.
      if (source->Time() < *aOptions.pRepeatLimit && source->Volume() >= volume) return -1;
    }
  // A channel waiting for a delayed start reports playing, so it is never
  // handed out twice; a paused one is free.
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch) {
    AudioSource* source = mSource(ch);
    if (!source || source->IsPlaying()) continue;
    stAudioSource& channel = pAudio[ch];
    // Ids start at 1 and count up, so -1 is free to mean that nothing was played.
    channel.pID = ++pSoundID;
    channel.pPaused = false;
    // Must come before mStartFade, which copies this number into the fade.
    ++pPlays[ch];
    source->SetClip(*clip);
    // A sound with a repeat limit never loops, whatever pLoop says.
    source->SetLoop(aOptions.pLoop && !aOptions.pRepeatLimit);
    source->SetVolume(volume);
    source->SetPitch(aOptions.pPitch);
    if (aOptions.pDelay > 0) {
      source->PlayDelayed(aOptions.pDelay);
    } else {
      source->Play();
      // Only an immediate start gets its fade; a delayed sound plays without one. A fade in climbs
      // from the volume set above, not from silence.
      if (aOptions.pFade == enFade::Out || aOptions.pFade == enFade::In)
        mStartFade(ch, aOptions.pFade, aOptions.pFadeFrequency, aOptions.pFadeAmount);
    }
    return channel.pID;
  }
  platform::log::Warning("SoundManager: Need More AudioSource!!!");
  return -1;
}

void clSoundManager::mStopSound(const std::string& aName, int aSoundID) {
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch) {
    // With an id of 0 or more the id alone decides and the name is ignored; a negative id means go
    // by name. Only the first match stops, so other copies of the sound play on.
    const bool match = aSoundID < 0 ? mHasClipNamed(ch, aName) : mHoldsClip(ch) && pAudio[ch].pID == aSoundID;
    if (!match) continue;
    pAudio[ch].pID = -1;
    mClearChannel(ch);
    return;
  }
}

void clSoundManager::mStopSound(int aIdx) {
  if (const ClipPtr* clip = mSoundClip(aIdx)) mStopSound((*clip)->name, -1);
}

void clSoundManager::mStopSound(int aIdx, int aSoundID) {
  // The index must still name a loaded clip, although the id then picks the channel.
  if (const ClipPtr* clip = mSoundClip(aIdx)) mStopSound((*clip)->name, aSoundID);
}

void clSoundManager::mStopSound() {
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch) {
    if (!mHoldsClip(ch)) continue;
    pAudio[ch].pID = 0;
    pAudio[ch].pPaused = false;
    mClearChannel(ch);
  }
}

void clSoundManager::mPauseSound(bool aPause) {
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch) {
    if (mHoldsClip(ch)) mPauseChannel(ch, aPause);
  }
}

void clSoundManager::mPause(bool aPause) {
  // Remembered for mPlayMusic, so that music started during the pause waits as well.
  pPaused = aPause;
  mPauseMusic(aPause);
  mPauseSound(aPause);
}

void clSoundManager::mReset(bool aMusic, bool aSound) {
  // Otherwise switching the music flag off and on would revive a track from before the reset.
  // Flags and volumes are kept.
  if (aMusic) pMusicTrack = -1;
  for (size_t ch = 0; ch < pAudio.size(); ++ch) {
    const bool wanted = ch == cMUSIC_CHANNEL ? aMusic : aSound;
    if (!wanted || !mHoldsClip(ch)) continue;
    pAudio[ch].pID = 0;
    pAudio[ch].pPaused = false;
    mClearChannel(ch);
  }
}

// ---------------------------------------------------------------------------
// Fades, volumes and queries

void clSoundManager::mStartFade(size_t aChannel, enFade aKind, float aFrequency, float aAmount) {
  // A fade that can never move the volume would tick for ever.
  if (!(aAmount > 0)) return;
  stFadeTask task;
  task.channel = aChannel;
  // Ties the fade to the sound now on the channel and not to whatever plays there later.
  task.play = pPlays[aChannel];
  task.kind = aKind;
  task.frequency = aFrequency;
  task.amount = aAmount;
  // The first step comes after a full wait. Fading out from 1.0 by 0.25 every 0.1 s takes four
  // steps, about 0.4 s, and then the channel is cleared.
  task.wait = aFrequency;
  // No time between steps: the fade is done at once.
  if (!(aFrequency > 0)) {
    mFinishFade(task);
    return;
  }
  pFades.push_back(task);
}

void clSoundManager::mFinishFade(const stFadeTask& aTask) {
  AudioSource* source = mSource(aTask.channel);
  if (!source) return;
  // Jumps to the end state that the steps would reach: full volume, or a stopped and emptied
  // channel.
  if (aTask.kind == enFade::In) {
    source->SetVolume(1.0f);
  } else {
    mClearChannel(aTask.channel);
  }
}

bool clSoundManager::mFadeStep(stFadeTask& aTask) {
  AudioSource* source = mSource(aTask.channel);
  // The sound it was fading was stopped or replaced: leave the channel be.
  if (!source || pPlays[aTask.channel] != aTask.play || !source->Clip()) return false;
  if (aTask.kind == enFade::In) {
    // Steps from the source's current volume, so a volume set from outside during the fade shifts
    // the rest of it.
    source->SetVolume(source->Volume() + aTask.amount);
    if (source->Volume() >= 1.0f) return false;
  } else {
    source->SetVolume(source->Volume() - aTask.amount);
    if (source->Volume() <= 0.0f) {
      mClearChannel(aTask.channel);
      return false;
    }
  }
  // The wait starts afresh, so a long frame causes one step and no catching up.
  aTask.wait = aTask.frequency;
  return true;
}

void clSoundManager::Update() {
  if (pFades.empty()) return;
  const float dt = GetScene().GetTime().deltaTime;
  // Index loop: a step may end another fade's play but never adds a fade.
  for (size_t i = 0; i < pFades.size(); ++i) {
    stFadeTask& task = pFades[i];
    if (pPlays[task.channel] != task.play) {
      // Only marked here and erased after the loop, so the indices stay valid while it runs.
      task.kind = enFade::Null;
      continue;
    }
    task.wait -= dt;
    if (task.wait > 0) continue;
    if (!mFadeStep(task)) task.kind = enFade::Null;
  }
  // The counter is compared once more because a later step may have cleared the channel of a fade
  // already passed in the loop.
  std::erase_if(pFades, [this](const stFadeTask& t) {
    return t.kind == enFade::Null || pPlays[t.channel] != t.play;
  });
}

size_t clSoundManager::mGetFadeCount() const {
  return static_cast<size_t>(
      std::count_if(pFades.begin(), pFades.end(), [this](const stFadeTask& t) { return pPlays[t.channel] == t.play; }));
}

void clSoundManager::mSetFadeIn(int aIdx, float aFrequency, float aAmount) {
  // Index 0 is taken by the music channel, so the first entry of the sound list cannot be faded
  // through this call.
  if (aIdx == 0) {
    if (mIsMusicPlaying()) mStartFade(cMUSIC_CHANNEL, enFade::In, aFrequency, aAmount);
    return;
  }
  const ClipPtr* clip = mSoundClip(aIdx);
  if (!clip) return;
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch)
    if (mHasClip(ch, *clip) && mSource(ch)->IsPlaying()) mStartFade(ch, enFade::In, aFrequency, aAmount);
}

void clSoundManager::mSetFadeOut(int aIdx, float aFrequency, float aAmount) {
  if (aIdx == 0) {
    if (mIsMusicPlaying()) mStartFade(cMUSIC_CHANNEL, enFade::Out, aFrequency, aAmount);
    return;
  }
  const ClipPtr* clip = mSoundClip(aIdx);
  if (!clip) return;
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch)
    if (mHasClip(ch, *clip) && mSource(ch)->IsPlaying()) mStartFade(ch, enFade::Out, aFrequency, aAmount);
}

void clSoundManager::mSetSoundVolume(float aVolume) {
  // Stored for later sounds and also set on every sound channel, replacing volumes that were given
  // in play options.
  pCapabilities.pSound.pVolume = aVolume;
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch)
    if (AudioSource* source = mSource(ch)) source->SetVolume(aVolume);
}

void clSoundManager::mSetSoundVolume(int aIdx, float aVolume) {
  const ClipPtr* clip = mSoundClip(aIdx);
  // Can only set a sound at or below the general volume; a higher value is ignored, not clamped.
  // The general volume itself stays unchanged.
  if (!clip || !(aVolume <= pCapabilities.pSound.pVolume)) return;
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch)
    if (mHasClipNamed(ch, (*clip)->name)) mSource(ch)->SetVolume(aVolume);
}

float clSoundManager::mGetSoundLength(int aIdx) const {
  const ClipPtr* clip = mSoundClip(aIdx);
  // The length is known only for a sound that sits on a channel; with sounds off, or with no
  // channel holding it, the result is 0.
  if (!clip || !pCapabilities.pSound.pCanPlay) return 0;
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch)
    if (mHasClip(ch, *clip)) return mSource(ch)->Clip()->length;
  return 0;
}

bool clSoundManager::mIsSoundPlaying(int aIdx) const {
  const ClipPtr* clip = mSoundClip(aIdx);
  if (!clip) return false;
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch)
    if (mHasClip(ch, *clip)) return mSource(ch)->IsPlaying();
  return false;
}

bool clSoundManager::mIsSoundPlaying(int aIdx, int aSoundID) const {
  const ClipPtr* clip = mSoundClip(aIdx);
  if (!clip) return false;
  for (size_t ch = cFIRST_SOUND_CHANNEL; ch < pAudio.size(); ++ch)
    if (mHasClip(ch, *clip) && pAudio[ch].pID == aSoundID) return mSource(ch)->IsPlaying();
  return false;
}

int clSoundManager::mGetMusicIndexByName(const std::string& aName) const { return IndexByName(pMusicList, aName); }

int clSoundManager::mGetSoundIndexByName(const std::string& aName) const { return IndexByName(pSoundList, aName); }

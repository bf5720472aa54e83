#pragma once
// The audio device the game plays through: clips loaded from files and a set
// of channels, each playing one clip at a time. Channels are small integers
// handed out by CreateChannel; calls with an unknown channel do nothing and
// queries on it give defaults.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

// A loaded sound. Length and sample count are those of the file, so every
// backend reports the same numbers for the same file.
struct Clip {
  virtual ~Clip() = default;
  std::string name;      // file stem: "00_Default" for "Musics/00_Default.ogg"
  float length = 0;      // seconds
  int frequency = 0;     // sample frames per second
  int channels = 0;      // 1 mono, 2 stereo
  int64_t samples = 0;   // sample frames per channel
};

using ClipPtr = std::shared_ptr<const Clip>;

class AudioDevice {
 public:
  AudioDevice() = default;
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False when nothing reaches a speaker (null device, or a device that
  // could not open); everything else behaves the same.
  virtual bool HasOutput() const = 0;

  // nullptr (and one "WARNING: " line) when the file cannot be read.
  virtual ClipPtr LoadClip(const std::filesystem::path& path) = 0;
  // Every .wav and .ogg file directly in the folder, sorted by clip name
  // (bytewise). Files that fail to load are left out, each with its warning.
  std::vector<ClipPtr> LoadFolder(const std::filesystem::path& folder);

  // Lowest free channel number, starting at 0.
  virtual int CreateChannel() = 0;
  // Stops the channel; its number may be handed out again.
  virtual void ReleaseChannel(int channel) = 0;

  // Stops the channel and rewinds it; nullptr leaves it empty.
  virtual void SetClip(int channel, ClipPtr clip) = 0;
  virtual ClipPtr Clip(int channel) const = 0;

  // Starts the clip at TimeSamples(): the start, where SetTimeSamples put it,
  // or where Pause left it. A channel that is already playing starts over.
  virtual void Play(int channel) = 0;
  // Plays after this many seconds of Update time. While it waits the channel
  // counts as playing, so nobody else takes it.
  virtual void PlayDelayed(int channel, float seconds) = 0;
  // Stops and rewinds to the start. Also cancels a delayed start.
  virtual void Stop(int channel) = 0;
  // Holds the position; a paused channel does not count as playing.
  virtual void Pause(int channel) = 0;
  virtual void UnPause(int channel) = 0;
  // Playing, or waiting for a delayed start.
  virtual bool IsPlaying(int channel) const = 0;

  virtual void SetLoop(int channel, bool loop) = 0;
  virtual bool Loop(int channel) const = 0;
  // 0 … 1; values outside are clamped.
  virtual void SetVolume(int channel, float volume) = 0;
  virtual float Volume(int channel) const = 0;
  // 1 is the clip's own pitch.
  virtual void SetPitch(int channel, float pitch) = 0;
  virtual float Pitch(int channel) const = 0;
  // Playback position in sample frames of the clip, and in seconds.
  virtual void SetTimeSamples(int channel, int64_t samples) = 0;
  virtual int64_t TimeSamples(int channel) const = 0;
  virtual float Time(int channel) const = 0;

  // Holds every channel (the app went to the background) without touching
  // their own play/pause state; ResumeAll lets them go on.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;

  // Once per frame with the frame's unscaled time: runs delayed starts,
  // advances positions and notices clips that have finished.
  virtual void Update(float dt) = 0;
};

}  // namespace platform::audio

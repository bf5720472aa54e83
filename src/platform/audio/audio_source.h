#pragma once
// One channel of the scene's audio device as a component. The channel is
// taken in Awake and given back in OnDestroy, so the device must outlive
// the scene. Without a device (Services::audio unset when the component
// wakes) the source keeps its settings and plays nothing.
#include <cstdint>

#include "platform/audio/audio_device.h"
#include "platform/scene/component.h"

namespace platform {

class AudioSource : public Component {
 public:
  // Set on templates; read when the component wakes.
  struct Settings {
    bool playOnAwake = false;  // plays its clip whenever it is enabled
    bool loop = false;
    float volume = 1;
    float pitch = 1;
  };
  Settings settings;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Setting a clip stops the channel and rewinds it; nullptr empties it.
  void SetClip(audio::ClipPtr clip);
  const audio::ClipPtr& Clip() const { return clip_; }

  void Play();
  void PlayDelayed(float seconds);
  void Stop();
  void Pause();
  void UnPause();
  // Playing, or waiting for a delayed start; false while paused.
  bool IsPlaying() const;

  void SetLoop(bool loop);
  bool Loop() const { return settings.loop; }
  // 0 … 1; values outside are clamped (NaN becomes 0).
  void SetVolume(float volume);
  float Volume() const { return settings.volume; }
  void SetPitch(float pitch);
  float Pitch() const { return settings.pitch; }
  // Playback position in seconds and in sample frames of the clip.
  void SetTime(float seconds);
  float Time() const;
  void SetTimeSamples(int64_t samples);
  int64_t TimeSamples() const;

  // The device channel, -1 when there is none.
  int Channel() const { return channel_; }
  bool HasDevice() const { return device_ != nullptr; }

 private:
  audio::AudioDevice* device_ = nullptr;
  int channel_ = -1;
  audio::ClipPtr clip_;
  int64_t timeSamples_ = 0;  // kept for when there is no device
};

}  // namespace platform

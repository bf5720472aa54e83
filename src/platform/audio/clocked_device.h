#pragma once
// The channel state machine every backend shares. It keeps each channel's
// clip, settings and position and runs them on the frame clock (Update), so
// game logic sees the same behaviour with or without a sound card. A
// backend that makes real sound overrides the output hooks; a channel whose
// output is live ends when the backend says so (OutputFinished), any other
// channel ends when its clock passes the clip's length.
//
// Pitch is kept but does not speed up the clock: the mixer we use cannot
// change a chunk's rate, and both backends must agree on time played.
#include <vector>

#include "platform/audio/audio_device.h"

namespace platform::audio {

class ClockedDevice : public AudioDevice {
 public:
  ~ClockedDevice() override = default;

  int CreateChannel() override;
  void ReleaseChannel(int channel) override;

  void SetClip(int channel, ClipPtr clip) override;
  ClipPtr Clip(int channel) const override;

  void Play(int channel) override;
  void PlayDelayed(int channel, float seconds) override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void UnPause(int channel) override;
  bool IsPlaying(int channel) const override;

  void SetLoop(int channel, bool loop) override;
  bool Loop(int channel) const override;
  void SetVolume(int channel, float volume) override;
  float Volume(int channel) const override;
  void SetPitch(int channel, float pitch) override;
  float Pitch(int channel) const override;
  void SetTimeSamples(int channel, int64_t samples) override;
  int64_t TimeSamples(int channel) const override;
  float Time(int channel) const override;

  void PauseAll() override;
  void ResumeAll() override;

  void Update(float dt) override;

 protected:
  enum class Phase { Stopped, Waiting, Playing, Paused };

  struct Channel {
    bool used = false;
    ClipPtr clip;
    Phase phase = Phase::Stopped;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    double position = 0;  // sample frames of the clip, fractional
    float delay = 0;      // seconds left of a delayed start (also while paused)
    // Position or loop changed while paused: the output must start afresh
    // on resume instead of carrying on where it was held.
    bool restartOnResume = false;
  };

  const Channel* Find(int channel) const;
  bool AllPaused() const { return allPaused_; }
  int ChannelCount() const { return static_cast<int>(channels_.size()); }

  // Output hooks. Start begins sound at the channel's position with its loop
  // setting; Stop silences it for good; Pause/Resume hold and release it.
  virtual void CreateOutput(int /*channel*/) {}
  virtual void StartOutput(int /*channel*/, const Channel&) {}
  virtual void StopOutput(int /*channel*/) {}
  virtual void PauseOutput(int /*channel*/) {}
  virtual void ResumeOutput(int /*channel*/) {}
  virtual void VolumeOutput(int /*channel*/, float /*volume*/) {}
  // True while the backend really plays the channel and will report its end.
  virtual bool OutputLive(int /*channel*/) const { return false; }
  // Called first thing in Update; the backend reports ends from here.
  virtual void PollOutput() {}
  // The backend's output for this channel ran out.
  void OutputFinished(int channel);

 private:
  Channel* Get(int channel);
  void Start(int index, Channel& c);
  void Rewind(int index, Channel& c);
  void Restart(int index, Channel& c);

  std::vector<Channel> channels_;
  bool allPaused_ = false;
};

}  // namespace platform::audio

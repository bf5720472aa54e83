#pragma once
// Audio through SDL2_mixer. Every clip, music included, is decoded into a
// mixer chunk at load time, so there is one way to play anything; channel
// n of the device is mixer channel n. If the sound card or the mixer cannot
// open, the device logs one warning and carries on silently, with the same
// channel behaviour as the null device.
//
// Pitch is stored only: SDL_mixer has no rate control for chunks.
#include <memory>
#include <vector>

#include "platform/audio/clocked_device.h"

namespace platform::audio {

class Mixer;

class SdlAudioDevice final : public ClockedDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;

  bool HasOutput() const override { return mixer_ != nullptr; }
  ClipPtr LoadClip(const std::filesystem::path& path) override;

 protected:
  void CreateOutput(int channel) override;
  void StartOutput(int channel, const Channel& state) override;
  void StopOutput(int channel) override;
  void PauseOutput(int channel) override;
  void ResumeOutput(int channel) override;
  void VolumeOutput(int channel, float volume) override;
  bool OutputLive(int channel) const override;
  void PollOutput() override;

 private:
  struct Output;
  Output* Out(int channel) const;

  std::shared_ptr<Mixer> mixer_;  // null while silent
  std::vector<std::unique_ptr<Output>> outputs_;
  bool warnedChannelLimit_ = false;
};

}  // namespace platform::audio

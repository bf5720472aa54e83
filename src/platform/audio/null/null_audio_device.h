#pragma once
// Audio without a device, for headless runs and tests: clips are read for
// their length only and channels play silently on the frame clock.
#include "platform/audio/clocked_device.h"

namespace platform::audio {

class NullAudioDevice final : public ClockedDevice {
 public:
  bool HasOutput() const override { return false; }
  ClipPtr LoadClip(const std::filesystem::path& path) override;
};

// Reads a clip's header into a Clip with no sound data; nullptr and one
// warning when it cannot. The SDL backend falls back on it too.
ClipPtr LoadSilentClip(const std::filesystem::path& path);

}  // namespace platform::audio

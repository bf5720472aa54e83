#pragma once
#include <memory>

#include "platform/audio/audio_device.h"

namespace platform::audio {

// The null device for headless runs and tests; otherwise the SDL device,
// which plays silently if no sound card can be opened.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool null);

}  // namespace platform::audio

/*
 * Picks the backend at run time and hands it to the caller as sole owner, behind the common
 * interface.
 */
#include "platform/audio/audio_factory.h"

#include "platform/audio/null/null_audio_device.h"
#include "platform/audio/sdl/sdl_audio_device.h"

namespace platform::audio {

std::unique_ptr<AudioDevice> CreateAudioDevice(bool null) {
  if (null) return std::make_unique<NullAudioDevice>();
  return std::make_unique<SdlAudioDevice>();
}

}  // namespace platform::audio

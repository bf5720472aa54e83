/*
 * Turns the header figures from ReadClipInfo into a Clip without sound data, logging a warning and
 * returning null when they cannot be read.
 */
#include "platform/audio/null/null_audio_device.h"

#include "platform/audio/clip_info.h"
#include "platform/log/log.h"

namespace platform::audio {

ClipPtr LoadSilentClip(const std::filesystem::path& path) {
  std::string error;
  auto info = ReadClipInfo(path, error);
  if (!info) {
    log::Warning("Audio clip not loaded: " + path.string() + ": " + error);
    return nullptr;
  }
  auto clip = std::make_shared<audio::Clip>();
  clip->name = path.stem().string();
  clip->frequency = info->frequency;
  clip->channels = info->channels;
  clip->samples = info->samples;
  // ReadClipInfo never returns a zero rate, so the division is sound; 66150 frames at 44100 give
  // 1.5 seconds.
  clip->length = static_cast<float>(static_cast<double>(info->samples) / info->frequency);
  return clip;
}

ClipPtr NullAudioDevice::LoadClip(const std::filesystem::path& path) { return LoadSilentClip(path); }

}  // namespace platform::audio

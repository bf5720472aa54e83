/*
 * Forwards playback calls to one device channel and keeps its own clip, settings and position, so
 * the getters still answer without a device. Awake takes the channel and pushes the settings to
 * it; the setters after that update both sides. Device calls are guarded by device_, which
 * OnDestroy clears together with channel_, so later calls fall back on the stored values.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace platform {

PLATFORM_COMPONENT(AudioSource) {
  b.Field("playOnAwake", [](AudioSource& s) -> auto& { return s.settings.playOnAwake; });
  b.Field("loop", [](AudioSource& s) -> auto& { return s.settings.loop; });
  b.Field("volume", [](AudioSource& s) -> auto& { return s.settings.volume; });
  b.Field("pitch", [](AudioSource& s) -> auto& { return s.settings.pitch; });
}

namespace {

// The same rule as the device's, so a source reads alike with or without one.
float ClampVolume(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace

void AudioSource::Awake() {
  // Clamped before the device check, so Volume() is in range even when there is no device.
  settings.volume = ClampVolume(settings.volume);
  device_ = GetScene().GetServices().audio;
  if (!device_) return;
  channel_ = device_->CreateChannel();
  device_->SetLoop(channel_, settings.loop);
  device_->SetVolume(channel_, settings.volume);
  device_->SetPitch(channel_, settings.pitch);
}

void AudioSource::OnEnable() {
  if (settings.playOnAwake && clip_) Play();
}

// Stop also rewinds, so a source with playOnAwake starts from the beginning when it is enabled
// again.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (device_ && channel_ >= 0) device_->ReleaseChannel(channel_);
  device_ = nullptr;
  channel_ = -1;
}

void AudioSource::SetClip(audio::ClipPtr clip) {
  clip_ = std::move(clip);
  timeSamples_ = 0;
  if (device_) device_->SetClip(channel_, clip_);
}

void AudioSource::Play() {
  if (device_) device_->Play(channel_);
}

void AudioSource::PlayDelayed(float seconds) {
  if (device_) device_->PlayDelayed(channel_, seconds);
}

void AudioSource::Stop() {
  timeSamples_ = 0;
  if (device_) device_->Stop(channel_);
}

void AudioSource::Pause() {
  if (device_) device_->Pause(channel_);
}

void AudioSource::UnPause() {
  if (device_) device_->UnPause(channel_);
}

bool AudioSource::IsPlaying() const { return device_ && device_->IsPlaying(channel_); }

void AudioSource::SetLoop(bool loop) {
  settings.loop = loop;
  if (device_) device_->SetLoop(channel_, loop);
}

void AudioSource::SetVolume(float volume) {
  settings.volume = ClampVolume(volume);
  if (device_) device_->SetVolume(channel_, settings.volume);
}

void AudioSource::SetPitch(float pitch) {
  settings.pitch = pitch;
  if (device_) device_->SetPitch(channel_, pitch);
}

void AudioSource::SetTime(float seconds) {
  // NaN would pass through the clamp and has no valid integer result; infinities are clamped to
  // the ends.
  if (!clip_ || clip_->frequency <= 0 || std::isnan(seconds)) return;
  const double s = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length));
  // At 44100 Hz, 1.5 s becomes frame 66150. A time equal to the length lands one past the end and
  // is pulled back by SetTimeSamples.
  SetTimeSamples(std::llround(s * clip_->frequency));
}

float AudioSource::Time() const {
  if (device_) return device_->Time(channel_);
  if (!clip_ || clip_->frequency <= 0) return 0;
  return static_cast<float>(static_cast<double>(timeSamples_) / clip_->frequency);
}

void AudioSource::SetTimeSamples(int64_t samples) {
  if (!clip_) return;
  // The last valid frame, or 0 for an empty clip, so that the clamp's upper bound is not below its
  // lower one.
  const int64_t last = std::max<int64_t>(clip_->samples - 1, 0);
  timeSamples_ = std::clamp<int64_t>(samples, 0, last);
  if (device_) device_->SetTimeSamples(channel_, samples);
}

int64_t AudioSource::TimeSamples() const { return device_ ? device_->TimeSamples(channel_) : timeSamples_; }

}  // namespace platform

/*
 * Turns channel calls into phase changes and calls the output hooks that go with them. Start
 * begins output, Rewind ends it and clears the position, and Restart brings it back in line after
 * a seek or loop change. allPaused_ lies on top of the phases: channels may still change phase
 * while it is set, but output is held and Update moves no clock. Update polls the backend first,
 * then runs delays and positions.
 */
#include "platform/audio/clocked_device.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

const ClockedDevice::Channel* ClockedDevice::Find(int channel) const {
  if (channel < 0 || channel >= ChannelCount()) return nullptr;
  const Channel& c = channels_[static_cast<size_t>(channel)];
  return c.used ? &c : nullptr;
}

ClockedDevice::Channel* ClockedDevice::Get(int channel) {
  // The pointer goes stale when CreateChannel grows the vector, so it must not be kept across
  // calls.
  return const_cast<Channel*>(Find(channel));
}

int ClockedDevice::CreateChannel() {
  // Slots are reused but not removed, so other channels keep their numbers: with 0, 1 and 2 taken,
  // releasing 1 makes the next call return 1.
  auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.used; });
  if (free == channels_.end()) free = channels_.insert(channels_.end(), Channel{});
  *free = Channel{};
  free->used = true;
  const int index = static_cast<int>(free - channels_.begin());
  CreateOutput(index);
  return index;
}

void ClockedDevice::ReleaseChannel(int channel) {
  Channel* c = Get(channel);
  if (!c) return;
  // Must come before the reset, which wipes the phase that tells whether output has to be stopped.
  Rewind(channel, *c);
  *c = Channel{};
}

void ClockedDevice::SetClip(int channel, ClipPtr clip) {
  Channel* c = Get(channel);
  if (!c) return;
  // The old clip is still held here, so a backend reading its sound data is stopped before that
  // data can go away.
  Rewind(channel, *c);
  c->clip = std::move(clip);
}

ClipPtr ClockedDevice::Clip(int channel) const {
  const Channel* c = Find(channel);
  return c ? c->clip : nullptr;
}

void ClockedDevice::Rewind(int index, Channel& c) {
  if (c.phase == Phase::Playing || c.phase == Phase::Paused) StopOutput(index);
  c.phase = Phase::Stopped;
  c.position = 0;
  c.delay = 0;
  c.restartOnResume = false;
}

void ClockedDevice::Start(int index, Channel& c) {
  // The position is left alone, so playback begins wherever SetTimeSamples put it.
  c.phase = Phase::Playing;
  c.delay = 0;
  c.restartOnResume = false;
  StartOutput(index, c);
  // The channel counts as playing but stays held until ResumeAll.
  if (allPaused_) PauseOutput(index);
}

// The output no longer matches the channel's position or loop setting.
void ClockedDevice::Restart(int index, Channel& c) {
  if (c.phase == Phase::Playing) {
    StopOutput(index);
    StartOutput(index, c);
    if (allPaused_) PauseOutput(index);
  } else if (c.phase == Phase::Paused && c.delay <= 0) {
    // Sound starts again only on resume, from the stored position. A paused delayed start does not
    // come here, as it has no output yet.
    StopOutput(index);
    c.restartOnResume = true;
  }
}

void ClockedDevice::Play(int channel) {
  Channel* c = Get(channel);
  if (!c || !c->clip) return;
  switch (c->phase) {
    case Phase::Playing:
      StopOutput(channel);
      c->position = 0;
      Start(channel, *c);
      break;
    case Phase::Paused:
      // A delay left over marks a paused wait rather than a held sound; Play then skips the rest
      // of the wait and starts at once.
      if (c->delay <= 0 && !c->restartOnResume) {
        c->phase = Phase::Playing;
        if (!allPaused_) ResumeOutput(channel);
      } else {
        Start(channel, *c);
      }
      break;
    case Phase::Stopped:
    case Phase::Waiting:
      Start(channel, *c);
      break;
  }
}

void ClockedDevice::PlayDelayed(int channel, float seconds) {
  Channel* c = Get(channel);
  if (!c || !c->clip) return;
  // Written this way so that NaN, like zero and negative times, plays immediately.
  if (!(seconds > 0)) {
    Play(channel);
    return;
  }
  // A playing channel goes back to the start, while a paused one keeps its position and begins
  // there after the delay.
  if (c->phase == Phase::Playing) {
    StopOutput(channel);
    c->position = 0;
  } else if (c->phase == Phase::Paused && c->delay <= 0) {
    StopOutput(channel);
  }
  c->phase = Phase::Waiting;
  c->delay = seconds;
  c->restartOnResume = false;
}

void ClockedDevice::Stop(int channel) {
  if (Channel* c = Get(channel)) Rewind(channel, *c);
}

void ClockedDevice::Pause(int channel) {
  Channel* c = Get(channel);
  if (!c) return;
  if (c->phase == Phase::Playing) {
    c->phase = Phase::Paused;
    if (!allPaused_) PauseOutput(channel);
  } else if (c->phase == Phase::Waiting) {
    c->phase = Phase::Paused;  // keeps the delay left
  }
}

void ClockedDevice::UnPause(int channel) {
  Channel* c = Get(channel);
  if (!c || c->phase != Phase::Paused) return;
  if (c->delay > 0) {
    // The wait goes on where it stopped: 2 s paused after 0.5 s still has 1.5 s to run.
    c->phase = Phase::Waiting;
  } else {
    // The phase is Paused here, so Play resumes or restarts at the held position and does not
    // rewind.
    Play(channel);
  }
}

bool ClockedDevice::IsPlaying(int channel) const {
  const Channel* c = Find(channel);
  return c && (c->phase == Phase::Playing || c->phase == Phase::Waiting);
}

void ClockedDevice::SetLoop(int channel, bool loop) {
  Channel* c = Get(channel);
  // Setting the same value again must not restart the sound.
  if (!c || c->loop == loop) return;
  c->loop = loop;
  Restart(channel, *c);
}

bool ClockedDevice::Loop(int channel) const {
  const Channel* c = Find(channel);
  return c && c->loop;
}

void ClockedDevice::SetVolume(int channel, float volume) {
  Channel* c = Get(channel);
  if (!c) return;
  c->volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN becomes 0
  VolumeOutput(channel, c->volume);
}

float ClockedDevice::Volume(int channel) const {
  const Channel* c = Find(channel);
  return c ? c->volume : 0;
}

void ClockedDevice::SetPitch(int channel, float pitch) {
  if (Channel* c = Get(channel)) c->pitch = pitch;
}

float ClockedDevice::Pitch(int channel) const {
  const Channel* c = Find(channel);
  return c ? c->pitch : 1;
}

void ClockedDevice::SetTimeSamples(int channel, int64_t samples) {
  Channel* c = Get(channel);
  if (!c || !c->clip) return;
  const int64_t last = std::max<int64_t>(c->clip->samples - 1, 0);
  // Stored before Restart, because StartOutput reads the position from the channel. A stopped or
  // waiting channel uses it at its next start.
  c->position = static_cast<double>(std::clamp<int64_t>(samples, 0, last));
  Restart(channel, *c);
}

int64_t ClockedDevice::TimeSamples(int channel) const {
  const Channel* c = Find(channel);
  return c && c->clip ? static_cast<int64_t>(c->position) : 0;
}

float ClockedDevice::Time(int channel) const {
  const Channel* c = Find(channel);
  if (!c || !c->clip || c->clip->frequency <= 0) return 0;
  return static_cast<float>(c->position / c->clip->frequency);
}

void ClockedDevice::PauseAll() {
  if (allPaused_) return;
  allPaused_ = true;
  for (int i = 0; i < ChannelCount(); ++i)
    if (channels_[static_cast<size_t>(i)].phase == Phase::Playing) PauseOutput(i);
}

void ClockedDevice::ResumeAll() {
  if (!allPaused_) return;
  allPaused_ = false;
  for (int i = 0; i < ChannelCount(); ++i)
    if (channels_[static_cast<size_t>(i)].phase == Phase::Playing) ResumeOutput(i);
}

void ClockedDevice::OutputFinished(int channel) {
  Channel* c = Get(channel);
  // An end reported for a paused channel is ignored, so it stays paused with its position.
  if (c && c->phase == Phase::Playing) Rewind(channel, *c);
}

void ClockedDevice::Update(float dt) {
  // Runs even while everything is held, so ends that the backend has already noticed are still
  // handled.
  PollOutput();
  if (allPaused_) return;
  if (!(dt > 0)) dt = 0;
  for (int i = 0; i < ChannelCount(); ++i) {
    Channel& c = channels_[static_cast<size_t>(i)];
    if (!c.used) continue;
    if (c.phase == Phase::Waiting) {
      c.delay -= dt;
      // With 0.05 s left and frames of 0.02 s, the third update starts the clip. The overshoot is
      // not added to the position.
      if (c.delay <= 0) Start(i, c);
      continue;
    }
    if (c.phase != Phase::Playing) continue;
    // The clip is not null here: Play and PlayDelayed refuse a channel without one, and SetClip
    // stops the channel before changing it.
    const double length = static_cast<double>(c.clip->samples);
    c.position += static_cast<double>(dt) * c.clip->frequency;
    if (c.position < length) continue;
    if (c.loop && length > 0) {
      // Keeps the overshoot: position 44500 in a clip of 44100 frames becomes 400. An empty clip
      // is kept out because fmod by zero gives NaN.
      c.position = std::fmod(c.position, length);
    } else if (OutputLive(i)) {
      // The mixer decides when it is really over; hold at the last frame.
      c.position = std::max(length - 1, 0.0);
    } else {
      Rewind(i, c);
    }
  }
}

}  // namespace platform::audio

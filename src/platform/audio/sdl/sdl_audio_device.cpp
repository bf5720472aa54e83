#include "platform/audio/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/audio/clip_info.h"
#include "platform/audio/null/null_audio_device.h"
#include "platform/log/log.h"

namespace platform::audio {
namespace {

// The mixer's finished hook has no user data and may run on the audio
// thread, so it only raises a flag per mixer channel; Update acts on it.
constexpr int kMaxMixChannels = 256;
std::atomic<bool> g_finished[kMaxMixChannels];

void OnChannelFinished(int channel) {
  if (channel >= 0 && channel < kMaxMixChannels) g_finished[channel].store(true);
}

std::weak_ptr<Mixer> g_mixer;  // main thread only
bool g_mixerInUse = false;     // a device owns the open mixer

}  // namespace

// The open SDL audio subsystem and mixer. Clips keep it alive, so their
// chunks are always freed before the mixer closes.
class Mixer {
 public:
  static std::shared_ptr<Mixer> Open(std::string& error);
  ~Mixer() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int frequency = 0;
  int frameBytes = 0;  // bytes of one frame in the mixer's format

 private:
  Mixer() = default;
};

std::shared_ptr<Mixer> Mixer::Open(std::string& error) {
  // SDL_mixer is one per process: a clip from an earlier device can keep it
  // open, and then it is taken over; two devices at once cannot share it.
  if (auto open = g_mixer.lock()) {
    if (g_mixerInUse) {
      error = "the mixer is already used by another audio device";
      return nullptr;
    }
    return open;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // without it .ogg files fail to load, each with its warning
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::shared_ptr<Mixer> mixer(new Mixer());
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&mixer->frequency, &format, &channels);
  mixer->frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
  Mix_AllocateChannels(0);
  for (auto& flag : g_finished) flag.store(false);
  Mix_ChannelFinished(&OnChannelFinished);
  g_mixer = mixer;
  return mixer;
}

namespace {

struct SdlClip final : Clip {
  std::shared_ptr<Mixer> mixer;  // declared first: outlives the chunk
  Mix_Chunk* chunk = nullptr;
  ~SdlClip() override { Mix_FreeChunk(chunk); }
};

}  // namespace

struct SdlAudioDevice::Output {
  bool live = false;  // the mixer plays this channel and will report its end
  // Playing from an offset uses `tail`, a view into the clip's chunk; a
  // looping channel then goes on with the whole chunk when the tail ends.
  Mix_Chunk tail{};
  const Mix_Chunk* loopAfterTail = nullptr;
};

SdlAudioDevice::SdlAudioDevice() {
  std::string error;
  mixer_ = Mixer::Open(error);
  if (mixer_) {
    g_mixerInUse = true;
  } else {
    log::Warning("Audio device not opened, playing silently: " + error);
  }
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!mixer_) return;
  for (int i = 0; i < ChannelCount(); ++i) StopOutput(i);
  g_mixerInUse = false;
}

ClipPtr SdlAudioDevice::LoadClip(const std::filesystem::path& path) {
  if (!mixer_) return LoadSilentClip(path);
  // The file is closed here, not by the mixer: SDL_mixer 2.6 leaks the
  // handle of a file whose kind it does not recognise.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
  const std::string error = chunk ? "" : SDL_GetError();
  if (file) SDL_RWclose(file);
  if (!chunk) {
    log::Warning("Audio clip not loaded: " + path.string() + ": " + error);
    return nullptr;
  }
  auto clip = std::make_shared<SdlClip>();
  clip->mixer = mixer_;
  clip->chunk = chunk;
  clip->name = path.stem().string();
  // The file's own numbers, as the null device reports them; the chunk is
  // resampled to the mixer's rate and only serves when the header is unknown.
  std::string unknown;
  if (auto info = ReadClipInfo(path, unknown)) {
    clip->frequency = info->frequency;
    clip->channels = info->channels;
    clip->samples = info->samples;
  } else {
    clip->frequency = mixer_->frequency;
    clip->channels = 2;
    clip->samples = chunk->alen / mixer_->frameBytes;
  }
  clip->length = static_cast<float>(static_cast<double>(clip->samples) / clip->frequency);
  return clip;
}

SdlAudioDevice::Output* SdlAudioDevice::Out(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(outputs_.size())) return nullptr;
  return outputs_[static_cast<size_t>(channel)].get();
}

void SdlAudioDevice::CreateOutput(int channel) {
  if (static_cast<int>(outputs_.size()) <= channel) outputs_.resize(static_cast<size_t>(channel) + 1);
  outputs_[static_cast<size_t>(channel)] = std::make_unique<Output>();
  if (!mixer_) return;
  if (channel >= kMaxMixChannels) {
    if (!warnedChannelLimit_)
      log::Warning("Audio channels past " + std::to_string(kMaxMixChannels) + " play silently");
    warnedChannelLimit_ = true;
    return;
  }
  if (Mix_AllocateChannels(-1) <= channel) Mix_AllocateChannels(channel + 1);
  Mix_HaltChannel(channel);
  g_finished[channel].store(false);
  Mix_Volume(channel, MIX_MAX_VOLUME);
}

void SdlAudioDevice::StartOutput(int channel, const Channel& state) {
  Output* out = Out(channel);
  if (!out || !mixer_ || channel >= kMaxMixChannels) return;
  out->live = false;
  out->loopAfterTail = nullptr;
  // A clip without a chunk of this mixer (loaded while silent, or by another
  // device) plays on the clock alone.
  const auto* clip = dynamic_cast<const SdlClip*>(state.clip.get());
  if (!clip || clip->mixer != mixer_ || !clip->chunk) return;
  Mix_Chunk* chunk = clip->chunk;
  const int64_t frames = chunk->alen / mixer_->frameBytes;
  int64_t offset = 0;
  if (clip->frequency > 0)
    offset = static_cast<int64_t>(state.position * mixer_->frequency / clip->frequency);
  if (offset >= frames) offset = 0;
  g_finished[channel].store(false);
  int result;
  if (offset <= 0) {
    result = Mix_PlayChannel(channel, chunk, state.loop ? -1 : 0);
  } else {
    const auto skip = static_cast<Uint32>(offset * mixer_->frameBytes);
    out->tail = Mix_Chunk{};
    out->tail.abuf = chunk->abuf + skip;
    out->tail.alen = chunk->alen - skip;
    out->tail.volume = chunk->volume;
    result = Mix_PlayChannel(channel, &out->tail, 0);
    if (state.loop) out->loopAfterTail = chunk;
  }
  out->live = result >= 0;
}

void SdlAudioDevice::StopOutput(int channel) {
  Output* out = Out(channel);
  if (!out || !mixer_ || channel >= kMaxMixChannels) return;
  Mix_HaltChannel(channel);
  // Halting runs the finished hook at once; that end is ours, not the clip's.
  g_finished[channel].store(false);
  out->live = false;
  out->loopAfterTail = nullptr;
}

void SdlAudioDevice::PauseOutput(int channel) {
  if (Output* out = Out(channel); out && out->live) Mix_Pause(channel);
}

void SdlAudioDevice::ResumeOutput(int channel) {
  if (Output* out = Out(channel); out && out->live) Mix_Resume(channel);
}

void SdlAudioDevice::VolumeOutput(int channel, float volume) {
  if (!mixer_ || !Out(channel) || channel >= kMaxMixChannels) return;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlAudioDevice::OutputLive(int channel) const {
  const Output* out = Out(channel);
  return out && out->live;
}

void SdlAudioDevice::PollOutput() {
  if (!mixer_) return;
  const int count = std::min(static_cast<int>(outputs_.size()), kMaxMixChannels);
  for (int i = 0; i < count; ++i) {
    Output* out = Out(i);
    if (!out || !out->live || !g_finished[i].exchange(false)) continue;
    if (out->loopAfterTail) {
      // The offset start of a looping clip is over: loop the whole clip.
      Mix_Chunk* chunk = const_cast<Mix_Chunk*>(out->loopAfterTail);
      out->loopAfterTail = nullptr;
      out->live = Mix_PlayChannel(i, chunk, -1) >= 0;
      const Channel* state = Find(i);
      if (out->live && (AllPaused() || (state && state->phase == Phase::Paused))) Mix_Pause(i);
      if (out->live) continue;
    }
    out->live = false;
    OutputFinished(i);
  }
}

}  // namespace platform::audio

#pragma once
// The FFmpeg backend is built as a module of its own and loaded on the
// first video played (module/video_module.h), so that a game that never
// plays one never maps FFmpeg's libraries. The module exports one factory.
#include "platform/video/decoder.h"

namespace platform::video {

// Raised whenever Decoder changes: a module from another build is then
// refused instead of called through a different table.
inline constexpr int kDecoderInterfaceVersion = 1;
inline constexpr const char* kFfmpegFactoryName = "emberfall_video_ffmpeg_create";
using DecoderFactory = Decoder* (*)(int interfaceVersion);

}  // namespace platform::video

// A new decoder for the caller to own (and to delete before unloading the
// module); null when the caller expects another interface version.
extern "C" platform::video::Decoder* emberfall_video_ffmpeg_create(int interfaceVersion);

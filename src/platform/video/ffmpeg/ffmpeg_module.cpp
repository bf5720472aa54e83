#include "platform/video/ffmpeg/ffmpeg_module.h"

#include <new>

#include "platform/video/ffmpeg/ffmpeg_decoder.h"

// The module is built with hidden symbols; this is the one it shows.
extern "C" __attribute__((visibility("default"))) platform::video::Decoder* emberfall_video_ffmpeg_create(
    int interfaceVersion) {
  if (interfaceVersion != platform::video::kDecoderInterfaceVersion) return nullptr;
  return new (std::nothrow) platform::video::FfmpegDecoder();
}

#pragma once
// The FFmpeg backend's module, loaded when the first video is played and
// unloaded when the last decoder made from it is gone. It is looked for
// beside the executable, then in the build's output folder; no other
// place is ever tried.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/decoder.h"
#include "platform/video/ffmpeg/ffmpeg_module.h"

namespace platform::video {

class VideoModule {
 public:
  // The loaded module, shared by every decoder made from it. Null when it
  // cannot be loaded; `failure` then says why, but only the first time in
  // the process (later calls fail quietly and do not try again).
  static std::shared_ptr<const VideoModule> Acquire(std::string& failure);

  ~VideoModule();
  VideoModule(const VideoModule&) = delete;
  VideoModule& operator=(const VideoModule&) = delete;

  // A fresh decoder; whoever holds it must also hold this module.
  std::unique_ptr<Decoder> NewDecoder() const;

 private:
  VideoModule(void* handle, DecoderFactory factory) : handle_(handle), factory_(factory) {}

  void* handle_;
  DecoderFactory factory_;
};

// Tests only: load the module from `file` from now on (empty: the usual
// places again), forgetting an earlier failure. A module still held by a
// decoder stays the one in use.
void SetVideoModuleFileForTest(std::filesystem::path file);

}  // namespace platform::video

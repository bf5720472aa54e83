#pragma once
// The FFmpeg backend's module (platform/module/module.h), loaded when the
// first video is played and unloaded when the last decoder made from it
// is gone.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/module/module.h"
#include "platform/video/decoder.h"
#include "platform/video/ffmpeg/ffmpeg_module.h"

namespace platform::video {

class VideoModule {
 public:
  // The loaded module, shared by every decoder made from it. Null when it
  // cannot be loaded; `failure` then says why, but only the first time in
  // the process (later calls fail quietly and do not try again).
  static std::shared_ptr<const VideoModule> Acquire(std::string& failure);

  explicit VideoModule(std::shared_ptr<const Module> module)
      : module_(std::move(module)), factory_(reinterpret_cast<DecoderFactory>(module_->Factory())) {}

  // A fresh decoder; whoever holds it must also hold this module.
  std::unique_ptr<Decoder> NewDecoder() const;

 private:
  std::shared_ptr<const Module> module_;
  DecoderFactory factory_;
};

// Tests only: load the module from `file` from now on (empty: the usual
// places again), forgetting an earlier failure. A module still held by a
// decoder stays the one in use.
void SetVideoModuleFileForTest(std::filesystem::path file);

}  // namespace platform::video

#pragma once
// The FFmpeg backend as the player sees it: it loads the module on the
// first Open and passes everything on to the module's decoder. Without the
// module (or FFmpeg's libraries) it is the null backend, after one warning.
#include <memory>

#include "platform/video/decoder.h"
#include "platform/video/module/video_module.h"

namespace platform::video {

class ModuleDecoder final : public Decoder {
 public:
  bool Open(const std::filesystem::path& file) override;
  void Close() override;
  bool IsOpen() const override;
  bool ReadFrame(Frame& out) override;
  bool Rewind() override;
  int Width() const override;
  int Height() const override;
  double Duration() const override;
  const char* Name() const override;

 private:
  // Declared first, so the module's decoder is gone before the module.
  std::shared_ptr<const VideoModule> module_;
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace platform::video

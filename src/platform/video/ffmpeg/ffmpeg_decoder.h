#pragma once
// Video decoding through FFmpeg's libraries. Files are read through the
// "file" protocol only and by a short list of container formats, so a
// downloaded file cannot make the demuxer open other files or addresses
// (playlists, concatenation lists, references).
#include <memory>

#include "platform/video/decoder.h"

namespace platform::video {

class FfmpegDecoder final : public Decoder {
 public:
  // The containers we read: MP4/QuickTime family, AVI and Matroska/WebM.
  static constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm";

  FfmpegDecoder();
  ~FfmpegDecoder() override;

  bool Open(const std::filesystem::path& file) override;
  void Close() override;
  bool IsOpen() const override;
  bool ReadFrame(Frame& out) override;
  bool Rewind() override;
  int Width() const override;
  int Height() const override;
  double Duration() const override;
  const char* Name() const override { return "ffmpeg"; }

 private:
  struct State;
  std::unique_ptr<State> s_;
  std::filesystem::path file_;
};

}  // namespace platform::video

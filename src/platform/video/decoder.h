#pragma once
// One video file read frame by frame, behind the player (video_player.h).
// A backend only opens, decodes and rewinds; timing, looping and the
// texture are the player's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::video {

// A decoded picture: RGBA8, top row first, and when it is due.
struct Frame {
  int width = 0;
  int height = 0;
  double time = 0;  // seconds from the start of the stream
  std::vector<uint8_t> rgba;
};

class Decoder {
 public:
  // Frames larger than this on either side are refused at open: a file
  // from the network must not make us allocate without bound.
  static constexpr int kMaxFrameSize = 4096;

  virtual ~Decoder() = default;
  // False (and a "WARNING: " line naming the file) when the file is
  // missing, not a video we read, or too large a picture.
  virtual bool Open(const std::filesystem::path& file) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The next picture; false at the end of the stream or on a damaged
  // stream (one warning, then it reads as ended).
  virtual bool ReadFrame(Frame& out) = 0;
  // Back to the first frame; false (closed) when the file cannot be re-read.
  virtual bool Rewind() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Seconds; 0 when the container does not say.
  virtual double Duration() const = 0;
  // The backend's name, for log lines ("ffmpeg", "null").
  virtual const char* Name() const = 0;
};

enum class Backend { Default, FFmpeg, Null };

// Default is FFmpeg, from a module loaded on the first Open; without the
// module it plays nothing, as Null does.
std::unique_ptr<Decoder> CreateDecoder(Backend backend = Backend::Default);

}  // namespace platform::video

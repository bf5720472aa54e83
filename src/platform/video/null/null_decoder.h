/*
 * A decoder that is never open: reading and rewinding fail and the sizes are zero. With no state
 * to undo, Close is empty, and callers can use it like a real backend.
 */
#pragma once
// Builds without video playback: nothing opens.
#include "platform/video/decoder.h"

namespace platform::video {

class NullDecoder final : public Decoder {
 public:
  bool Open(const std::filesystem::path& file) override;
  void Close() override {}
  bool IsOpen() const override { return false; }
  bool ReadFrame(Frame&) override { return false; }
  bool Rewind() override { return false; }
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  double Duration() const override { return 0; }
  const char* Name() const override { return "null"; }
};

}  // namespace platform::video

/*
 * Keeps two decoded frames, the one in view and the one after it, and swaps them as a clock
 * advanced by Update reaches the next stamp. Open, Stop, a replay and a loop go through the same
 * restart, which reads both frames anew; if it fails, the player closes. Pictures reach the target
 * through CopyToTexture, which flips the rows and converts the format.
 */
#include "platform/video/video_player.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"

namespace platform::video {

VideoPlayer::VideoPlayer(Backend backend) : decoder_(CreateDecoder(backend)) {}

// A null decoder is replaced by the null backend, because the other methods call through decoder_
// without checking it.
VideoPlayer::VideoPlayer(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {
  if (!decoder_) decoder_ = CreateDecoder(Backend::Null);
}

bool VideoPlayer::Open(const std::filesystem::path& file) {
  // Resets the counters first, so the first picture of the new file counts as frame 1.
  Close();
  if (!decoder_->Open(file)) return false;
  if (!mStartFromBeginning()) {
    log::Warning("video has no picture to show: " + file.string());
    Close();
    return false;
  }
  return true;
}

void VideoPlayer::Close() {
  decoder_->Close();
  hasShown_ = hasNext_ = false;
  playing_ = ended_ = false;
  clock_ = 0;
  framesShown_ = 0;
}

bool VideoPlayer::IsOpen() const { return decoder_->IsOpen(); }

int VideoPlayer::Width() const { return IsOpen() ? decoder_->Width() : 0; }
int VideoPlayer::Height() const { return IsOpen() ? decoder_->Height() : 0; }
double VideoPlayer::Duration() const { return IsOpen() ? decoder_->Duration() : 0; }

void VideoPlayer::SetTarget(render::TexturePtr texture) {
  target_ = std::move(texture);
  // This copy bypasses mShow, so framesShown_ does not change.
  if (target_ && hasShown_) CopyToTexture(shown_, *target_);
}

// Reads the first frame into view and the second ahead of it.
bool VideoPlayer::mStartFromBeginning() {
  clock_ = 0;
  ended_ = false;
  hasShown_ = hasNext_ = false;
  if (!decoder_->ReadFrame(shown_)) return false;
  hasShown_ = true;
  mShow(shown_);
  hasNext_ = decoder_->ReadFrame(next_);
  // The floor keeps the gap positive when two stamps are equal or run backwards.
  if (hasNext_) frameGap_ = std::max(next_.time - shown_.time, 1e-3);
  // The clock runs from the first frame, whatever its stamp.
  clock_ = shown_.time;
  return true;
}

void VideoPlayer::mShow(const Frame& frame) {
  ++framesShown_;
  if (target_) CopyToTexture(frame, *target_);
}

void VideoPlayer::Play() {
  if (!IsOpen()) return;
  if (ended_) {
    // Played again after its end: from the start.
    if (!decoder_->Rewind() || !mStartFromBeginning()) {
      Close();
      return;
    }
  }
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  if (!IsOpen()) return;
  if (!decoder_->Rewind() || !mStartFromBeginning()) Close();
}

void VideoPlayer::Update(float dt) {
  if (!playing_ || !IsOpen()) return;
  // A negative step counts as zero, so the clock never runs back here.
  clock_ += std::max(0.0f, dt);
  // A step longer than the whole clip loops at most this often per call.
  for (int guard = 0; guard < 4; ++guard) {
    bool due = false;
    // The small margin absorbs rounding in the summed clock, which could otherwise delay a frame
    // by one call.
    while (hasNext_ && next_.time <= clock_ + 1e-9) {
      // Measured before the swap, while next_ is still the later frame.
      frameGap_ = std::max(next_.time - shown_.time, 1e-3);
      std::swap(shown_, next_);
      due = true;
      hasNext_ = decoder_->ReadFrame(next_);
    }
    if (due) mShow(shown_);
    // The last frame stays for one more gap: stamped 1.96 with a gap of 0.04, it holds until the
    // clock reaches 2.0.
    if (hasNext_ || clock_ < shown_.time + frameGap_) return;
    // The last frame has had its time.
    if (!loop_) {
      playing_ = false;
      ended_ = true;
      return;
    }
    // Taken before the restart overwrites clock_ and shown_. With the end at 2.0 and the clock at
    // 2.05, the new round starts 0.05 past its first frame.
    const double over = clock_ - (shown_.time + frameGap_);
    if (!decoder_->Rewind() || !mStartFromBeginning()) {
      Close();
      return;
    }
    clock_ += over;
  }
}

void CopyToTexture(const Frame& frame, render::Texture& texture) {
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgba.size() != static_cast<size_t>(frame.width) * frame.height * 4)
    return;
  if (texture.Width() != frame.width || texture.Height() != frame.height) {
    texture.Reinitialize(frame.width, frame.height);
    // The loop below writes by the frame's size, so a texture that did not take that size is left
    // alone.
    if (texture.Width() != frame.width || texture.Height() != frame.height) return;
  }
  std::span<uint8_t> out = texture.MutableData();
  const size_t w = static_cast<size_t>(frame.width);
  for (int y = 0; y < frame.height; ++y) {
    // Rows are flipped: in a picture 4 rows high, output row 0 reads source row 3.
    const uint8_t* src = &frame.rgba[static_cast<size_t>(frame.height - 1 - y) * w * 4];
    if (texture.Format() == render::TextureFormat::RGBA8) {
      std::memcpy(&out[y * w * 4], src, w * 4);
      continue;
    }
    uint8_t* dst = &out[y * w * 2];
    for (size_t x = 0; x < w; ++x) {
      const uint8_t* p = src + x * 4;
      // The same rounding as render::PackRgb565, without the float trip.
      const auto r = static_cast<uint16_t>((p[0] * 31 + 127) / 255);
      const auto g = static_cast<uint16_t>((p[1] * 63 + 127) / 255);
      const auto b = static_cast<uint16_t>((p[2] * 31 + 127) / 255);
      const auto v = static_cast<uint16_t>((r << 11) | (g << 5) | b);
      std::memcpy(dst + x * 2, &v, 2);
    }
  }
}

}  // namespace platform::video

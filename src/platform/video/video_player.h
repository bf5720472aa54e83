#pragma once
// Plays a video file into a texture, one call per frame.
//
//   platform::video::VideoPlayer player;             // FFmpeg, or Backend::Null
//   auto texture = std::make_shared<platform::render::Texture>(512, 512, TextureFormat::RGB565);
//   player.SetTarget(texture);                      // resized to the video, format kept
//   player.SetLoop(false);
//   if (player.Open(platform::DataDir() / "video.mp4")) player.Play();
//   ...
//   player.Update(deltaTime);                       // every frame: decodes what is due
//   if (player.EndOfStream()) { /* move on */ }
//
// The first picture is in the texture as soon as Open succeeds. A missing
// or damaged file gives one "WARNING: " line and a closed, stopped player
// (Open returns false, Play does nothing, EndOfStream stays false); damage
// found later ends the stream early, as if it had ended there. Sound is
// not played. Main thread only; the texture may be shared with renderers.
#include <filesystem>
#include <memory>

#include "platform/render/texture.h"
#include "platform/video/decoder.h"

namespace platform::video {

class VideoPlayer {
 public:
  explicit VideoPlayer(Backend backend = Backend::Default);
  explicit VideoPlayer(std::unique_ptr<Decoder> decoder);
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Closes what was open, opens `file` stopped at its first frame.
  bool Open(const std::filesystem::path& file);
  void Close();
  bool IsOpen() const;

  // Where pictures go; none means decode only. A texture set while a file
  // is open gets the current picture at once.
  void SetTarget(render::TexturePtr texture);
  const render::TexturePtr& Target() const { return target_; }

  void Play();
  void Pause();
  // Back to the first frame, not playing.
  void Stop();
  bool IsPlaying() const { return playing_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  // The last frame has had its time and the video does not loop; the
  // player has stopped there. Cleared by Open, Stop and Play.
  bool EndOfStream() const { return ended_; }

  // Advances the clock by dt seconds while playing and shows the latest
  // frame that is due (frames passed over in a long step are skipped).
  void Update(float dt);

  // Seconds into the video.
  double Time() const { return clock_; }
  // Frames put into the target (or that would have been) since Open.
  int FramesShown() const { return framesShown_; }
  int Width() const;
  int Height() const;
  double Duration() const;

 private:
  bool mStartFromBeginning();
  void mShow(const Frame& frame);

  std::unique_ptr<Decoder> decoder_;
  render::TexturePtr target_;
  Frame shown_;
  Frame next_;
  bool hasShown_ = false;
  bool hasNext_ = false;
  double frameGap_ = 1.0 / 25.0;  // time between the last two frames
  double clock_ = 0;
  bool playing_ = false;
  bool loop_ = false;
  bool ended_ = false;
  int framesShown_ = 0;
};

// Copies an RGBA8 picture (top row first) into a texture of either format,
// bottom row first as textures keep them, resizing the texture to fit.
void CopyToTexture(const Frame& frame, render::Texture& texture);

}  // namespace platform::video

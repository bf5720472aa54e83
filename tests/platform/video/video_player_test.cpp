// Video playback into a texture over clips the test encodes itself:
// pictures and their timing, the end of the stream and looping, and
// missing, damaged and refused files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/render/texture.h"
#include "platform/video/video_player.h"
#include "platform/video/video_test_clip.h"

namespace {

using platform::files_test::TempFolder;
using platform::render::Texture;
using platform::render::TextureFormat;
using platform::video::Backend;
using platform::video::VideoPlayer;

// Plays short generated clips into a texture and judges the result by colour: each frame is filled
// with its own palette colour, so the middle pixel tells which one is showing. The fixture writes
// a new clip for each test and captures the log. A typical test sets a target, opens the clip,
// calls Play and then advances time by the seconds it passes to Update. Later tests swap in
// malformed, damaged or oversized files and check the player's state, the texture and the log.
constexpr int kFrames = 6;
// Each frame lasts 0.1 s, so the six, one per palette colour, make a clip of 0.6 s.
constexpr int kFps = 10;

// The palette index nearest to a texture's middle pixel.
int ColorIndexAtCentre(const Texture& t) {
  const glm::vec4 c = t.GetPixel(t.Width() / 2, t.Height() / 2);
  int best = -1;
  float bestD = 1e9f;
  for (int i = 0; i < 6; ++i) {
    const video_test::Rgb k = video_test::ClipColor(i);
    const float d = std::abs(c.r * 255 - k.r) + std::abs(c.g * 255 - k.g) + std::abs(c.b * 255 - k.b);
    if (d < bestD) bestD = d, best = i;
  }
  // Encoding and colour conversion shift the channels, so a summed error below 120 still counts as
  // a match. A black picture is 270 away from its nearest entry, (30, 200, 40), and gives -1
  // instead of a false match.
  return bestD < 120 ? best : -1;
}

// A file that cannot be opened gives an empty vector, not an error, so callers check the size.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VideoClip : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = folder / "clip.mp4";
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // clip.
    ASSERT_TRUE(video_test::WriteClip(clip, kFrames, 64, 48, kFps));
  }
  TempFolder folder;
  std::filesystem::path clip;
  platform::log::Capture log;
};

TEST_F(VideoClip, OpenShowsTheFirstPictureSizedToTheVideoInEitherTextureFormat) {
  for (TextureFormat format : {TextureFormat::RGBA8, TextureFormat::RGB565}) {
    SCOPED_TRACE(static_cast<int>(format));
    VideoPlayer player;
    // Starts far from 64x48, so the sizes checked below can only come from Open resizing the
    // target.
    auto texture = std::make_shared<Texture>(512, 512, format);
    player.SetTarget(texture);
    ASSERT_TRUE(player.Open(clip));
    EXPECT_TRUE(player.IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Width(), 64);
    EXPECT_EQ(player.Height(), 48);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 48);
    EXPECT_EQ(texture->Format(), format);
    EXPECT_EQ(ColorIndexAtCentre(*texture), 0);
    EXPECT_EQ(player.FramesShown(), 1);
    // The tolerance lets the container's duration be off by one 0.1 s frame.
    EXPECT_NEAR(player.Duration(), kFrames / double(kFps), 0.11);
  }
}

TEST_F(VideoClip, PlayingDeliversEachFrameWhenDueThenEndsAndStops) {
  VideoPlayer player;
  auto texture = std::make_shared<Texture>(8, 8);
  player.SetTarget(texture);
  ASSERT_TRUE(player.Open(clip));
  player.Update(0.5f);  // not playing: the clock stands
  EXPECT_EQ(ColorIndexAtCentre(*texture), 0);
  player.Play();
  std::vector<int> seen;
  int frames = 0;
  // 200 steps cover 5 s, far past the 0.6 s clip, so a player that never ends fails the checks
  // below instead of hanging.
  while (!player.EndOfStream() && frames++ < 200) {
    player.Update(0.025f);
    const int c = ColorIndexAtCentre(*texture);
    // With four steps to a frame the same colour comes up repeatedly; only changes are recorded,
    // so a skipped or reordered frame shows in the list.
    if (seen.empty() || seen.back() != c) seen.push_back(c);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(player.EndOfStream());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.FramesShown(), kFrames);
  // The last frame keeps its 0.1 s: the end comes at 0.6 s, not at 0.5.
  EXPECT_NEAR(player.Time(), 0.6, 0.03);
  // Writing the same last picture again would not change the colour, so the version is compared as
  // well.
  const uint64_t version = texture->Version();
  player.Update(1.0f);
  EXPECT_EQ(texture->Version(), version);
  EXPECT_EQ(ColorIndexAtCentre(*texture), 5);
  // Played again after its end, it starts over.
  player.Play();
  EXPECT_FALSE(player.EndOfStream());
  EXPECT_EQ(ColorIndexAtCentre(*texture), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VideoClip, ALongStepSkipsToTheFrameThatIsDue) {
  VideoPlayer player;
  auto texture = std::make_shared<Texture>(8, 8);
  player.SetTarget(texture);
  ASSERT_TRUE(player.Open(clip));
  player.Play();
  // 0.35 s lies in the slot of frame 3, from 0.3 to 0.4 s; frames 1 and 2 are already over.
  player.Update(0.35f);
  EXPECT_EQ(ColorIndexAtCentre(*texture), 3);
  EXPECT_EQ(player.FramesShown(), 2);  // the first, then straight to the fourth
}

TEST_F(VideoClip, PauseHoldsTheClockAndStopRewindsToTheFirstPicture) {
  VideoPlayer player;
  auto texture = std::make_shared<Texture>(8, 8);
  player.SetTarget(texture);
  ASSERT_TRUE(player.Open(clip));
  player.Play();
  player.Update(0.15f);
  EXPECT_EQ(ColorIndexAtCentre(*texture), 1);
  // The clock stands at 0.15 s, in frame 1. Had it run on through the pause it would reach 0.45 s
  // and frame 4; held, the next 0.1 s after Play makes 0.25 s, which is frame 2.
  player.Pause();
  player.Update(0.3f);
  EXPECT_EQ(ColorIndexAtCentre(*texture), 1);
  EXPECT_FALSE(player.IsPlaying());
  player.Play();
  player.Update(0.1f);
  EXPECT_EQ(ColorIndexAtCentre(*texture), 2);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(ColorIndexAtCentre(*texture), 0);
  EXPECT_DOUBLE_EQ(player.Time(), 0);
}

TEST_F(VideoClip, ALoopingVideoStartsOverInsteadOfEnding) {
  VideoPlayer player;
  auto texture = std::make_shared<Texture>(8, 8);
  player.SetTarget(texture);
  player.SetLoop(true);
  ASSERT_TRUE(player.Open(clip));
  player.Play();
  std::vector<int> seen;
  for (int i = 0; i < 54; ++i) {  // 1.35 s: more than two rounds
    player.Update(0.025f);
    const int c = ColorIndexAtCentre(*texture);
    if (seen.empty() || seen.back() != c) seen.push_back(c);
  }
  EXPECT_FALSE(player.EndOfStream());
  EXPECT_TRUE(player.IsPlaying());
  // Two rounds take 1.2 s, and the remaining 0.15 s reaches frame 1 of the third, hence the final
  // 0, 1.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1}));
}

TEST_F(VideoClip, AnMjpegClipInAviPlaysToo) {
  const auto avi = folder / "clip.avi";
  ASSERT_TRUE(video_test::WriteClip(avi, 3, 32, 32, kFps, AV_CODEC_ID_MJPEG));
  VideoPlayer player;
  auto texture = std::make_shared<Texture>(8, 8);
  player.SetTarget(texture);
  ASSERT_TRUE(player.Open(avi));
  player.Play();
  for (int i = 0; i < 20 && !player.EndOfStream(); ++i) player.Update(0.05f);
  EXPECT_TRUE(player.EndOfStream());
  EXPECT_EQ(player.FramesShown(), 3);
  EXPECT_EQ(ColorIndexAtCentre(*texture), 2);
}

TEST_F(VideoClip, MissingGarbageAndRefusedFilesWarnAndLeaveAStoppedPlayer) {
  const std::vector<uint8_t> good = ReadAll(clip);
  // The "head only" case copies the first 40 bytes, which would read past the end of a shorter
  // clip.
  ASSERT_GT(good.size(), 64u);
  // Returns the path it wrote, so the table below can create its files while it is being
  // initialised.
  const auto write = [&](const char* name, const std::string& bytes) {
    platform::files_test::WriteRaw(folder / name, bytes);
    return folder / name;
  };
  const struct {
    const char* what;
    std::filesystem::path file;
  } cases[] = {
      {"missing", folder / "nothing.mp4"},
      {"empty", write("empty.mp4", "")},
      {"text", write("text.mp4", std::string(4000, 'x'))},
      {"head only", write("head.mp4", std::string(good.begin(), good.begin() + 40))},
      // A playlist naming another file is a format we do not read.
      {"playlist", write("list.mp4", "ffconcat version 1.0\nfile '" + clip.string() + "'\n")},
      {"hls", write("list.m3u8", "#EXTM3U\n#EXTINF:1,\n" + clip.string() + "\n")},
      {"folder", folder.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    VideoPlayer player;
    auto texture = std::make_shared<Texture>(16, 16);
    player.SetTarget(texture);
    EXPECT_FALSE(player.Open(c.file));
    EXPECT_FALSE(player.IsOpen());
    player.Play();
    player.Update(1.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.EndOfStream());
    EXPECT_EQ(texture->Width(), 16);
    // One line covers the whole case: Play and Update on a player that failed to open must not log
    // again.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("WARNING: cannot play video ")) << log.Lines()[0];
  }
}

TEST_F(VideoClip, DamagedPictureDataPlaysToAnEndWithoutHarm) {
  const std::vector<uint8_t> good = ReadAll(clip);
  const std::string text(good.begin(), good.end());
  // An MP4 box starts with a 4-byte size followed by its 4-byte type, so these offsets point at
  // the type, and the size of moov sits in the four bytes before its offset.
  const size_t mdat = text.find("mdat");
  const size_t moov = text.find("moov");
  // The muxer writes the pictures first and their index after them.
  ASSERT_NE(mdat, std::string::npos);
  ASSERT_NE(moov, std::string::npos);
  ASSERT_LT(mdat, moov);
  const struct {
    const char* what;
    uint8_t mask;  // 0: zeroed, else xor-ed
  } cases[] = {{"scrambled", 0x5a}, {"zeroed", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Damage begins past the mdat type and a quarter of the way towards moov, which leaves the
    // start of the picture data whole for Open. It stops at least eight bytes before the moov
    // type, so that box's size field survives and the index can still be read.
    std::vector<uint8_t> bytes = good;
    // Every picture after the first: the index still promises them.
    for (size_t i = mdat + 4 + (moov - mdat) / 4; i + 8 < moov; ++i) bytes[i] = c.mask ? bytes[i] ^ c.mask : 0;
    const auto file = folder / (std::string(c.what) + ".mp4");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    VideoPlayer player;
    auto texture = std::make_shared<Texture>(8, 8);
    player.SetTarget(texture);
    ASSERT_TRUE(player.Open(file));
    player.Play();
    for (int i = 0; i < 100 && !player.EndOfStream(); ++i) player.Update(0.05f);
    EXPECT_TRUE(player.EndOfStream());
    EXPECT_FALSE(player.IsPlaying());
    // Open already shows the first picture. How many damaged ones still decode is left open, so
    // only the bounds are checked.
    EXPECT_GE(player.FramesShown(), 1);
    EXPECT_LE(player.FramesShown(), kFrames);
    EXPECT_EQ(texture->Width(), 64);
  }
  // Damage is worth one line per file at most, never one per packet.
  EXPECT_LE(log.Lines().size(), 2u);
  for (const std::string& line : log.Lines()) EXPECT_TRUE(line.starts_with("WARNING: video ")) << line;
}

TEST_F(VideoClip, APictureLargerThanTheCapIsRefusedAtOpen) {
  const auto wide = folder / "wide.avi";
  // The message below expects 4112, which puts the cap at 4096. The height stays at 16, so the
  // width alone causes the refusal.
  ASSERT_TRUE(video_test::WriteClip(wide, 1, platform::video::Decoder::kMaxFrameSize + 16, 16, kFps,
                                    AV_CODEC_ID_MJPEG));
  VideoPlayer player;
  auto texture = std::make_shared<Texture>(8, 8);
  player.SetTarget(texture);
  EXPECT_FALSE(player.Open(wide));
  EXPECT_TRUE(log.Contains("WARNING: cannot play video " + wide.string() + ": picture size 4112x16 out of range"));
  // The refusal has to come before the target is resized.
  EXPECT_EQ(texture->Width(), 8);
}

TEST(VideoNullBackend, OpensNothingAndSaysSo) {
  platform::log::Capture log;
  TempFolder folder;
  const auto clip = folder / "clip.mp4";
  // A valid clip, so the failure to open is the backend's and not the file's.
  ASSERT_TRUE(video_test::WriteClip(clip, 2, 16, 16, kFps));
  VideoPlayer player(Backend::Null);
  EXPECT_FALSE(player.Open(clip));
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(log.Contains("WARNING: no video playback here, not playing " + clip.string()));
}

}  // namespace

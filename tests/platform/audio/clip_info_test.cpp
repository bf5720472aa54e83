/*
 * Checks that a clip's rate, channel count and length are read from the headers of WAV and Ogg
 * Vorbis files. Tests put a file together in memory, and Read saves it to a temp folder and parses
 * it. Well-formed files come first, then ones with extra chunks, overstated sizes, compressed data
 * or foreign pages, and last the broken ones. A failure must give both an empty result and an
 * error text.
 */
#include "platform/audio/clip_info.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_test_util.h"

namespace platform::audio {
namespace {

using audio_test::Bytes;
using audio_test::OggPage;
using audio_test::OggVorbis;
using audio_test::Riff;
using audio_test::TempFolder;
using audio_test::VorbisIdent;
using audio_test::Wav;
using audio_test::WavFmtChunk;
using audio_test::WavFormat;

// The file name has no extension, so the format has to be found from the content. Each call
// replaces the file of the one before. The error text is handed out only if the caller asks for
// it.
std::optional<ClipInfo> Read(const TempFolder& tmp, const Bytes& bytes, std::string* error = nullptr) {
  const auto path = tmp / "clip";
  bytes.Save(path);
  std::string e;
  auto info = ReadClipInfo(path, e);
  if (error) *error = e;
  return info;
}

TEST(AudioClipInfo, WavFormats) {
  struct Case {
    const char* what;
    WavFormat format;
    int64_t frames;
  };
  const Case cases[] = {
      {"mono 16 bit", {22050, 1, 16, false}, 11025},
      {"stereo 16 bit", {44100, 2, 16, false}, 4410},
      {"mono 8 bit, odd data size", {8000, 1, 8, false}, 801},
      {"stereo float", {48000, 2, 32, true}, 960},
      {"empty data", {22050, 1, 16, false}, 0},
  };
  TempFolder tmp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto info = Read(tmp, Wav(c.format, c.frames));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frequency, c.format.rate);
    EXPECT_EQ(info->channels, c.format.channels);
    // Samples are counted per channel: 4410 stereo 16-bit frames take 17640 bytes but must read as
    // 4410. Empty data is a valid clip of length 0.
    EXPECT_EQ(info->samples, c.frames);
  }
}

TEST(AudioClipInfo, WavSkipsOtherChunksWithTheirPadding) {
  TempFolder tmp;
  const WavFormat f{22050, 2, 16, false};
  Bytes chunks;
  chunks.Text("LIST").U32(3).Text("abc").U8(0);  // odd size, one pad byte
  chunks.Append(WavFmtChunk(f));
  // Five bytes and one for padding. A reader that took the size as it stands would look for the
  // next chunk one byte too early.
  chunks.Text("junk").U32(5).Zeros(6);
  // 400 bytes at 4 bytes per stereo frame make 100 frames.
  chunks.Text("data").U32(400).Zeros(400);
  auto info = Read(tmp, Riff(chunks));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->samples, 100);
}

TEST(AudioClipInfo, WavDataSizeIsLimitedToTheFile) {
  TempFolder tmp;
  const WavFormat f{22050, 1, 16, false};
  Bytes chunks = WavFmtChunk(f);
  // The chunk claims nearly 4 GB, but the 1000 bytes present hold 500 mono frames.
  chunks.Text("data").U32(0xFFFFFFFF).Zeros(1000);  // streamed or cut short
  auto info = Read(tmp, Riff(chunks));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->samples, 500);
}

TEST(AudioClipInfo, WavCompressedNeedsFactChunk) {
  TempFolder tmp;
  Bytes fmt;
  // Format tag 2 is Microsoft ADPCM, in blocks of 512 bytes with 1012 samples each. The body is 20
  // bytes because the last two fields extend the basic 16.
  fmt.Text("fmt ").U32(20).U16(2).U16(1).U32(22050).U32(11100).U16(512).U16(4).U16(2).U16(1012);
  Bytes withFact = fmt;
  // 1536 bytes are 3 blocks, and 3 * 1012 = 3036 samples. The byte count and 4-bit depth alone
  // would suggest 3072.
  withFact.Text("fact").U32(4).U32(3036);
  withFact.Text("data").U32(1536).Zeros(1536);
  auto info = Read(tmp, Riff(withFact));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->samples, 3036);

  // The same file without the fact chunk must be refused, not given an estimated length.
  Bytes noFact = fmt;
  noFact.Text("data").U32(1536).Zeros(1536);
  EXPECT_FALSE(Read(tmp, Riff(noFact)));
}

TEST(AudioClipInfo, OggVorbisLengthFromLastPage) {
  TempFolder tmp;
  auto info = Read(tmp, OggVorbis(2, 44100, 66150));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frequency, 44100);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->samples, 66150);
}

TEST(AudioClipInfo, OggIgnoresPagesWithoutGranuleAndOtherStreams) {
  TempFolder tmp;
  Bytes filler;
  filler.Zeros(50);
  // The stream under test has serial 7 and ends at 22050. Both pages added below come later in the
  // file and must not replace that length.
  Bytes b = OggVorbis(1, 22050, 22050, 7);
  b.Append(OggPage(7, 3, ~uint64_t{0}, filler));  // no packet ends on it
  b.Append(OggPage(8, 0, 999999, filler));        // another logical stream
  auto info = Read(tmp, b);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->samples, 22050);
}

TEST(AudioClipInfo, BrokenFilesFailWithAReason) {
  const WavFormat f{};
  Bytes noData = Riff(WavFmtChunk(f));
  Bytes noFormat;
  noFormat.Text("data").U32(4).Zeros(4);
  Bytes zeroChannels;
  // The block size of 2 looks plausible, so the channel count itself has to be checked.
  zeroChannels.Text("fmt ").U32(16).U16(1).U16(0).U32(22050).U32(0).U16(2).U16(16);
  zeroChannels.Text("data").U32(4).Zeros(4);
  Bytes shortFormat;
  // A format chunk of 8 bytes is complete as declared but too short for the 16 that the basic
  // fields need.
  shortFormat.Text("fmt ").U32(8).Zeros(8).Text("data").U32(4).Zeros(4);
  // A whole, well-formed page whose packet belongs to another codec, so finding OggS is not
  // enough.
  Bytes notVorbis = OggPage(1, 0, 0, Bytes().U8(0).Text("OpusHead").Zeros(11));
  Bytes oggHeaderOnly;
  // 14 bytes in all, while the fixed part of a page header is 27.
  oggHeaderOnly.Text("OggS").Zeros(10);
  // Only the rate is bad here; a length in seconds could not be worked out from it.
  Bytes zeroRate = OggPage(1, 0, 0, VorbisIdent(2, 0));
  Bytes text;
  text.Text("this is not a sound file at all");
  Bytes truncatedRiff;
  // The chunk announces 16 bytes, but the file ends after 4.
  truncatedRiff.Text("RIFF").U32(100).Text("WAVE").Text("fmt ").U32(16).Zeros(4);

  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", Bytes()},
      {"no data chunk", noData},
      {"no format chunk", Riff(noFormat)},
      {"zero channels", Riff(zeroChannels)},
      {"format chunk too small", Riff(shortFormat)},
      {"format chunk cut off", truncatedRiff},
      {"ogg but not vorbis", notVorbis},
      {"ogg page cut off", oggHeaderOnly},
      {"vorbis with rate 0", zeroRate},
      {"text", text},
  };
  TempFolder tmp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new string for each case, so an earlier message cannot satisfy the check below.
    std::string error;
    EXPECT_FALSE(Read(tmp, c.bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(AudioClipInfo, MissingFileAndFolderFail) {
  TempFolder tmp;
  std::string error;
  EXPECT_FALSE(ReadClipInfo(tmp / "missing.wav", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  // A folder exists and can sometimes even be opened like a file, so it is tried apart from the
  // missing path.
  EXPECT_FALSE(ReadClipInfo(tmp.path(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::audio

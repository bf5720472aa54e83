/*
 * Checks pictures and textures on the CPU: packing of colours, pixel access, reading and writing
 * of PNG data, loading by name through a cache, and the making of mip levels. An image is plain
 * RGBA bytes as files hold them, while a texture has a pixel format, a version that rises when it
 * changes, and the opposite row order. Tests that touch files use temporary folders. The one that
 * loads by name also swaps the global resource root, and so clears the texture cache before and
 * after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/render/mip_chain.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/resources/resource_root.h"

using namespace platform::render;

// Red takes the top five bits, green the middle six and blue the lowest five.
TEST(RenderTexture, Rgb565PacksEachChannelToItsBits) {
  struct Case {
    glm::vec4 color;
    uint16_t packed;
  };
  // In the last case red 2 is cut to 1 and gives F800, green -1 becomes 0, and blue 0.5 x 31 =
  // 15.5 gives 16, hex 10.
  const std::array<Case, 6> cases = {{
      {{0, 0, 0, 1}, 0x0000},
      {{1, 1, 1, 1}, 0xFFFF},
      {{1, 0, 0, 1}, 0xF800},
      {{0, 1, 0, 1}, 0x07E0},
      {{0, 0, 1, 1}, 0x001F},
      {{2, -1, 0.5f, 1}, 0xF810},  // clamped; half of 31 rounds to 16
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(PackRgb565(c.color), c.packed) << c.color.r << " " << c.color.g << " " << c.color.b;
    const glm::vec4 back = UnpackRgb565(c.packed);
    // Packing may shift a channel by up to one step, and green has twice as many steps as red.
    // Alpha has no bits at all, so it comes back as 1.
    EXPECT_NEAR(back.r, std::clamp(c.color.r, 0.0f, 1.0f), 1.0f / 31);
    EXPECT_NEAR(back.g, std::clamp(c.color.g, 0.0f, 1.0f), 1.0f / 63);
    EXPECT_EQ(back.a, 1.0f);
  }
}

TEST(RenderTexture, PixelsRoundTripInBothFormatsAndOutsideWritesAreIgnored) {
  for (TextureFormat f : {TextureFormat::RGBA8, TextureFormat::RGB565}) {
    Texture t(3, 2, f);
    // 24 bytes for RGBA8 and 12 for RGB565.
    EXPECT_EQ(t.Data().size(), 3u * 2u * (f == TextureFormat::RGBA8 ? 4u : 2u));
    const uint64_t v0 = t.Version();
    t.SetPixel(2, 1, {1, 0, 0, 1});
    EXPECT_GT(t.Version(), v0) << "a change must reach the GPU copy";
    // Columns run from 0 to 2 and rows from 0 to 1, so each of these misses by one. Checking only
    // the flat index would not do: x = 3 in the first row would land on the start of the second.
    t.SetPixel(-1, 0, {1, 1, 1, 1});
    t.SetPixel(3, 0, {1, 1, 1, 1});
    t.SetPixel(0, 2, {1, 1, 1, 1});
    EXPECT_EQ(t.GetPixel(2, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(0, 0).r, 0.0f);
    // The texture has six pixels; a list of five is refused as a whole, not copied as far as it
    // goes.
    EXPECT_FALSE(t.SetPixels(std::vector<glm::vec4>(5)));  // wrong count: nothing changes
    EXPECT_EQ(t.GetPixel(2, 1), glm::vec4(1, 0, 0, 1));
  }
}

TEST(RenderTexture, SizesAreClampedSoNoHugeOrEmptyBufferIsMade) {
  platform::log::Capture logs;
  Texture zero(0, -5);
  EXPECT_EQ(zero.Width(), 1);
  EXPECT_EQ(zero.Height(), 1);
  Texture huge(1 << 30, 2);
  EXPECT_EQ(huge.Width(), Texture::kMaxSize);
  // The cast comes first so that the product is worked out in size_t.
  EXPECT_EQ(huge.Data().size(), static_cast<size_t>(Texture::kMaxSize) * 2 * 4);
  // One warning for each texture, even though both sides of the first were out of range.
  EXPECT_EQ(logs.Count("WARNING: texture size"), 2u);
}

// The rows are turned over on the way in and again on the way out, so a picture that goes through
// a texture unchanged comes back byte for byte.
TEST(RenderTexture, ImagesAreTopRowFirstAndTexturesBottomRowFirst) {
  Image img;
  img.width = 2;
  img.height = 2;
  // Top row red, bottom row blue.
  img.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  auto t = Texture::FromImage(img);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetPixel(0, 0), glm::vec4(0, 0, 1, 1));  // y = 0 is the bottom row
  EXPECT_EQ(t->GetPixel(1, 1), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(t->ToImage().rgba, img.rgba);
  EXPECT_EQ(img.At(0, 0), glm::u8vec4(255, 0, 0, 255));
  // Reading outside the image gives transparent black instead of touching the bytes.
  EXPECT_EQ(img.At(5, 0), glm::u8vec4(0, 0, 0, 0));
}

TEST(RenderTexture, PngRoundTripsThroughFileAndMemoryAndJunkDoesNotDecode) {
  Image img;
  img.width = 3;
  img.height = 2;
  // Each pixel gets different red and green values, so swapped pixels or rows would show up in the
  // comparison.
  for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, 255});
  const auto path = std::filesystem::temp_directory_path() / ("emberfall_texture_test_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(SavePng(img, path));
  const Image file = LoadImage(path);
  // Removed at once, because the end of the test checks that a refused save leaves no file at this
  // path.
  std::filesystem::remove(path);
  EXPECT_EQ(file.width, 3);
  EXPECT_EQ(file.height, 2);
  EXPECT_EQ(file.rgba, img.rgba);

  const std::vector<uint8_t> png = EncodePng(img);
  EXPECT_EQ(DecodeImage(png).rgba, img.rgba);
  // The first 20 bytes are a true start of a PNG but hold no picture data.
  const std::vector<uint8_t> junk(png.begin(), png.begin() + 20);
  EXPECT_TRUE(DecodeImage(junk).Empty());
  EXPECT_TRUE(DecodeImage({}).Empty());

  platform::log::Capture logs;
  Image bad = img;
  // 3 x 2 pixels need 24 bytes. Both writers must notice the mismatch, or they would read past the
  // end of the buffer.
  bad.rgba.resize(5);  // does not match its size
  EXPECT_FALSE(SavePng(bad, path));
  EXPECT_TRUE(EncodePng(bad).empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RenderTexture, EncodedPicturesReplaceSizeAndPixelsButKeepTheFormat) {
  Image img;
  img.width = 2;
  img.height = 1;
  img.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  const std::vector<uint8_t> png = EncodePng(img);
  // Starts with another size and a format the PNG does not use, to tell what is replaced from what
  // is kept.
  Texture t(512, 512, TextureFormat::RGB565);
  const uint64_t before = t.Version();
  ASSERT_TRUE(t.LoadImageData(png));
  EXPECT_EQ(t.Width(), 2);
  EXPECT_EQ(t.Height(), 1);
  EXPECT_EQ(t.Format(), TextureFormat::RGB565);
  // Full and zero channels survive RGB565 exactly, so plain equality works here.
  EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(t.GetPixel(1, 0), glm::vec4(0, 0, 1, 1));
  EXPECT_GT(t.Version(), before);
  // Begins like a PNG and then breaks off, so looking at the first bytes alone would not reject
  // it.
  const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 0, 0};
  EXPECT_FALSE(t.LoadImageData(junk));
  EXPECT_EQ(t.Width(), 2) << "a failed load leaves the texture as it was";
}

namespace {

Image Plain(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  // The cast to size_t keeps the byte count from being worked out in int.
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
  return img;
}

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A small PNG whose header claims width x height (stb reads no checksum).
std::string ClaimedPng(uint32_t width, uint32_t height) {
  // A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of its header
  // chunk, so the width sits at byte 16 and the height at 20.
  std::string png = AsText(EncodePng(Plain(1, 1)));
  for (int i = 0; i < 4; ++i) {
    // Both numbers are stored highest byte first: 16000 is 3E80 in hex and is written as 00 00 3E
    // 80.
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return png;
}

std::string Jpeg(int w, int h) {
  const Image img = Plain(w, h);
  std::string out;
  // The encoder hands over its output in pieces, so the callback appends to the string passed in
  // as its context.
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &out, w, h, 4, img.rgba.data(), 90);
  return out;
}

}  // namespace

// A picture too large is refused from its header, before a pixel is
// decoded; every refusal is remembered, so the next use costs nothing.
TEST(RenderTexture, PicturesTooLargeAreRefusedBeforeDecodingAndEveryFailureIsRemembered) {
  struct Case {
    const char* path;
    const char* file;  // under the resource root; nullptr: none
    std::string bytes;
    int width;         // 0: refused
    std::string warning;
  };
  platform::files_test::TempFolder folder;
  const std::string root = folder.path().string();
  // 8192 is the largest side that loads and 8193 the first that does not, tried for width in a PNG
  // and for height in a JPEG. The other cases are a header that lies, a file that is no picture
  // and a name with no file.
  const Case cases[] = {
      {"Big/Edge", "Big/Edge.png", AsText(EncodePng(Plain(8192, 1))), 8192, ""},
      {"Big/Wide", "Big/Wide.png", AsText(EncodePng(Plain(8193, 1))), 0,
       "WARNING: image " + root + "/Big/Wide.png is 8193x1, more than 8192 pixels a side; not loaded"},
      {"Big/Tall", "Big/Tall.jpg", Jpeg(1, 8193), 0,
       "WARNING: image " + root + "/Big/Tall.jpg is 1x8193, more than 8192 pixels a side; not loaded"},
      {"Big/Huge", "Big/Huge.png", ClaimedPng(16000, 16000), 0,
       "WARNING: image " + root + "/Big/Huge.png is 16000x16000, more than 8192 pixels a side; not loaded"},
      {"Big/Junk", "Big/Junk.png", "not a picture", 0, "WARNING: cannot read image " + root + "/Big/Junk.png"},
      {"Big/None", nullptr, "", 0, "WARNING: texture Big/None not found"},
  };
  const std::filesystem::path saved = platform::ResourceRoot();
  platform::SetResourceRoot(folder.path());
  std::filesystem::create_directories(folder / "Big");
  // Without this, a result remembered under the former root could answer for one of these names.
  ClearTextureCache();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.file) platform::files_test::WriteRaw(folder / c.file, c.bytes);
    platform::log::Capture logs;
    const TexturePtr first = LoadTexture(c.path);
    EXPECT_EQ(first ? first->Width() : 0, c.width);
    if (c.warning.empty()) {
      EXPECT_TRUE(logs.Lines().empty());
    } else {
      ASSERT_EQ(logs.Lines().size(), 1u);
      EXPECT_EQ(logs.Lines()[0], c.warning);
    }
    // A good picture put in its place is not looked at until the cache is cleared.
    const std::string good = AsText(EncodePng(Plain(2, 2)));
    // Keeps the case's own file name, so Tall.jpg now holds PNG bytes. It still loads further
    // down, as the decoder goes by the content and not by the ending.
    platform::files_test::WriteRaw(folder / (c.file ? c.file : "Big/None.png"), good);
    logs.Clear();
    // For a good picture this is the same texture object as before, for a failure null again, and
    // no second warning is logged.
    EXPECT_EQ(LoadTexture(c.path), first);
    EXPECT_TRUE(logs.Lines().empty());
  }
  ClearTextureCache();
  for (const Case& c : cases) {
    // With the cache empty the files are read anew, and the earlier refusals no longer count: each
    // name now gives the 2 x 2 picture.
    const TexturePtr again = LoadTexture(c.path);
    ASSERT_TRUE(again) << c.path;
    EXPECT_EQ(again->Width(), 2) << c.path;
  }
  ClearTextureCache();
  platform::SetResourceRoot(saved);

  // Bytes in memory (a downloaded picture) are held to the same limit.
  const std::vector<uint8_t> wide = EncodePng(Plain(8193, 1));
  // Without a limit the same bytes decode, which shows that the refusal on the next line comes
  // from the limit and not from the data.
  EXPECT_EQ(DecodeImage(wide).width, 8193);
  EXPECT_TRUE(DecodeImage(wide, Texture::kMaxSize).Empty());
  const std::string huge = ClaimedPng(16000, 16000);
  EXPECT_TRUE(DecodeImage(std::vector<uint8_t>(huge.begin(), huge.end()), Texture::kMaxSize).Empty());
  Texture t(4, 4);
  // The texture applies the limit by itself and keeps its former size when it refuses.
  EXPECT_FALSE(t.LoadImageData(wide));
  EXPECT_EQ(t.Width(), 4);
}

// Mip levels made on the CPU: each half the last, averaging what it
// covers, odd edges folded in rather than dropped, in either format.
TEST(RenderMipChain, EachLevelAveragesTheOneAboveItOddEdgesIncluded) {
  // Each side is halved and rounded down but does not fall below 1, so 5 x 1 becomes 2 x 1 and the
  // chain ends at 1 x 1.
  EXPECT_EQ(HalfSize({8, 4}), glm::ivec2(4, 2));
  EXPECT_EQ(HalfSize({5, 1}), glm::ivec2(2, 1));
  EXPECT_EQ(HalfSize({1, 1}), glm::ivec2(1, 1));

  // 2 x 2 black and white checks average to mid-grey.
  const std::vector<uint8_t> checks = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
  // Two blacks and two whites add up to 510; a quarter of that is 127.5, rounded up to 128. Alpha
  // is 255 in all four pixels and stays so.
  EXPECT_EQ(HalfLevel(checks, {2, 2}, TextureFormat::RGBA8), (std::vector<uint8_t>{128, 128, 128, 255}));

  // Three columns: the last (bright) one is folded into the single pixel.
  const std::vector<uint8_t> row = {0, 0, 0, 0, 0, 0, 0, 0, 240, 240, 240, 240};
  // (0 + 0 + 240) / 3 = 80. Taking only the first two columns would give 0 and lose the bright
  // edge.
  EXPECT_EQ(HalfLevel(row, {3, 1}, TextureFormat::RGBA8), (std::vector<uint8_t>{80, 80, 80, 80}));

  // RGB565 averages per channel: full red beside black gives half red.
  Texture t(2, 1, TextureFormat::RGB565);
  // Only the left pixel is set; the right one stays black as the texture was created.
  t.SetPixel(0, 0, {1, 0, 0, 1});
  const std::vector<uint8_t> half = HalfLevel(t.Data(), {2, 1}, TextureFormat::RGB565);
  uint16_t v = 0;
  // The level is a list of bytes, so the 16-bit pixel is copied out before its bits are read.
  std::memcpy(&v, half.data(), 2);
  // Red sits above bit 11: the average of 31 and 0 is 15.5, rounded to 16. Averaging the packed
  // bytes instead would let red spill into green, which the next line rules out.
  EXPECT_EQ(v >> 11, 16);
  EXPECT_EQ((v >> 5) & 63, 0);
}

/*
 * Checks textures held in memory: packing to RGB565, pixel access, size limits, row order and the
 * way to and from images and PNG data. Images hold their top row first and textures their bottom
 * row first, so the conversions between them flip the rows. Bad input is expected to leave the
 * target unchanged or give an empty result, and the version number must rise when pixels change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

using namespace platform::render;

TEST(RenderTexture, Rgb565PacksEachChannelToItsBits) {
  struct Case {
    glm::vec4 color;
    uint16_t packed;
  };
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
    // The tolerance is one step of the channel: 1/31 for the five bits of red, 1/63 for the six of
    // green. Red 2 is compared as 1, since packing clamps.
    EXPECT_NEAR(back.r, std::clamp(c.color.r, 0.0f, 1.0f), 1.0f / 31);
    EXPECT_NEAR(back.g, std::clamp(c.color.g, 0.0f, 1.0f), 1.0f / 63);
    // RGB565 has no bits for alpha, so unpacking gives full opacity.
    EXPECT_EQ(back.a, 1.0f);
  }
}

TEST(RenderTexture, PixelsRoundTripInBothFormatsAndOutsideWritesAreIgnored) {
  for (TextureFormat f : {TextureFormat::RGBA8, TextureFormat::RGB565}) {
    Texture t(3, 2, f);
    // 3 x 2 pixels take 24 bytes in RGBA8 and 12 in RGB565.
    EXPECT_EQ(t.Data().size(), 3u * 2u * (f == TextureFormat::RGBA8 ? 4u : 2u));
    const uint64_t v0 = t.Version();
    t.SetPixel(2, 1, {1, 0, 0, 1});
    EXPECT_GT(t.Version(), v0) << "a change must reach the GPU copy";
    // One step past the left, right and top edges. With x = 3 a plain y * width + x index would
    // land on pixel (0, 1), so the bounds must be checked per axis.
    t.SetPixel(-1, 0, {1, 1, 1, 1});
    t.SetPixel(3, 0, {1, 1, 1, 1});
    t.SetPixel(0, 2, {1, 1, 1, 1});
    EXPECT_EQ(t.GetPixel(2, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(0, 0).r, 0.0f);
    EXPECT_FALSE(t.SetPixels(std::vector<glm::vec4>(5)));  // wrong count: nothing changes
    EXPECT_EQ(t.GetPixel(2, 1), glm::vec4(1, 0, 0, 1));
  }
}

TEST(RenderTexture, SizesAreClampedSoNoHugeOrEmptyBufferIsMade) {
  platform::log::Capture logs;
  Texture zero(0, -5);
  EXPECT_EQ(zero.Width(), 1);
  EXPECT_EQ(zero.Height(), 1);
  // Unclamped, this would ask for 2^30 x 2 x 4 bytes, which is 8 GiB.
  Texture huge(1 << 30, 2);
  EXPECT_EQ(huge.Width(), Texture::kMaxSize);
  EXPECT_EQ(huge.Data().size(), static_cast<size_t>(Texture::kMaxSize) * 2 * 4);
  // One warning per texture, even though both sides of the first were out of range.
  EXPECT_EQ(logs.Count("WARNING: texture size"), 2u);
}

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
  // Going back flips the rows again, so the bytes match the source exactly.
  EXPECT_EQ(t->ToImage().rgba, img.rgba);
  EXPECT_EQ(img.At(0, 0), glm::u8vec4(255, 0, 0, 255));
  // Reading outside an image gives transparent black.
  EXPECT_EQ(img.At(5, 0), glm::u8vec4(0, 0, 0, 0));
}

TEST(RenderTexture, PngRoundTripsThroughFileAndMemoryAndJunkDoesNotDecode) {
  Image img;
  img.width = 3;
  img.height = 2;
  // Red climbs by 40 and green falls by 1 per pixel, so no two pixels match and a swapped row or
  // channel would show.
  for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, 255});
  // The process id keeps test runs at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("emberfall_texture_test_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(SavePng(img, path));
  const Image file = LoadImage(path);
  // Removed before the checks, and the last line of the test relies on it: the refused save must
  // not have made the file again.
  std::filesystem::remove(path);
  EXPECT_EQ(file.width, 3);
  EXPECT_EQ(file.height, 2);
  EXPECT_EQ(file.rgba, img.rgba);

  const std::vector<uint8_t> png = EncodePng(img);
  EXPECT_EQ(DecodeImage(png).rgba, img.rgba);
  // Twenty bytes hold the 8-byte PNG signature and only the start of the header chunk, so the data
  // looks like a PNG but breaks off.
  const std::vector<uint8_t> junk(png.begin(), png.begin() + 20);
  EXPECT_TRUE(DecodeImage(junk).Empty());
  EXPECT_TRUE(DecodeImage({}).Empty());

  platform::log::Capture logs;
  Image bad = img;
  // 3 x 2 pixels need 24 bytes.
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
  Texture t(512, 512, TextureFormat::RGB565);
  const uint64_t before = t.Version();
  ASSERT_TRUE(t.LoadImageData(png));
  EXPECT_EQ(t.Width(), 2);
  EXPECT_EQ(t.Height(), 1);
  EXPECT_EQ(t.Format(), TextureFormat::RGB565);
  // Pure red and blue use channel values of 0 or full, which RGB565 holds without loss, so exact
  // comparison works.
  EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(t.GetPixel(1, 0), glm::vec4(0, 0, 1, 1));
  EXPECT_GT(t.Version(), before);
  const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 0, 0};
  EXPECT_FALSE(t.LoadImageData(junk));
  EXPECT_EQ(t.Width(), 2) << "a failed load leaves the texture as it was";
}

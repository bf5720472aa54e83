// The threaded texture rescaler: nearest and bilinear results, the row
// slices over threads, one-pixel sources, refused sizes and two scalings
// at once.
#include "game/effects/clTextureScale.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/log/log.h"

namespace {

using platform::render::Texture;
using Mode = clTextureScale::eMode;

// Red runs 0 → 1 from the left column to the right, green from the bottom
// row to the top; blue numbers the pixels.
std::shared_ptr<Texture> Gradient(int w, int h) {
  auto t = std::make_shared<Texture>(w, h);
  std::vector<glm::vec4> px;
  // Pixels go in row by row from the bottom, so (x, y) is entry y * w + x, the index the tests
  // below use. A side of one pixel has no ramp, since w - 1 would divide by zero, so its channel
  // is a flat 0.5.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.push_back({w > 1 ? float(x) / float(w - 1) : 0.5f, h > 1 ? float(y) / float(h - 1) : 0.5f,
                    float(y * w + x) / float(w * h), 1});
  // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
  // function that returns one.
  EXPECT_TRUE(t->SetPixels(px));
  return t;
}

std::shared_ptr<Texture> Filled(int w, int h, const glm::vec4& c) {
  auto t = std::make_shared<Texture>(w, h);
  t->Fill(c);
  return t;
}

// Colours as the 8-bit texture stores them.
constexpr float kByte = 1.0f / 255.0f;

TEST(EffectsTextureScale, PointDoublesEveryPixelAndHalvingPicksEveryOther) {
  auto src = Gradient(2, 2);
  // Read back from the texture and not worked out again: channels are rounded to 8 bits when
  // stored, so only stored values can be compared exactly.
  const auto before = src->GetPixels();
  ASSERT_TRUE(clTextureScale::Point(*src, 4, 4));
  ASSERT_EQ(src->Width(), 4);
  ASSERT_EQ(src->Height(), 4);
  // The integer halves repeat each source pixel over a 2 x 2 block: destination (3, 2) reads
  // source (1, 1), entry 1 * 2 + 1 = 3.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(src->GetPixel(x, y), before[static_cast<size_t>((y / 2) * 2 + x / 2)]);

  auto big = Gradient(4, 4);
  const auto all = big->GetPixels();
  ASSERT_TRUE(clTextureScale::Point(*big, 2, 2));
  // Destination (1, 1) reads source (2, 2), entry 2 * 4 + 2 = 10; the odd rows and columns are
  // dropped.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(big->GetPixel(x, y), all[static_cast<size_t>(2 * y * 4 + 2 * x)]);
}

TEST(EffectsTextureScale, BilinearOfALinearRampStaysALinearRamp) {
  // Destination x maps to source (w - 1) x / newWidth, so red is x / newWidth.
  auto src = Gradient(5, 3);
  ASSERT_TRUE(clTextureScale::Bilinear(*src, 8, 6));
  ASSERT_EQ(src->Width(), 8);
  ASSERT_EQ(src->Height(), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const glm::vec4 c = src->GetPixel(x, y);
      // Column 7 reads source x = 4 * 7 / 8 = 3.5, where red is 3.5 / 4 = 0.875, so the ramp stops
      // short of 1. The tolerance exceeds one 8-bit step because both the source and the result
      // are rounded.
      EXPECT_NEAR(c.r, float(x) / 8.0f, 1.5f * kByte) << x << "," << y;
      EXPECT_NEAR(c.g, float(y) / 6.0f, 1.5f * kByte) << x << "," << y;
      EXPECT_NEAR(c.a, 1.0f, kByte);
    }
}

TEST(EffectsTextureScale, EverySliceCountGivesTheSameResult) {
  for (Mode mode : {Mode::POINT, Mode::BILINEAR}) {
    auto reference = Gradient(7, 5);
    // Scale returns the number of row slices it used; the single slice gives the pixels the
    // threaded runs must match.
    ASSERT_EQ(clTextureScale::Scale(*reference, 11, 9, mode, 1), 1);
    const auto expected = reference->GetPixels();
    // The slice count stays between 1 and the new height: 32 threads for 9 rows give 9 slices,
    // while 0 and -3 give 1. Nine rows do not divide evenly by 2 or 4, so slices of unequal height
    // are covered too.
    const struct {
      int threads;
      int slices;
    } cases[] = {{2, 2}, {3, 3}, {4, 4}, {9, 9}, {32, 9}, {0, 1}, {-3, 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.threads);
      auto t = Gradient(7, 5);
      EXPECT_EQ(clTextureScale::Scale(*t, 11, 9, mode, c.threads), c.slices);
      // Compared exactly, so a row skipped or blended differently at a slice border fails.
      EXPECT_EQ(t->GetPixels(), expected);
    }
  }
}

TEST(EffectsTextureScale, OnePixelWideOrHighSourcesScaleToTheirOwnColours) {
  const glm::vec4 teal{0.2f, 0.6f, 0.8f, 1};
  for (Mode mode : {Mode::POINT, Mode::BILINEAR}) {
    SCOPED_TRACE(mode == Mode::POINT ? "point" : "bilinear");
    // A single pixel has no neighbour to blend with, so both modes must give back its colour
    // everywhere.
    auto dot = Filled(1, 1, teal);
    ASSERT_EQ(clTextureScale::Scale(*dot, 6, 5, mode, 4), 4);
    for (const glm::vec4& c : dot->GetPixels()) {
      EXPECT_NEAR(c.r, teal.r, kByte);
      EXPECT_NEAR(c.g, teal.g, kByte);
      EXPECT_NEAR(c.b, teal.b, kByte);
    }
    // A column: every destination row keeps the colour of its source row's
    // span; a row: likewise per column.
    auto column = Gradient(1, 4);
    ASSERT_GT(clTextureScale::Scale(*column, 3, 8, mode, 3), 0);
    for (int y = 0; y < 8; ++y) {
      const glm::vec4 left = column->GetPixel(0, y);
      // With one source column nothing varies along x, so the row must match exactly, in both
      // modes.
      for (int x = 1; x < 3; ++x) EXPECT_EQ(column->GetPixel(x, y), left);
      EXPECT_NEAR(left.r, 0.5f, kByte);
    }
    auto row = Gradient(4, 1);
    ASSERT_GT(clTextureScale::Scale(*row, 8, 3, mode, 3), 0);
    for (int x = 0; x < 8; ++x) {
      const glm::vec4 bottom = row->GetPixel(x, 0);
      for (int y = 1; y < 3; ++y) EXPECT_EQ(row->GetPixel(x, y), bottom);
      EXPECT_NEAR(bottom.g, 0.5f, kByte);
    }
  }
}

TEST(EffectsTextureScale, SizesOutsideTheTextureLimitsAreRefusedAndTheTextureKept) {
  // Each case breaks the limit on one side only, so width and height are each shown to be checked;
  // kMaxSize + 1 is the first size too large.
  const struct {
    int w;
    int h;
  } cases[] = {{0, 4}, {4, 0}, {-2, 4}, {4, -1}, {Texture::kMaxSize + 1, 4}, {4, Texture::kMaxSize + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto t = Gradient(3, 3);
    const auto before = t->GetPixels();
    platform::log::Capture log;
    EXPECT_FALSE(clTextureScale::Point(*t, c.w, c.h));
    EXPECT_FALSE(clTextureScale::Bilinear(*t, c.w, c.h));
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->GetPixels(), before);
    // Two refused calls, one line each.
    EXPECT_EQ(log.Count("WARNING: clTextureScale -> size refused: " + std::to_string(c.w) + " x " +
                        std::to_string(c.h)),
              2u);
  }
}

TEST(EffectsTextureScale, TwoScalingsAtOnceEachGetTheirOwnRightResult) {
  auto reference = Gradient(9, 7);
  ASSERT_TRUE(clTextureScale::Bilinear(*reference, 13, 17));
  const auto expectedBilinear = reference->GetPixels();
  auto pointReference = Gradient(6, 6);
  ASSERT_TRUE(clTextureScale::Point(*pointReference, 3, 12));
  const auto expectedPoint = pointReference->GetPixels();

  // Plain bools are enough: each is written by one thread, and bilinearOk is read here only after
  // the join.
  bool bilinearOk = true, pointOk = true;
  std::thread other([&] {
    for (int i = 0; i < 25; ++i) {
      auto t = Gradient(9, 7);
      clTextureScale::Bilinear(*t, 13, 17);
      bilinearOk = bilinearOk && t->GetPixels() == expectedBilinear;
    }
  });
  for (int i = 0; i < 25; ++i) {
    auto t = Gradient(6, 6);
    clTextureScale::Point(*t, 3, 12);
    pointOk = pointOk && t->GetPixels() == expectedPoint;
  }
  other.join();
  EXPECT_TRUE(bilinearOk);
  EXPECT_TRUE(pointOk);
}

TEST(EffectsTextureScale, TwoScalingsOfOneTextureRunOneAfterTheOther) {
  const glm::vec4 amber{1, 0.6f, 0.2f, 1};
  auto shared = Filled(16, 16, amber);
  std::thread other([&] {
    for (int i = 0; i < 20; ++i) clTextureScale::Bilinear(*shared, 8 + i % 5, 12);
  });
  for (int i = 0; i < 20; ++i) clTextureScale::Point(*shared, 20, 6 + i % 3);
  other.join();
  // Whichever ran last, the texture is whole: one colour at its size.
  const auto px = shared->GetPixels();
  // The two threads use widths 8 to 12 and 20, so a width from one scaling with pixels from the
  // other would give a wrong count.
  ASSERT_EQ(px.size(), static_cast<size_t>(shared->Width() * shared->Height()));
  for (const glm::vec4& c : px) {
    ASSERT_NEAR(c.r, amber.r, kByte);
    ASSERT_NEAR(c.g, amber.g, kByte);
    ASSERT_NEAR(c.b, amber.b, kByte);
  }
}

}  // namespace

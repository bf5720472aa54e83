// The balanced random selector favours the indices chosen least.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/clAverageSelector.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

namespace {

// A weight is the highest count less the index's own count plus 1, so for counts 5, 0 and 3 it is
// 1, 6 and 3. The plus 1 keeps even the most chosen index possible.
TEST(GameFrameAverageSelector, RangesWeighTheLeastChosenMost) {
  clAverageSelector s;
  s.SetupIndexRange(3);
  ASSERT_EQ(s.arrayCnt, 3);
  s.indexArray = {5, 0, 3};
  const int picked = s.GetAveragedIndex();
  // Weights 1, 6 and 3, laid end to end from 0.
  ASSERT_EQ(s.indexRange.size(), 3u);
  EXPECT_EQ(s.indexRange[0].min, 0);
  EXPECT_EQ(s.indexRange[0].max, 1);
  EXPECT_EQ(s.indexRange[1].min, 1);
  EXPECT_EQ(s.indexRange[1].max, 7);
  EXPECT_EQ(s.indexRange[2].min, 7);
  EXPECT_EQ(s.indexRange[2].max, 10);
  ASSERT_GE(picked, 0);
  ASSERT_LT(picked, 3);
  const int before[] = {5, 0, 3};
  // The pick is random, so the test holds for any index: only the chosen count may rise, and by
  // exactly one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.indexArray[i], before[i] + (i == picked ? 1 : 0));
}

TEST(GameFrameAverageSelector, AFarAheadIndexIsRarelyPickedAndCountsEvenOut) {
  platform::random().Seed(99);
  clAverageSelector s;
  s.SetupIndexRange(3);
  int pickedAhead = 0;
  for (int i = 0; i < 200; ++i) {
    // Each pick raises a count, so the lead is set up anew before every draw.
    s.indexArray = {100, 0, 0};  // index 0 weighs 1 of 203
    if (s.GetAveragedIndex() == 0) ++pickedAhead;
  }
  EXPECT_LE(pickedAhead, 5);

  s.SetupIndexRange(4);
  for (int i = 0; i < 400; ++i) s.GetAveragedIndex();
  const auto [lo, hi] = std::minmax_element(s.indexArray.begin(), s.indexArray.end());
  // An index that falls behind gains weight, which pulls the counts together again.
  EXPECT_LE(*hi - *lo, 5);
}

TEST(GameFrameAverageSelector, NoIndicesLogsAndGivesZero) {
  platform::log::Capture log;
  clAverageSelector s;
  s.SetupIndexRange(0);
  // There is no index 0 here, so only the logged error tells this result from a real pick.
  EXPECT_EQ(s.GetAveragedIndex(), 0);
  EXPECT_TRUE(log.Contains("ERROR: selected random value not found in any index range!"));
}

}  // namespace

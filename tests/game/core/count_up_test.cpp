/*
 * Checks a counter that moves a displayed whole number to a target over several frames. mSnap
 * places the number at once; mStep takes the target and the frame time and returns the number to
 * show.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/clCountUp.h"

namespace {
constexpr float kFrame = 1.0f / 60;
}

TEST(CountUp, RunsMonotonicallyAndLandsExactlyOnTheValueInItsTime) {
  struct Case {
    int64_t from, to;
  };
  // One target lies far beyond 32 bits, and the last case counts down.
  const Case cases[] = {{0, 1}, {0, 7}, {26500, 53000}, {0, 9'000'000'000'000LL}, {500, 120}};
  for (const Case& c : cases) {
    clCountUp count;
    count.mSnap(c.from);
    int64_t last = c.from;
    int frames = 0;
    // A snapped counter is not running yet, so the first step is forced.
    while (count.mRunning() || frames == 0) {
      const int64_t shown = count.mStep(c.to, kFrame);
      if (c.to > c.from)
        EXPECT_GE(shown, last) << c.from << " -> " << c.to;
      else
        EXPECT_LE(shown, last) << c.from << " -> " << c.to;
      last = shown;
      // The two spare frames allow for rounding, and the limit ends a run that never lands.
      ASSERT_LE(++frames, static_cast<int>(clCountUp::cRUN_TIME / kFrame) + 2) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(count.mShown(), c.to);
    EXPECT_EQ(count.mStep(c.to, kFrame), c.to) << "stays on the value";
  }
}

TEST(CountUp, ShowsTheWayBetweenAndANewTargetGoesOnFromTheNumberShown) {
  clCountUp count;
  count.mSnap(0);
  const int64_t early = count.mStep(1000, 0.1f);
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 1000) << "a run, not a jump";
  const int64_t restarted = count.mStep(2000, 0.0f);
  EXPECT_EQ(restarted, early) << "the new run starts where the number stands";
  for (int i = 0; i < 100; ++i) count.mStep(2000, kFrame);
  EXPECT_EQ(count.mShown(), 2000);
  count.mSnap(5);
  EXPECT_EQ(count.mShown(), 5);
  EXPECT_FALSE(count.mRunning());
}

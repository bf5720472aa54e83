// How long a loop without vsync waits to keep to the frame rate asked for.
#include <gtest/gtest.h>

#include "platform/time/time.h"

TEST(FramePacing, AFrameThatCameEarlyWaitsForTheRestOfItsSlotAndNoOtherDoes) {
  const struct {
    double last, now;
    int rate;
    double wait;
  } cases[] = {
      {10.0, 10.004, 60, 1.0 / 60 - 0.004},  // early: the rest of the sixtieth
      {10.0, 10.0, 50, 0.02},                // at once: a whole slot
      {10.0, 10.0166667, 60, 0.0},           // on time
      {10.0, 10.05, 60, 0.0},                // late: no wait to catch up with
      {10.0, 10.001, 0, 0.0},                // nothing asked: no limit
      {10.0, 10.001, -5, 0.0},               // nonsense asked: no limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " fps, " << (c.now - c.last) << " s after");
    EXPECT_NEAR(platform::SecondsBeforeNextFrame(c.last, c.now, c.rate), c.wait, 1e-6);
  }
}

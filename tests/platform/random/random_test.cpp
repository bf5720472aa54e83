/*
 * Checks the random generator through its bounds, repeated draws and reseeding. Seeds are fixed,
 * so a run draws the same numbers each time. Two generators compared here must have made the same
 * number of draws.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/random/random.h"

TEST(Random, RangesKeepTheirEndsAndEmptyRangesAreSafe) {
  platform::Random r(42);
  bool sawMin = false, sawMaxMinusOne = false;
  // The int range leaves out its upper end, while the float range may reach it.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    float f = r.Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
    ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMaxMinusOne);
  // A range that is empty or reversed returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, -2), 5);
}

TEST(Random, SameSeedSameSequenceAndSeededRunsIgnoreTheClock) {
  platform::Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
  // A seeded run stays reproducible through clock reseeds...
  a.SetReproducible(true);
  b.SetReproducible(true);
  a.ReseedFromClock(111);
  b.ReseedFromClock(999);
  EXPECT_EQ(a.NextU32(), b.NextU32());
  // ...while an unseeded one takes the clock.
  platform::Random c(1), d(2);
  c.ReseedFromClock(555);
  d.ReseedFromClock(555);
  EXPECT_EQ(c.NextU32(), d.NextU32());
}

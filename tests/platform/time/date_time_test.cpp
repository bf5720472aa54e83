#include "platform/time/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "platform/time/clock.h"

namespace platform {
namespace {

struct KnownDate {
  DateTime dt;
  int64_t ticks;
};

// Values worked out by hand from the day counts (and cross-checked against
// the Unix epoch, which the system clock counts from).
const KnownDate kKnownDates[] = {
    {{1, 1, 1, 0, 0, 0, 0}, 0},
    {{1, 1, 2, 0, 0, 0, 0}, kTicksPerDay},
    {{1, 1, 1, 0, 0, 1, 0}, kTicksPerSecond},
    {{1, 1, 1, 0, 0, 0, 1}, 1},
    {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
    {{2000, 1, 1, 0, 0, 0, 0}, 630822816000000000},
    // 2000 is a leap year divisible by 400: 29 February exists.
    {{2000, 2, 29, 0, 0, 0, 0}, 630822816000000000 + 59 * kTicksPerDay},
    {{2000, 3, 1, 0, 0, 0, 0}, 630822816000000000 + 60 * kTicksPerDay},
    // 1900 is not a leap year: 1 March follows 28 February.
    {{1900, 3, 1, 0, 0, 0, 0}, 599266080000000000 + 59 * kTicksPerDay},
    {{2024, 6, 15, 13, 45, 30, 1234567},
     // 2024-01-01 is 8766 days after 2000-01-01; 15 June is day 166 of a leap year.
     630822816000000000 + (8766 + 166) * kTicksPerDay + (13 * 3600 + 45 * 60 + 30) * kTicksPerSecond +
         1234567},
    {{9999, 12, 31, 23, 59, 59, 9999999}, kMaxDateTimeTicks},
};

TEST(DateTime, KnownDatesConvertBothWays) {
  for (const KnownDate& k : kKnownDates) {
    SCOPED_TRACE(testing::Message() << k.dt.year << "-" << k.dt.month << "-" << k.dt.day);
    EXPECT_EQ(TicksFromDateTime(k.dt), k.ticks);
    EXPECT_EQ(DateTimeFromTicks(k.ticks), k.dt);
  }
  EXPECT_EQ(TicksFromDateTime(2000, 1, 1), 630822816000000000);
  EXPECT_EQ(TicksFromDateTime(1970, 1, 1, 0, 0, 0), kUnixEpochTicks);
}

TEST(DateTime, DatesThatDoNotExistAreRefused) {
  const DateTime kBad[] = {
      {1900, 2, 29, 0, 0, 0, 0},  {2023, 2, 29, 0, 0, 0, 0}, {2023, 4, 31, 0, 0, 0, 0},
      {2023, 13, 1, 0, 0, 0, 0},  {2023, 0, 1, 0, 0, 0, 0},  {2023, 1, 0, 0, 0, 0, 0},
      {2023, 1, 1, 24, 0, 0, 0},  {2023, 1, 1, 0, 60, 0, 0}, {2023, 1, 1, 0, 0, 60, 0},
      {2023, 1, 1, -1, 0, 0, 0},  {2023, 1, 1, 0, 0, 0, -1}, {2023, 1, 1, 0, 0, 0, 10000000},
      {0, 12, 31, 0, 0, 0, 0},    {10000, 1, 1, 0, 0, 0, 0},
  };
  for (const DateTime& dt : kBad) {
    SCOPED_TRACE(testing::Message() << dt.year << "-" << dt.month << "-" << dt.day << " " << dt.hour << ":"
                                    << dt.minute << ":" << dt.second << "." << dt.fraction);
    EXPECT_EQ(TicksFromDateTime(dt), std::nullopt);
  }
}

TEST(DateTime, EveryDayOfFourHundredYearsRoundTrips) {
  // One full Gregorian cycle, day by day: catches off-by-one month and
  // leap-day mistakes anywhere in the calendar.
  int64_t ticks = *TicksFromDateTime(1600, 1, 1, 6, 30, 15);
  DateTime prev = DateTimeFromTicks(ticks);
  for (int i = 0; i < 146097; ++i) {
    ticks += kTicksPerDay;
    const DateTime dt = DateTimeFromTicks(ticks);
    ASSERT_EQ(TicksFromDateTime(dt), ticks) << dt.year << "-" << dt.month << "-" << dt.day;
    const bool nextDay = dt.day == prev.day + 1 && dt.month == prev.month && dt.year == prev.year;
    const bool nextMonth = dt.day == 1 && (dt.month == prev.month + 1 || (dt.month == 1 && prev.month == 12 &&
                                                                          dt.year == prev.year + 1));
    ASSERT_TRUE(nextDay || nextMonth) << dt.year << "-" << dt.month << "-" << dt.day;
    ASSERT_EQ(dt.hour, 6);
    prev = dt;
  }
  EXPECT_EQ(prev.year, 2000);
  EXPECT_EQ(prev.month, 1);
  EXPECT_EQ(prev.day, 1);
}

TEST(DateTime, AnyStoredTickCountConvertsWithoutFailing) {
  // Stored ticks are not trusted; the far ends still give a calendar date.
  const DateTime before = DateTimeFromTicks(-1);
  EXPECT_EQ(before, (DateTime{0, 12, 31, 23, 59, 59, 9999999}));
  for (int64_t t : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
    const DateTime dt = DateTimeFromTicks(t);
    EXPECT_GE(dt.month, 1);
    EXPECT_LE(dt.month, 12);
    EXPECT_GE(dt.day, 1);
    EXPECT_LE(dt.day, 31);
    EXPECT_GE(dt.fraction, 0);
  }
  EXPECT_LT(DateTimeFromTicks(std::numeric_limits<int64_t>::min()).year, -29000);
  EXPECT_GT(DateTimeFromTicks(std::numeric_limits<int64_t>::max()).year, 29000);
}

TEST(DateTime, NowIsTheLocalTimeOfTheSystemClock) {
  // Local time is UTC shifted by the zone: within a day of the UTC ticks.
  const int64_t utc = kUnixEpochTicks + std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                                .count() *
                                            kTicksPerSecond;
  const int64_t local = NowLocalTicks();
  EXPECT_LT(local - utc, kTicksPerDay);
  EXPECT_GT(local - utc, -kTicksPerDay);
  // The clock service the scenes start with reads the same time.
  const int64_t viaClock = SystemClock().NowLocalTicks();
  EXPECT_GE(viaClock, local);
  EXPECT_LT(viaClock - local, 60 * kTicksPerSecond);
}

}  // namespace
}  // namespace platform

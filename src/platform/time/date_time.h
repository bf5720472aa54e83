#pragma once
// Local wall-clock date and time as ticks: a signed count of 100 ns steps
// since 0001-01-01 00:00 in the proleptic Gregorian calendar, read from the
// device's local time with no zone mark. Saved files store these ticks.
#include <cstdint>
#include <optional>

namespace platform {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 1970-01-01 00:00, the start of the system clock's count.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 0001-01-01 00:00:00 … 9999-12-31 23:59:59.9999999, the dates that can be built.
inline constexpr int64_t kMinDateTimeTicks = 0;
inline constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;

struct DateTime {
  int year = 1;
  int month = 1;   // 1 … 12
  int day = 1;     // 1 … 31
  int hour = 0;    // 0 … 23
  int minute = 0;  // 0 … 59
  int second = 0;  // 0 … 59
  int32_t fraction = 0;  // ticks within the second, 0 … kTicksPerSecond - 1
  bool operator==(const DateTime&) const = default;
};

// The ticks of a date and time; nullopt when it does not exist (31 April,
// 29 February of a common year, hour 24, …) or its year is outside 1 … 9999.
std::optional<int64_t> TicksFromDateTime(const DateTime& dt);
std::optional<int64_t> TicksFromDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                                         int second = 0);

// Any tick count, also outside 1 … 9999 (stored values are not trusted):
// the same calendar continued, so negative ticks give years before 1.
DateTime DateTimeFromTicks(int64_t ticks);

// The device's local time now. The game reads it through its scene's
// clock (clock.h), which a test may replace.
int64_t NowLocalTicks();

}  // namespace platform

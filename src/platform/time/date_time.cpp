/*
 * Converts between calendar dates and signed tick counts, and reads the local time as ticks. Both
 * directions meet at a day number counted from 1970-01-01: building ticks validates the fields,
 * turns the date into days and adds the time of day, while reading ticks splits off the time of
 * day first and then turns the days into a date. The calendar helpers work in 400-year eras, after
 * which the Gregorian calendar repeats, and round down so that dates before the epoch follow the
 * same rules.
 */
#include "platform/time/date_time.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = kUnixEpochTicks / kTicksPerDay;

// Rounds toward minus infinity, where plain division rounds toward zero: for -1 and 400 the
// quotient is 0 with remainder -1, the signs differ, and the result is -1.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int DaysInMonth(int64_t y, int m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm, valid for
// every year that fits).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls last, where it shifts no other month.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;                                 // 0 … 399
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // 0 … 365
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // 0 … 146096
  // For 1970-01-01 the year becomes 1969, so era is 4, yoe 369, doy 306 and doe 135080; 4 * 146097
  // + 135080 is 719468, and the result is 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;                                    // 0 … 146096
  // The corrections take out the leap days before dividing by 365. On the last day of an era,
  // 146096 - 100 + 4 - 1 = 145999 gives 399; the uncorrected value would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0 … 399
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);             // 0 … 365
  const int64_t mp = (5 * doy + 2) / 153;                                  // 0 … 11
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year that DaysFromCivil took them out of.
  return {yoe + era * 400 + (m <= 2), m, d};
}

}  // namespace

std::optional<int64_t> TicksFromDateTime(const DateTime& dt) {
  // The month must be checked before the day, because DaysInMonth uses it as an array index.
  if (dt.year < 1 || dt.year > 9999 || dt.month < 1 || dt.month > 12 || dt.day < 1 ||
      dt.day > DaysInMonth(dt.year, dt.month) || dt.hour < 0 || dt.hour > 23 || dt.minute < 0 ||
      dt.minute > 59 || dt.second < 0 || dt.second > 59 || dt.fraction < 0 ||
      dt.fraction >= kTicksPerSecond)
    return std::nullopt;
  const int64_t days = DaysFromCivil(dt.year, dt.month, dt.day) + kEpochDays;
  const int64_t seconds = dt.hour * 3600 + dt.minute * 60 + dt.second;
  return days * kTicksPerDay + seconds * kTicksPerSecond + dt.fraction;
}

std::optional<int64_t> TicksFromDateTime(int year, int month, int day, int hour, int minute,
                                         int second) {
  return TicksFromDateTime(DateTime{year, month, day, hour, minute, second, 0});
}

DateTime DateTimeFromTicks(int64_t ticks) {
  // Floor division without multiplying back (which overflows near the int64 ends).
  int64_t days = ticks / kTicksPerDay;
  int64_t inDay = ticks % kTicksPerDay;
  // Division truncates toward zero, so negative ticks leave a negative remainder. Tick -1 becomes
  // day -1 with the last tick of a day, which reads as 31 December of year 0, 23:59:59.9999999.
  if (inDay < 0) {
    inDay += kTicksPerDay;  // 0 … kTicksPerDay - 1
    --days;
  }
  const Civil c = CivilFromDays(days - kEpochDays);
  const int64_t seconds = inDay / kTicksPerSecond;
  DateTime dt;
  // int64 ticks span about ±29,000 years, so the year fits in an int.
  dt.year = static_cast<int>(c.year);
  dt.month = c.month;
  dt.day = c.day;
  dt.hour = static_cast<int>(seconds / 3600);
  dt.minute = static_cast<int>(seconds / 60 % 60);
  dt.second = static_cast<int>(seconds % 60);
  dt.fraction = static_cast<int32_t>(inDay % kTicksPerSecond);
  return dt;
}

int64_t NowLocalTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto sinceEpoch =
      std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, kTicksPerSecond));
  std::tm local{};
  // The zone's offset at this moment (daylight saving included); UTC when unknown.
  const long offset = ::localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
  // The offset is in seconds east of UTC, so a zone two hours ahead adds 7200 * 10,000,000 ticks.
  return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(offset) * kTicksPerSecond;
}

}  // namespace platform

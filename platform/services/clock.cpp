/*
 * Converts between calendar fields and milliseconds, and supplies the current time and random
 * numbers. Both directions of the conversion count days in years that start in March, with 719468
 * days from that count's origin to 1970-01-01. Clock::now_ms passes the machine's local time
 * through civil_to_ms, while a virtual clock returns its stored value.
 */
#include "platform/services/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace mw {
namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
long long days_from_civil(long long y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the previous year, which puts the leap day
  // last. 1970-01-01 becomes year 1969 with era 4, doy 306 and doe 135080, giving 584388 + 135080
  // - 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

int days_in_month(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

std::optional<CivilTime> parse_civil_time(const std::string& text) {
  CivilTime t;
  char tail = 0;
  // Exactly six conversions must succeed: a character after the seconds fills tail, makes the
  // count 7 and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &tail) != 6)
    return std::nullopt;
  // The month is checked before days_in_month uses it as an index.
  if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > days_in_month(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
      t.minute < 0 || t.second < 0)
    return std::nullopt;
  return t;
}

double civil_to_ms(const CivilTime& t) {
  long long days = days_from_civil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
  long long secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return static_cast<double>(secs) * 1000.0 + t.millisecond;
}

CivilTime ms_to_civil(double ms) {
  if (!std::isfinite(ms) || ms < 0) ms = 0;
  // The cap is 9999-12-31T23:59:59, the last second parse_civil_time accepts.
  long long total_ms = static_cast<long long>(std::floor(std::fmin(ms, 253402300799000.0)));
  long long z = total_ms / 86400000;
  long long rest = total_ms % 86400000;
  CivilTime t;
  // Civil date from days (inverse of days_from_civil).
  z += 719468;
  const long long era = z / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March, so 10 and 11 are January and February of the following year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  t.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

Clock::Clock() : virtual_(false), ms_(0) {}
Clock::Clock(double start_ms) : virtual_(true), ms_(start_ms) {}

double Clock::now_ms() const {
  if (virtual_) return ms_;
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  // Local fields are counted as if UTC, so the value jumps when daylight saving changes.
  CivilTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  t.millisecond = static_cast<int>(ms);
  return civil_to_ms(t);
}

void Clock::advance_ms(double ms) {
  if (virtual_) ms_ += ms;
}

double Random::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

}  // namespace mw

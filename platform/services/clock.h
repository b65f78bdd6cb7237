#pragma once
// The game's clock and random source. Time is civil (local) time counted in milliseconds as if
// it were UTC, so that a --date given on the command line reads back exactly.
#include <optional>
#include <random>
#include <string>

namespace mw {

struct CivilTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

// "YYYY-MM-DDTHH:MM:SS" -> civil time; nullopt when malformed or out of range.
std::optional<CivilTime> parse_civil_time(const std::string& text);
double civil_to_ms(const CivilTime& t);
CivilTime ms_to_civil(double ms);

// Virtual when started from a fixed date (advances only by advance_ms), else the machine's
// local wall clock.
class Clock {
 public:
  Clock();  // wall clock
  explicit Clock(double start_ms);
  double now_ms() const;
  void advance_ms(double ms);  // virtual clocks only
  bool is_virtual() const { return virtual_; }

 private:
  bool virtual_;
  double ms_;
};

// Uniform numbers in [0, 1) from one seeded generator.
class Random {
 public:
  explicit Random(unsigned long long seed) : engine_(seed) {}
  double next();

 private:
  std::mt19937_64 engine_;
};

}  // namespace mw

#include "shell/holiday.h"

namespace mw {
namespace {
constexpr int first_day = 25;  // of December
constexpr int season_days = 38;
constexpr int december_days_after_first = 6;
}  // namespace

bool is_holiday_season(int month, int day) { return (month == 12 && day >= first_day) || month == 1; }

int holiday_countdown(int month, int day) {
  if (month == 12) return season_days - (day - first_day);
  if (month == 1) return season_days - december_days_after_first - day;
  return season_days;
}

}  // namespace mw

/*
 * Works out the holiday season from a month and day, switches holiday mode on from the clock, and
 * gives the days left.
 */
#include "shell/holiday.h"

#include "platform/services/services.h"
#include "shell/cross_screen_state.h"

namespace mw {
namespace {
constexpr int first_day = 25;  // of December
// 7 days in December plus 31 in January.
constexpr int season_days = 38;
constexpr int december_days_after_first = 6;
}  // namespace

bool is_holiday_season(int month, int day) { return (month == 12 && day >= first_day) || month == 1; }

CivilTime update_holiday_mode(CrossScreenState& state) {
  const CivilTime today = ms_to_civil(services().now_ms());
  if (is_holiday_season(today.month, today.day)) state.holiday_mode = true;
  return today;
}

int holiday_countdown(int month, int day) {
  if (month == 12) return season_days - (day - first_day);
  // 31 December gives 38 - 6 = 32 and 1 January gives 38 - 6 - 1 = 31, so the count has no gap at
  // the year's end.
  if (month == 1) return season_days - december_days_after_first - day;
  return season_days;
}

}  // namespace mw

#pragma once
// The holiday season runs from 25 December to 31 January; the menu counts its days down.
#include "platform/services/clock.h"

namespace mw {

struct CrossScreenState;

bool is_holiday_season(int month, int day);
// The menu's rule for holiday mode: a date in the season switches it on, and nothing switches
// it off while the app runs. Reads today's date from the clock service and returns it.
CivilTime update_holiday_mode(CrossScreenState& state);
// 38 on 25 December down to 1 on 31 January. Outside the season (holiday mode stays on once
// set) the same rule gives 38 from February to November and 62..39 on 1..24 December.
int holiday_countdown(int month, int day);

}  // namespace mw

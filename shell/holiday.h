#pragma once
// The holiday season runs from 25 December to 31 January; the menu counts its days down.
namespace mw {

bool is_holiday_season(int month, int day);
// 38 on 25 December down to 1 on 31 January. Outside the season (holiday mode stays on once
// set) the same rule gives 38 from February to November and 62..39 on 1..24 December.
int holiday_countdown(int month, int day);

}  // namespace mw

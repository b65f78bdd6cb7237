/*
 * Holds the optional run chosen at startup and applies it to the cross-screen state. Holiday mode
 * is updated first, then the level or boss choice is recorded.
 */
#include "shell/direct_start.h"

#include "shell/cross_screen_state.h"
#include "shell/holiday.h"

namespace mw {
namespace {
std::optional<RunChoice> g_direct_start;
}  // namespace

void set_direct_start(std::optional<RunChoice> choice) { g_direct_start = choice; }
const std::optional<RunChoice>& direct_start() { return g_direct_start; }

void choose_run(CrossScreenState& state, const RunChoice& choice) {
  update_holiday_mode(state);
  if (choice.boss)
    state.choose_boss(choice.number);
  else
    state.choose_level(choice.number);
}

}  // namespace mw

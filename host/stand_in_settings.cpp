/*
 * Maps the three answer words to their enumerators by exact, case-sensitive comparison, so "Ready"
 * gives nullopt.
 */
#include "host/stand_in_settings.h"

namespace mw::host {

std::optional<StandInAnswer> parse_stand_in_answer(std::string_view text) {
  if (text == "ready") return StandInAnswer::ready;
  if (text == "fail") return StandInAnswer::fail;
  if (text == "silent") return StandInAnswer::silent;
  return std::nullopt;
}

}  // namespace mw::host

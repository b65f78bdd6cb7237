#pragma once
#include <ostream>

#include "app/options.h"

namespace mw {
// `mewrance dump-level L`: level L as the level screen builds it under the conditions given
// (--holiday, --gift, --um-see, --um-see-empty), as one JSON object. Exit 2 for a bad level
// number, a level without a file or a bad level file.
int run_dump_level(const Options& options, std::ostream& out, std::ostream& err);
// `mewrance check-levels [L...]`: the content checks of the levels given, or of every level
// that has a file (a level without one is listed and not counted as a fault, so the run stays
// usable while levels are still being written). One line a fault; exit 1 when any is found,
// 2 for a bad argument or a bad level file.
int run_check_levels(const Options& options, std::ostream& out, std::ostream& err);
}  // namespace mw

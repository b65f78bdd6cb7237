#pragma once
#include <ostream>

#include "app/options.h"

namespace mw {
// `mewrance edit-store NAME KEY=VALUE...`: writes the numbers into the store of that name under
// --data-dir and flushes once. An empty "SharedObject" first gets a new game, as the menu's Play
// starts one (so `game_ex` is 1). Exit 2 for a bad argument (nothing is written), 1 when the store
// is damaged, may not be read or cannot be written.
int run_edit_store(const Options& options, std::ostream& out, std::ostream& err);
}  // namespace mw

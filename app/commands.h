#pragma once
#include <ostream>

#include "app/options.h"

namespace mw {
// The tool commands: check-assets, dump-catalogue, dump-store, edit-store. Returns the exit code.
int run_command(const Options& options, std::ostream& out, std::ostream& err);
}  // namespace mw

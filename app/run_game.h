#pragma once
#include "app/options.h"

namespace mw {
// Runs the game as the options say (headless or in a window); returns the exit code.
int run_game(const Options& options);
}  // namespace mw

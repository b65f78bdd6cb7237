#pragma once
// How far the game movie has loaded. The app installs the source; the preloader polls it once
// a frame. Without a source nothing has been reported yet.
#include <functional>

namespace mw {

struct LoadProgress {
  double loaded = 0;  // bytes loaded so far
  double total = 0;   // bytes in all
  bool complete = false;
};

using LoadProgressSource = std::function<LoadProgress()>;

void set_load_progress_source(LoadProgressSource source);
const LoadProgressSource& load_progress_source();

}  // namespace mw

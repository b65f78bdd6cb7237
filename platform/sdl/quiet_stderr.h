#pragma once
// Standard error muted for the span of one call: the libraries below SDL print their own
// diagnostics straight to the process's standard error (ALSA writes a line for every device
// configuration it fails to open), while the game reports the outcome in one line of its own.
#include <functional>

namespace mw {

// Runs `work` with file descriptor 2 sent to the null device, then restores it. When the
// descriptor cannot be redirected, `work` runs with standard error as it is.
void with_stderr_muted(const std::function<void()>& work);

}  // namespace mw

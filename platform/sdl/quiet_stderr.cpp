/*
 * Points descriptor 2 at the null device around a callback, keeping a duplicate to restore it
 * from.
 */
#include "platform/sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace mw {

void with_stderr_muted(const std::function<void()>& work) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool muted = saved >= 0 && null_device >= 0 && dup2(null_device, STDERR_FILENO) >= 0;
  if (null_device >= 0) close(null_device);
  work();
  if (muted) {
    // Anything still buffered must go out before the restore, or it would appear after all.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
  }
  if (saved >= 0) close(saved);
}

}  // namespace mw

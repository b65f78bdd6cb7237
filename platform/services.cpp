/*
 * Every call returns the same Services object, built on first use.
 */
#include "platform/services.h"

namespace mw {
Services& services() {
  static Services s;
  return s;
}
}  // namespace mw

/*
 * Hands out one Services object, created on the first call.
 */
#include "platform/services/services.h"

namespace mw {
Services& services() {
  static Services s;
  return s;
}
}  // namespace mw

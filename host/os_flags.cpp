/*
 * Sets the system flags from an exact, case-sensitive match on the code's first three characters;
 * a code that matches neither, or is shorter, leaves both false.
 */
#include "host/os_flags.h"

namespace mw::host {

OsFlags os_flags(std::string_view platform_code) {
  const std::string_view code = platform_code.substr(0, 3);
  return OsFlags{code == "AND", code == "IOS"};
}

}  // namespace mw::host

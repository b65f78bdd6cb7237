#pragma once
// Which system the host runs on, fixed once at start from the platform code ("AND", "IOS", or
// the desktop's own). Passed by value, so tests can run the mobile paths on any machine.
#include <string_view>

namespace mw::host {

struct OsFlags {
  bool isAndroid = false;
  bool isIos = false;
  bool isMobile() const { return isAndroid || isIos; }
};

// The first three letters of the code decide, as the runtime's version string does.
OsFlags os_flags(std::string_view platform_code);

}  // namespace mw::host

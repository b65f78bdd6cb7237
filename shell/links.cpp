/*
 * Holds the link settings in one array indexed by Link, open to change by enum or by name, and
 * builds the splash address from them.
 */
#include "shell/links.h"

#include <array>
#include <utility>

namespace mw {
namespace {
constexpr std::size_t link_count = 5;
// The order must match the Link enum and default_settings, because index_of turns the enum value
// straight into an index.
constexpr std::array<const char*, link_count> link_names = {"portal", "social", "utm_source", "utm_campaign",
                                                           "developer"};

std::array<std::string, link_count> default_settings() {
  return {
      "https://portal.example.com/games",    // portal
      "https://social.example.com/mewrance",  // social
      "mewrance",                             // utm_source
      "mewrance_mobile",                      // utm_campaign
      "https://developer.example.com/",       // developer
  };
}

std::array<std::string, link_count>& settings() {
  // Built on first use, so a setting can be read or changed at any point of start-up.
  static std::array<std::string, link_count> values = default_settings();
  return values;
}

std::size_t index_of(Link which) { return static_cast<std::size_t>(which); }
}  // namespace

// The reference points at the live slot, so a later set or reset changes what it reads.
const std::string& link_setting(Link which) { return settings()[index_of(which)]; }

void set_link_setting(Link which, std::string value) { settings()[index_of(which)] = std::move(value); }

bool set_link_setting(const std::string& name, std::string value) {
  for (std::size_t i = 0; i < link_count; ++i)
    if (name == link_names[i]) {
      settings()[i] = std::move(value);
      return true;
    }
  // An unknown name leaves every setting as it was.
  return false;
}

void reset_link_settings() { settings() = default_settings(); }

std::string portal_splash_address() {
  const std::string& base = link_setting(Link::portal);
  // A portal address without a query gets '?', while one that already holds "?id=1" gets '&', so
  // the address keeps a single '?'.
  const char joint = base.find('?') == std::string::npos ? '?' : '&';
  return base + joint + "utm_source=" + link_setting(Link::utm_source) + "&utm_medium=splash&utm_campaign=" +
         link_setting(Link::utm_campaign);
}

}  // namespace mw

#pragma once
// Instance names that carry a number: "icon_" + 7 -> "icon_7", "boss" + 2 + "_cl" -> "boss2_cl".
#include <string>
#include <string_view>

namespace mw {

inline std::string numbered_name(std::string_view prefix, int n, std::string_view suffix = {}) {
  std::string name(prefix);
  name += std::to_string(n);
  name += suffix;
  return name;
}

}  // namespace mw

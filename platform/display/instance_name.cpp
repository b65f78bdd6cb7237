#include "platform/display/instance_name.h"

#include <functional>
#include <unordered_set>

namespace mw {
namespace {
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

// Never destroyed, as the names below: objects held by static handles may be asked their names
// at exit.
const std::string& InstanceName::none() {
  static const auto* empty = new std::string;
  return *empty;
}

InstanceName::InstanceName(std::string_view name) {
  if (name.empty()) return;
  static auto* names = new std::unordered_set<std::string, NameHash, std::equal_to<>>;
  auto it = names->find(name);
  if (it == names->end()) it = names->emplace(name).first;
  text_ = &*it;
}

}  // namespace mw

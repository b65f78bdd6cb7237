#pragma once
#include <string>
#include <string_view>

namespace mw {

// An instance name as objects keep it: one shared copy of each distinct name, alive for the
// whole run, so that naming an object copies a pointer.
class InstanceName {
 public:
  InstanceName() = default;  // no name
  explicit InstanceName(std::string_view name);  // finds or adds the shared copy
  const std::string& str() const { return text_ ? *text_ : none(); }

 private:
  static const std::string& none();
  const std::string* text_ = nullptr;
};

}  // namespace mw

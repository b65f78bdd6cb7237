#pragma once
// Names the cases of a parameterized test after their `name` field, or after a label in words.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace mw::test {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// A label in words ("a log without its index") as a case name: every character that is not a
// letter or a digit becomes '_'.
inline std::string label_name(std::string_view label) {
  std::string name;
  for (char c : label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace mw::test

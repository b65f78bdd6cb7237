#pragma once
// Names the cases of a parameterized test after their `name` field.
#include <gtest/gtest.h>

#include <string>

namespace mw::test {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace mw::test

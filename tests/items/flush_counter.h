#pragma once
// Counts the save-store flushes of a test through the trace, while it lives.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "tests/support/trace_capture.h"

namespace mw::items::test {

class FlushCounter {
 public:
  FlushCounter() { trace_.start(); }

  int count() const {
    const mw::test::TraceLines saves = trace_.of_kind("save");
    return static_cast<int>(std::count_if(saves.begin(), saves.end(), [](const nlohmann::json& event) {
      return event.value("op", "") == "flush";
    }));
  }

 private:
  mw::test::TraceCapture trace_;
};

}  // namespace mw::items::test

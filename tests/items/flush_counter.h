#pragma once
// Counts the save-store flushes of a test through the trace, while it lives.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/trace.h"

namespace mw::items::test {

class FlushCounter {
 public:
  FlushCounter() {
    trace::set_sink([this](const std::string& line) {
      auto event = nlohmann::json::parse(line);
      if (event.value("ev", "") == "save" && event.value("op", "") == "flush") ++count_;
    });
  }
  FlushCounter(const FlushCounter&) = delete;
  FlushCounter& operator=(const FlushCounter&) = delete;
  ~FlushCounter() { trace::set_sink({}); }

  int count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace mw::items::test

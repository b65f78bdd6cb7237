#pragma once
// The desktop's stand-in for the analytics network: the host starts it (its core, then its
// analytics) on mobile systems and never logs an event to it; the stand-in only records that.
#include <string>
#include <vector>

namespace mw::host {

class Analytics {
 public:
  const char* name() const { return "desktop analytics stand-in"; }
  void init_core() { calls_.push_back("core"); }
  void init_analytics() { calls_.push_back("analytics"); }
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

}  // namespace mw::host

#pragma once
// Delayed calls for the host's stand-in networks, counted on the clock and never in frames:
// while an advert is up the stage may run at frame rate 0, and its close must still come.
// Every call runs from the main queue, so it never runs inside the call that asked for it.
#include <functional>
#include <vector>

namespace mw::host {

class Scheduler {
 public:
  using Task = std::function<void()>;

  explicit Scheduler(std::function<double()> now_ms) : now_ms_(std::move(now_ms)) {}

  // Runs `task` from the main queue once `delay_ms` have passed (at the next drain when <= 0).
  void after(double delay_ms, Task task);
  // Posts the tasks now due to the main queue, earliest first (called once per loop tick).
  void poll();
  bool idle() const { return pending_.empty(); }

 private:
  struct Pending {
    double due_ms;
    unsigned long serial;
    Task task;
  };
  std::function<double()> now_ms_;
  std::vector<Pending> pending_;
  unsigned long serial_ = 0;
};

}  // namespace mw::host

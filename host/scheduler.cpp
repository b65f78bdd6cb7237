/*
 * Holds delayed tasks until poll() finds them due and passes them to the main queue. Nothing with
 * a positive delay runs unless poll() keeps being called.
 */
#include "host/scheduler.h"

#include <algorithm>

#include "platform/services/main_queue.h"

namespace mw::host {

void Scheduler::after(double delay_ms, Task task) {
  // Written as a negation so that a NaN delay is also posted at once; stored, it would break the
  // sort's ordering.
  if (!(delay_ms > 0)) {
    main_queue().post(std::move(task));
    return;
  }
  pending_.push_back({now_ms_() + delay_ms, serial_++, std::move(task)});
}

void Scheduler::poll() {
  const double now = now_ms_();
  std::vector<Pending> due;
  // Tasks still waiting move to the front and keep their order; one due exactly at now counts as
  // due.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due_ms > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    // Equal due times fall back to the serial, so tasks run in the order they were asked for.
    return a.due_ms != b.due_ms ? a.due_ms < b.due_ms : a.serial < b.serial;
  });
  for (auto& p : due) main_queue().post(std::move(p.task));
}

}  // namespace mw::host

#pragma once
// The one queue through which input and service completions reach the main thread.
// Worker threads (HTTP, audio callbacks) post; the frame loop drains it in phase 1, in
// arrival order, so every handler of the game runs on the main thread between frames.
#include <functional>
#include <mutex>
#include <vector>

namespace mw {

class MainQueue {
 public:
  using Task = std::function<void()>;

  // Thread-safe.
  void post(Task task);
  // Runs every task posted before the call, in order; tasks posted meanwhile wait for the next drain.
  void drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

// The process-wide queue used by the frame loop.
MainQueue& main_queue();

}  // namespace mw

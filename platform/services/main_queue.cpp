/*
 * Collects tasks under a mutex and runs them in batches.
 */
#include "platform/services/main_queue.h"

namespace mw {

void MainQueue::post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainQueue::drain() {
  std::vector<Task> batch;
  {
    // Tasks run after the lock is released, so they can post without deadlocking.
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  for (auto& t : batch) t();
}

bool MainQueue::empty() const {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

MainQueue& main_queue() {
  static MainQueue q;
  return q;
}

}  // namespace mw

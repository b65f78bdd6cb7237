#include "platform/services/audio_passes.h"

#include <limits>
#include <mutex>
#include <set>
#include <utility>

#include "platform/services/main_queue.h"

namespace mw {

struct AudioPasses::Shared {
  std::mutex mutex;
  std::set<int> queued;  // ids whose notice is on the main queue and not cancelled
  Audio::CompletionHandler handler;

  void deliver(int id) {
    Audio::CompletionHandler h;
    {
      std::lock_guard lock(mutex);
      if (queued.erase(id) == 0) return;
      h = handler;  // a copy: the handler may replace itself or call back into the backend
    }
    if (h) h(id);
  }
};

AudioPasses::AudioPasses() : shared_(std::make_shared<Shared>()) {}

int AudioPasses::next_id() {
  last_id_ = last_id_ == std::numeric_limits<int>::max() ? 1 : last_id_ + 1;
  return last_id_;
}

void AudioPasses::set_handler(Audio::CompletionHandler handler) {
  std::lock_guard lock(shared_->mutex);
  shared_->handler = std::move(handler);
}

void AudioPasses::completed(int id) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queued.insert(id);
  }
  main_queue().post([weak = std::weak_ptr<Shared>(shared_), id] {
    if (auto shared = weak.lock()) shared->deliver(id);
  });
}

void AudioPasses::cancel(int id) {
  std::lock_guard lock(shared_->mutex);
  shared_->queued.erase(id);
}

}  // namespace mw

#pragma once
// Pass ids and completion notices, shared by the audio backends.
//
// Every play takes a fresh id. A backend reports a pass that ended by itself with
// completed(id), from any thread; the notice travels through mw::main_queue() and reaches
// the handler on the main thread unless cancel(id) came first. Queued notices hold the
// state only weakly, so a backend destroyed before the queue drains leaves nothing behind.
#include <memory>

#include "platform/services/audio.h"

namespace mw {

class AudioPasses {
 public:
  AudioPasses();

  // Main thread. Ids are positive and increase; after INT_MAX plays they start again at 1.
  int next_id();
  // Main thread.
  void set_handler(Audio::CompletionHandler handler);
  // Any thread.
  void completed(int id);
  // Main thread: a notice of id that is still queued is dropped.
  void cancel(int id);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  int last_id_ = 0;
};

}  // namespace mw

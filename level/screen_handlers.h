#pragma once
// The per-frame handlers and stage listeners of one screen, recorded as the screen adds them,
// so that its exit routine can remove every one of them, whichever the run went through.
// Removing one that is not registered does nothing.
#include <string>
#include <utility>
#include <vector>

#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"

namespace mw {

class ScreenHandlers {
 public:
  template <class T>
  void add_frame(T* owner, void (T::*method)()) {
    add_frame_handler(owner, method);
    remember({}, member_key(owner, method));
  }
  template <class T>
  void remove_frame(T* owner, void (T::*method)()) {
    remove_frame_handler(owner, method);
  }
  template <class T, class M>
  void add_stage(const char* type, T* owner, M method) {
    runtime::stage().add_event_listener(type, owner, method);
    remember(type, member_key(owner, method));
  }
  template <class T, class M>
  void remove_stage(const char* type, T* owner, M method) {
    runtime::stage().remove_event_listener(type, owner, method);
  }

  // Removes every handler and listener ever added through this object.
  void remove_all() {
    Stage& stage = runtime::stage();
    for (const auto& [type, key] : added_) {
      if (type.empty())
        frame_handlers().remove(key);
      else
        stage.remove_listener(type, key);
    }
    added_.clear();
  }

 private:
  void remember(std::string type, HandlerKey key) {
    for (const auto& [t, k] : added_)
      if (t == type && k == key) return;
    added_.emplace_back(std::move(type), key);
  }
  std::vector<std::pair<std::string, HandlerKey>> added_;  // empty type: a per-frame handler
};

}  // namespace mw

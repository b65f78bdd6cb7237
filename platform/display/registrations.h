#pragma once
// Scoped registrations: one owner's record of the event listeners and per-frame handlers it
// has added, so that a screen is left with one call instead of a mirrored list of removals.
//
// Each add goes straight into the runtime's one list (the global handler order, the target's
// listeners) exactly as a direct registration would, and is noted here; the record never
// reorders or re-registers anything. remove() takes one registration away early, and adding
// it again later puts it at the end of the order, as any re-registration does. clear() removes
// every registration still in place (a screen's exit routine calls it) and the destructor does
// the same, so no registration outlives its owner and none is forgotten. The record holds each
// target it listens on, except its owner itself (that would keep the owner alive for ever).
#include <string>
#include <vector>

#include "platform/display/event_dispatcher.h"
#include "platform/display/frame_handlers.h"

namespace mw {

class Registrations {
 public:
  Registrations() = default;
  Registrations(const Registrations&) = delete;
  Registrations& operator=(const Registrations&) = delete;
  ~Registrations() { clear(); }

  template <class T>
  void add_frame_handler(T* owner, void (T::*method)()) {
    mw::add_frame_handler(owner, method);
    note(nullptr, {}, member_key(owner, method));
  }
  template <class T>
  void remove_frame_handler(T* owner, void (T::*method)()) {
    remove(nullptr, {}, member_key(owner, method));
  }

  // `target` may be an empty handle's stand-in (as `*clip("name")` gives): the use is counted
  // as a miss, like any call through an empty handle.
  template <class T, class M>
  void add_event_listener(EventDispatcher& target, const std::string& type, T* owner, M method) {
    target.add_event_listener(type, owner, method);
    const bool on_owner = static_cast<const RefCounted*>(&target) == static_cast<const RefCounted*>(owner);
    note(on_owner ? nullptr : &target, type, member_key(owner, method), on_owner ? &target : nullptr);
  }
  template <class T, class M>
  void remove_event_listener(EventDispatcher& target, const std::string& type, T* owner, M method) {
    remove(&target, type, member_key(owner, method));
  }

  // Removes every registration of the record.
  void clear();
  // How many registrations the record holds.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<EventDispatcher> target;         // the listened-to object; empty for frame handlers
    EventDispatcher* own_target;         // set instead when the owner listens on itself
    std::string type;
    HandlerKey key;

    EventDispatcher* dispatcher() const { return target ? target.get() : own_target; }
  };

  void note(EventDispatcher* target, const std::string& type, HandlerKey key, EventDispatcher* own_target = nullptr);
  void remove(EventDispatcher* target, const std::string& type, const HandlerKey& key);
  static void unregister(const Entry& entry);

  std::vector<Entry> entries_;
};

}  // namespace mw

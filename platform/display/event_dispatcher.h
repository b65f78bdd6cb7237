#pragma once
// Listener lists of one object. Identity is (type, owner, member function); dispatch works on a
// snapshot, so a listener removed during a dispatch still runs in it if its turn has not come
// and one added during it hears only later events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/event.h"
#include "platform/display/handler_key.h"
#include "platform/display/ref.h"

namespace mw {

class EventDispatcher : public RefCounted {
 public:
  EventDispatcher() = default;
  ~EventDispatcher() override {
    if (listeners_) uncount_listeners();
  }
  template <class T>
  void add_event_listener(const std::string& type, T* owner, void (T::*method)(Event&)) {
    add_listener(type, member_key(owner, method), Ref<RefCounted>(owner),
                 [owner, method](Event& e) { (owner->*method)(e); });
  }
  template <class T>
  void add_event_listener(const std::string& type, T* owner, void (T::*method)()) {
    add_listener(type, member_key(owner, method), Ref<RefCounted>(owner), [owner, method](Event&) { (owner->*method)(); });
  }
  template <class T, class M>
  void remove_event_listener(const std::string& type, T* owner, M method) {
    remove_listener(type, member_key(owner, method));
  }
  template <class T, class M>
  bool has_event_listener(const std::string& type, T* owner, M method) const {
    return has_listener(type, member_key(owner, method));
  }
  // A listener without member identity (tests, runtime internals). Returns its key for removal.
  HandlerKey add_event_callback(const std::string& type, std::function<void(Event&)> fn);

  void add_listener(const std::string& type, HandlerKey key, Ref<RefCounted> owner, std::function<void(Event&)> fn);
  void remove_listener(const std::string& type, const HandlerKey& key);
  bool has_listener(const std::string& type, const HandlerKey& key) const;
  bool has_listeners(const std::string& type) const;
  bool has_listeners() const { return listeners_ && !listeners_->empty(); }
  void remove_all_listeners();

  // Runs this object's listeners for e.type (no bubbling; see Stage for propagation).
  void notify(Event& e);

  // Whether any object listens for being added to the stage: when none does, the display list
  // need not look for listeners below an object it adds.
  static bool anyone_hears_added_to_stage() { return added_to_stage_listeners_ > 0; }

 private:
  static void count_listener(const std::string& type, long change);
  void uncount_listeners() const;
  static inline long added_to_stage_listeners_ = 0;

  struct Listener {
    std::string type;
    HandlerKey key;
    Ref<RefCounted> owner;
    std::function<void(Event&)> fn;
  };
  using List = std::vector<std::shared_ptr<Listener>>;
  const List& list() const;
  // Most objects never have a listener and carry no list.
  std::unique_ptr<List> listeners_;
};

}  // namespace mw

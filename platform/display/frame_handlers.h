#pragma once
// Per-frame handlers, one global order for all owners:
// - the handlers registered when a frame begins run once each, in registration order;
// - one removed during the frame still runs in that frame if its turn has not come;
// - one added during the frame first runs in the next frame;
// - registering one that is registered changes nothing;
// - one registered again after its removal goes to the end;
// - removing one that is not registered does nothing.
// A registration keeps its owner alive. Registering, removing and asking cost the same however
// many handlers there are.
#include <cstddef>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/handler_key.h"
#include "platform/display/ref.h"

namespace mw {

class FrameHandlers {
 public:
  // Calls the handler a key names; a plain function, so that a registration needs no allocation
  // of its own beyond its entry.
  using Invoke = void (*)(const HandlerKey& key);
  void add(HandlerKey key, Ref<RefCounted> owner, Invoke invoke);
  void remove(const HandlerKey& key);
  bool has(const HandlerKey& key) const;
  void remove_all_of(const void* owner);
  // Phase 3 of the frame loop.
  void run_frame();
  std::size_t size() const { return registered_.size(); }
  void clear();

 private:
  struct Entry {
    HandlerKey key;
    Ref<RefCounted> owner;
    Invoke invoke;  // null once removed outside a frame: it will not run again
    bool registered = true;
  };
  using Entries = std::vector<Entry>;
  // Takes the removed entries out of the order and hands them to the caller, which releases
  // them once the lists are consistent: an owner's destructor may remove further handlers.
  Entries compact();

  // Registration order, with removed entries left in place until the next compaction. The
  // entries lie side by side, so a frame reads them in one sweep; a handler may register
  // others while it runs, which may move them (nothing holds an entry across a call).
  Entries order_;
  // Each registered key's place in order_.
  std::unordered_map<HandlerKey, std::size_t, HandlerKeyHash> registered_;
  std::size_t removed_ = 0;  // entries of order_ no longer registered
  bool running_ = false;
};

FrameHandlers& frame_handlers();

// Calls owner->method of a key made by member_key for a T and a `void (T::*)()`.
template <class T>
void invoke_member(const HandlerKey& key) {
  void (T::*method)();
  std::memcpy(&method, key.fn.data(), sizeof(method));
  (static_cast<T*>(const_cast<void*>(key.owner))->*method)();
}

// Registers owner->method as a per-frame handler.
template <class T>
void add_frame_handler(T* owner, void (T::*method)()) {
  frame_handlers().add(member_key(owner, method), Ref<RefCounted>(owner), &invoke_member<T>);
}
template <class T>
void remove_frame_handler(T* owner, void (T::*method)()) {
  frame_handlers().remove(member_key(owner, method));
}
template <class T>
bool has_frame_handler(T* owner, void (T::*method)()) {
  return frame_handlers().has(member_key(owner, method));
}

}  // namespace mw

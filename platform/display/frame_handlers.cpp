#include "platform/display/frame_handlers.h"

#include <utility>

namespace mw {

HandlerKey unique_key(const void* owner) {
  static unsigned long next = 0;
  HandlerKey k;
  k.owner = owner;
  k.serial = ++next;
  return k;
}

void FrameHandlers::add(HandlerKey key, Ref<RefCounted> owner, Invoke invoke) {
  auto [it, fresh] = registered_.try_emplace(key, order_.size());
  if (!fresh) return;
  order_.push_back(Entry{key, std::move(owner), invoke});
}

void FrameHandlers::remove(const HandlerKey& key) {
  auto it = registered_.find(key);
  if (it == registered_.end()) return;
  Entry& e = order_[it->second];
  registered_.erase(it);
  e.registered = false;
  ++removed_;
  // During a frame the entry keeps its owner and function: its turn may not have come yet, or it
  // may be the handler that is running. The end of the frame lets them go.
  if (running_) return;
  // Released last, when the lists are consistent: the owner's destructor may remove handlers.
  Ref<RefCounted> owner = std::move(e.owner);
  e.invoke = nullptr;
  // Removed entries are dropped once they are half of the order, so removal stays cheap.
  Entries dropped;
  if (removed_ * 2 > order_.size()) dropped = compact();
}

bool FrameHandlers::has(const HandlerKey& key) const { return registered_.contains(key); }

void FrameHandlers::remove_all_of(const void* owner) {
  std::vector<HandlerKey> keys;
  for (const auto& e : order_)
    if (e.registered && e.key.owner == owner) keys.push_back(e.key);
  for (const HandlerKey& k : keys) remove(k);
}

void FrameHandlers::run_frame() {
  if (running_) return;
  running_ = true;
  struct EndOfFrame {
    bool& running;
    ~EndOfFrame() { running = false; }
  };
  {
    EndOfFrame end{running_};
    // Only the handlers registered now run; those added meanwhile are appended past `count`.
    // An entry removed before the frame has no function left; one removed during it still has
    // its function and runs when its turn comes. The call reads its key before the handler
    // runs, so a registration that moves the entries does not pull it away.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& e = order_[i];
      if (e.invoke) e.invoke(e.key);
    }
  }
  Entries dropped;
  if (removed_ > 0) dropped = compact();
}

FrameHandlers::Entries FrameHandlers::compact() {
  Entries dropped;
  dropped.reserve(removed_);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (!order_[i].registered) {
      dropped.push_back(std::move(order_[i]));
    } else {
      if (kept != i) {
        order_[kept] = std::move(order_[i]);
        registered_[order_[kept].key] = kept;
      }
      ++kept;
    }
  }
  order_.resize(kept);
  removed_ = 0;
  return dropped;
}

void FrameHandlers::clear() {
  if (running_) {
    // Everything counts as removed during this frame; the end of the frame lets it go.
    for (auto& e : order_)
      if (std::exchange(e.registered, false)) ++removed_;
    registered_.clear();
    return;
  }
  Entries all = std::exchange(order_, {});
  registered_.clear();
  removed_ = 0;
}

FrameHandlers& frame_handlers() {
  static FrameHandlers h;
  return h;
}

}  // namespace mw

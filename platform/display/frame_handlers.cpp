#include "platform/display/frame_handlers.h"

#include <algorithm>
#include <utility>

namespace mw {

HandlerKey unique_key(const void* owner) {
  static unsigned long next = 0;
  HandlerKey k;
  k.owner = owner;
  k.serial = ++next;
  return k;
}

void FrameHandlers::add(HandlerKey key, Ref<RefCounted> owner, std::function<void()> fn) {
  if (has(key)) return;
  entries_.push_back(make<Entry>(key, std::move(owner), std::move(fn)));
}

// An entry may hold the last reference to its owner, whose destruction may remove further
// handlers: each entry leaves the list before it is released.
void FrameHandlers::remove(const HandlerKey& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == key; });
  if (it == entries_.end()) return;
  Ref<Entry> removed = std::move(*it);
  entries_.erase(it);
}

bool FrameHandlers::has(const HandlerKey& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == key; });
}

void FrameHandlers::remove_all_of(const void* owner) {
  std::vector<Ref<Entry>> removed;
  std::erase_if(entries_, [&](Ref<Entry>& e) {
    if (e->key.owner != owner) return false;
    removed.push_back(std::move(e));
    return true;
  });
}

void FrameHandlers::run_frame() {
  // The snapshot keeps every entry (and its owner) alive until its turn, even if removed.
  snapshot_.assign(entries_.begin(), entries_.end());
  for (auto& e : snapshot_) e->fn();
  snapshot_.clear();
}

void FrameHandlers::clear() { std::vector<Ref<Entry>> removed = std::exchange(entries_, {}); }

FrameHandlers& frame_handlers() {
  static FrameHandlers h;
  return h;
}

}  // namespace mw

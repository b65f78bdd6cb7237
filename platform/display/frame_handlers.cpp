#include "platform/display/frame_handlers.h"

#include <algorithm>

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

void FrameHandlers::remove(const HandlerKey& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == key; });
  if (it != entries_.end()) entries_.erase(it);
}

bool FrameHandlers::has(const HandlerKey& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == key; });
}

void FrameHandlers::remove_all_of(const void* owner) {
  std::erase_if(entries_, [&](const auto& e) { return e->key.owner == owner; });
}

void FrameHandlers::run_frame() {
  // The snapshot keeps every entry (and its owner) alive until its turn, even if removed.
  snapshot_.assign(entries_.begin(), entries_.end());
  for (auto& e : snapshot_) e->fn();
  snapshot_.clear();
}

void FrameHandlers::clear() { entries_.clear(); }

FrameHandlers& frame_handlers() {
  static FrameHandlers h;
  return h;
}

}  // namespace mw

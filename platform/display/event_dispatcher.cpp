#include "platform/display/event_dispatcher.h"

#include <algorithm>
#include <utility>

namespace mw {

void EventDispatcher::uncount_listeners() const {
  for (const auto& l : list()) count_listener(l->type, -1);
}

const EventDispatcher::List& EventDispatcher::list() const {
  static const auto* none = new List;  // never destroyed: static handles may drop objects at exit
  return listeners_ ? *listeners_ : *none;
}

void EventDispatcher::count_listener(const std::string& type, long change) {
  if (type == event::added_to_stage) added_to_stage_listeners_ += change;
}

HandlerKey EventDispatcher::add_event_callback(const std::string& type, std::function<void(Event&)> fn) {
  HandlerKey key = unique_key(this);
  add_listener(type, key, nullptr, std::move(fn));
  return key;
}

void EventDispatcher::add_listener(const std::string& type, HandlerKey key, Ref<RefCounted> owner,
                                   std::function<void(Event&)> fn) {
  if (has_listener(type, key)) return;
  // A listener owned by the object it listens on would keep that object alive forever.
  if (owner.get() == this) owner = nullptr;
  if (!listeners_) listeners_ = std::make_unique<List>();
  listeners_->push_back(std::make_shared<Listener>(Listener{type, key, std::move(owner), std::move(fn)}));
  count_listener(type, 1);
}

void EventDispatcher::remove_listener(const std::string& type, const HandlerKey& key) {
  if (!listeners_) return;
  auto it = std::find_if(listeners_->begin(), listeners_->end(),
                         [&](const auto& l) { return l->type == type && l->key == key; });
  if (it == listeners_->end()) return;
  // The listener may hold the last reference to its owner, whose destruction may remove further
  // listeners: it leaves the list before it is released.
  std::shared_ptr<Listener> removed = std::move(*it);
  listeners_->erase(it);
  count_listener(type, -1);
}

bool EventDispatcher::has_listener(const std::string& type, const HandlerKey& key) const {
  return std::any_of(list().begin(), list().end(), [&](const auto& l) { return l->type == type && l->key == key; });
}

bool EventDispatcher::has_listeners(const std::string& type) const {
  return std::any_of(list().begin(), list().end(), [&](const auto& l) { return l->type == type; });
}

void EventDispatcher::remove_all_listeners() {
  std::unique_ptr<List> removed = std::move(listeners_);
  if (removed)
    for (const auto& l : *removed) count_listener(l->type, -1);
}

void EventDispatcher::notify(Event& e) {
  std::vector<std::shared_ptr<Listener>> snapshot;
  for (auto& l : list())
    if (l->type == e.type) snapshot.push_back(l);
  for (auto& l : snapshot) l->fn(e);
}

}  // namespace mw

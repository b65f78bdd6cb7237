#include "platform/display/registrations.h"

#include <algorithm>
#include <utility>

namespace mw {

void Registrations::note(EventDispatcher* target, const std::string& type, HandlerKey key,
                         EventDispatcher* own_target) {
  EventDispatcher* dispatcher = target ? target : own_target;
  const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.dispatcher() == dispatcher && e.type == type && e.key == key;
  });
  if (!known) entries_.push_back(Entry{Ref<EventDispatcher>(target), own_target, type, key});
}

void Registrations::remove(EventDispatcher* target, const std::string& type, const HandlerKey& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.dispatcher() == target && e.type == type && e.key == key;
  });
  if (it == entries_.end()) {
    // Not recorded: removing it does what a direct removal does.
    unregister(Entry{Ref<EventDispatcher>(target), nullptr, type, key});
    return;
  }
  Entry entry = std::move(*it);
  entries_.erase(it);
  // The last reference to the owner may go with the registration, and with it this record:
  // nothing of the record is touched after this.
  unregister(entry);
}

void Registrations::clear() {
  std::vector<Entry> entries = std::exchange(entries_, {});
  for (const Entry& entry : entries) unregister(entry);
}

void Registrations::unregister(const Entry& entry) {
  if (EventDispatcher* dispatcher = entry.dispatcher()) {
    dispatcher->remove_listener(entry.type, entry.key);
  } else {
    frame_handlers().remove(entry.key);
  }
}

}  // namespace mw

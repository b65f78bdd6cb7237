/*
 * Turns the app's activate and deactivate reports into a trace line and an event, sent at once
 * through one shared dispatcher that is made on first use.
 */
#include "platform/display/app_lifecycle.h"

#include "platform/services/trace.h"

namespace mw {
namespace {
void notify(const char* type) {
  trace::emit("app", {{"event", type}});
  Event e(type);
  application_events().notify(e);
}
}  // namespace

EventDispatcher& application_events() {
  static Ref<EventDispatcher> dispatcher = make<EventDispatcher>();
  return *dispatcher;
}

void notify_app_activate() { notify(event::activate); }
void notify_app_deactivate() { notify(event::deactivate); }

}  // namespace mw

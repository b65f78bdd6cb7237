#pragma once
// The app's lifecycle as the operating system reports it: "activate" when the app comes to the
// front, "deactivate" when it goes to the background (window minimised or focus lost). Listeners
// register on application_events(); the window and the script runner call the two notifiers,
// which dispatch at once (callers post them through the main queue so they arrive in phase 1).
#include "platform/display/event_dispatcher.h"

namespace mw {

EventDispatcher& application_events();
void notify_app_activate();
void notify_app_deactivate();

}  // namespace mw

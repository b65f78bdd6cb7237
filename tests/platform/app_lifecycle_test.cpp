/*
 * Checks that the app's deactivate and activate notices reach callbacks registered on
 * application_events(), in the order sent, and stop once those are removed.
 */
#include "platform/display/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw {
namespace {

TEST(AppLifecycle, ListenersHearBothEventsInOrderUntilRemoved) {
  std::vector<std::string> heard;
  auto on = application_events().add_event_callback(event::activate, [&](Event& e) { heard.push_back(e.type); });
  auto off = application_events().add_event_callback(event::deactivate, [&](Event& e) { heard.push_back(e.type); });
  notify_app_deactivate();
  notify_app_activate();
  // The callbacks capture the local vector by reference, so they must be gone before the test
  // returns.
  application_events().remove_listener(event::activate, on);
  application_events().remove_listener(event::deactivate, off);
  notify_app_activate();
  EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "activate"}));
}

}  // namespace
}  // namespace mw

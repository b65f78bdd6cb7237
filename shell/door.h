#pragma once
// The door transition: every screen change started from a screen runs behind it.
//
// A trigger names the target once: it plays the main timeline's `door_cl` from frame 2 and
// registers the screen's go handler. Each frame the go handler asks whether the door shows
// Main::door_frame; in that frame the screen runs its exit routine, the go handler removes
// itself and the timeline jumps to the running transition's target.
//
// One transition at a time: while one runs, a trigger for the same target starts the door
// again at frame 2 (the go handler stays registered once), and a trigger for another target
// is refused.
//
// The door is no pointer target: until the change frame the leaving screen takes its input as
// usual (a second click on its exit button starts the door again).
#include <string_view>

#include "platform/display/frame_handlers.h"

namespace mw::door {

enum class Jump {
  direct,   // to the target label
  rebuild,  // through the rebuild stop, so that the target's screen is built anew
};

// Plays the door from frame 2 for `target`; false when another target's transition runs.
bool request(std::string_view target, Jump how = Jump::direct);

// True in the frame in which the door shows Main::door_frame.
bool at_change_frame();

// Ends the running transition and jumps the main timeline to its target (traces the door's
// frame); does nothing when no transition runs.
void change_screen();

// Starts the door and registers the screen's go handler; false when refused.
template <class S>
bool start(S* screen, void (S::*go)(), std::string_view target, Jump how = Jump::direct) {
  if (!request(target, how)) return false;
  add_frame_handler(screen, go);
  return true;
}

// The usual go handler body: at the change frame run the screen's delete_f, remove the go
// handler and jump.
template <class S>
void leave_at_change_frame(S* screen, void (S::*go)()) {
  if (!at_change_frame()) return;
  screen->delete_f();
  remove_frame_handler(screen, go);
  change_screen();
}

}  // namespace mw::door

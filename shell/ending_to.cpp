/*
 * Counts frames down in time_f, then starts the door to the end picture with go_art_f as its wait
 * method.
 */
#include "shell/ending_to.h"

#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
constexpr int pause_frames = 150;  // the door starts when the count falls below 0
}  // namespace

To::To() : MovieClip("To"), main_tm(Main::timeline()), i(pause_frames) {
  music_->delete_music();
  registrations_.add_frame_handler(this, &To::time_f);
}

void To::time_f() {
  if (--i >= 0) return;
  // The handler goes before the door starts; left in place, it would start the door again on later
  // frames.
  registrations_.remove_frame_handler(this, &To::time_f);
  door::start(this, &To::go_art_f, screen_label::end_picture);
}

void To::go_art_f() { door::leave_at_change_frame(this, &To::go_art_f); }

void To::delete_f() {
  music_->stop_f();
  registrations_.clear();
}

}  // namespace mw

/*
 * Drives the screens as labelled frames of one timeline. MainStart sets the statics first, then
 * the constructor stops the timeline and attaches scripts that halt, wait for the splash or jump
 * on to a screen.
 */
#include "shell/main_timeline.h"

#include "platform/services/services.h"
#include "platform/services/trace.h"
#include "save/save_store.h"
#include "shell/data_movie_clip.h"
#include "shell/screen_labels.h"

namespace mw {

detail::MainStart::MainStart(Main* main) {
  Main::instance_ = main;
  Main::sav_ = &services().store(std::string(save_store_name));
  // The cross-screen state is static and would otherwise carry over from an earlier Main.
  Main::cross_screen.reset();
}

Main::Main() : detail::MainStart(this), MovieClip("Main") {
  stop();
  add_frame_scripts();
}

Main::~Main() {
  // A newer Main may have taken the slot already; its pointer must survive this destructor.
  if (instance_ == this) instance_ = nullptr;
}

Ref<MovieClip> Main::timeline() { return Ref<MovieClip>(static_cast<MovieClip*>(instance_)); }

// Before the first Main has set sav_, the store is looked up by name instead.
Store& Main::sav() { return sav_ ? *sav_ : services().store(std::string(save_store_name)); }

void Main::show(std::string_view label) { goto_and_stop(label); }

void Main::add_frame_scripts() {
  add_frame_script(main_frame::preloader, [this] { stop(); });
  add_frame_script(main_frame::developer_splash, [this] { registrations_.add_frame_handler(this, &Main::spl_ombrel); });
  add_frame_script(main_frame::to_menu, [this] { show(screen_label::menu); });
  add_frame_script(main_frame::to_nea, [this] { show(screen_label::nea); });
  // Every labelled frame but the rebuild stop is a screen the trace reports.
  if (!symbol()) return;
  for (const auto& [label, frame] : symbol()->labels) {
    // A label that the symbol resolves to a different frame is skipped, so a screen is reported
    // only where a jump to its label lands.
    if (label == screen_label::rebuild || symbol()->label_frame(label) != frame) continue;
    add_frame_script(frame, [name = label] { trace::emit("screen", {{"label", name}}); });
  }
}

void Main::spl_ombrel() {
  if (DataMovieClip::_frame(clip("splash_ombrel_cl")) != 1) return;
  // Removed before the jump, so that later frames do not send the timeline back to the menu.
  registrations_.remove_frame_handler(this, &Main::spl_ombrel);
  show(screen_label::menu);
}

}  // namespace mw

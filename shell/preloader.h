#pragma once
// The screen on the main timeline's first frame: shows how much of the game movie has loaded
// and, once it all has, waits for a tap on the play clip to go to the menu.
#include <cmath>

#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class Preloader : public MovieClip {
 public:
  Preloader();

  // Once a frame while loading: takes the latest progress and moves the bar.
  void fo_lina();
  // Loading is over: full bar, play clip shown and clickable. Runs once. With a direct start
  // (shell/direct_start.h) it goes through the door to the level screen instead.
  void load_yes();
  void play_f();
  // The go handler: jumps to the running transition's target (the menu, or the level screen
  // of a direct start).
  void go_to_menu_f();

  double loaded = NAN;
  double total = NAN;
  Ref<MovieClip> main_tm;

 private:
  Registrations registrations_;
};

}  // namespace mw

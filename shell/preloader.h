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
  // Loading is over: full bar, play clip shown and clickable. Runs once.
  void load_yes();
  void play_f();
  void go_to_menu_f();

  double loaded = NAN;
  double total = NAN;
  Ref<MovieClip> main_tm;

 private:
  Registrations registrations_;
};

}  // namespace mw

#pragma once
// The end picture on "art_frame": the four cats of the squad in what they wear, under moving
// rays, with music, until the player taps play and returns to the menu.
#include "audio/load_music.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class Art : public MovieClip {
 public:
  Art();

  // Dresses the figure of `cat<c>_cl` from the save store as cat c.
  void load_dress2(int cat_number);
  void click_f();
  void go_to_menu_f();
  void delete_f();

  Ref<MovieClip> main_tm;

 private:
  void shine_rays();

  Registrations registrations_;
  Ref<LoadMusic> music_ = make<LoadMusic>();
};

}  // namespace mw

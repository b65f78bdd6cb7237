#pragma once
// The end pause on "to_frame", after the final boss: a silent screen that takes no input and,
// on the 151st frame after it was built, starts the door to the end picture.
#include "audio/load_music.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class To : public MovieClip {
 public:
  To();

  // Counts the pause down; below 0 the door starts.
  void time_f();
  void go_art_f();
  void delete_f();

  Ref<MovieClip> main_tm;
  int i = 0;  // frames left of the pause

 private:
  Registrations registrations_;
  Ref<LoadMusic> music_ = make<LoadMusic>();
};

}  // namespace mw

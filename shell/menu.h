#pragma once
// The title screen on "mem": holiday countdown, menu music, five decoration figures, and the
// Play, Clear and More buttons.
//
// Play resumes the saved game only once the tutorial chain is finished; otherwise it writes a
// new game and shows the intro comics. Clear resets the save after a yes/no dialog, and does
// nothing once Play has started the door.
#include "audio/load_music.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class Menu : public MovieClip {
 public:
  Menu();

  void play_bt_f();
  void clear_f();
  void more_f();
  void da_f();
  void net_f();
  void go_to_game_f();
  void go_to_comics_f();
  void delete_f();

  Ref<MovieClip> main_tm;

 private:
  void show_holiday();
  void dress_decor();
  void close_dialog();

  Registrations registrations_;
  Ref<LoadMusic> music_ = make<LoadMusic>();
  Ref<MovieClip> dialog_;
  bool play_started_ = false;
};

}  // namespace mw

#pragma once
// A screen's music player. The tracks themselves are app-wide (audio/music_state.h); a
// player starts, stops, fades and mutes them, and loops a track by hooking its loop handler
// on the end of the track's pass. A pass that ends with no handler hooked leaves its track
// idle, so a screen that only unhooks (stop_f) lets the track run out, while the next
// screen's request for the same track takes it over without a break. A track carries one
// hook: the player that asked for it last loops it, so a track never runs two passes.
//
// Tracks: 1 map (end picture), 2 elf and 4 menu (level runs), 3 orc (bosses), 5 nec (gym),
// 6 dem (world map, wardrobe), 7 com (menu).
#include "platform/display/ref.h"
#include "platform/display/registrations.h"

namespace mw {

struct MusicTrack;

class LoadMusic : public RefCounted {
 public:
  // Plays track n (1..7) looping and stops every other track; a track that already plays
  // goes on untouched (position and volume). Any other id stops every track. Ends this
  // player's fade-in.
  void sounds_f(int n);
  // Unhooks this player's loop handlers: the tracks play to the end of their pass.
  void stop_f();
  // Stops every track that plays.
  void delete_music();
  // Fades track n (1..4), which the caller has started, in over t frames: silent at once,
  // 0.1 with 100 frames left, then 0.1 more every 10 frames up to 1 with 10 left.
  // The fade belongs to the pass now playing: it ends when that pass is stopped or replaced.
  void up_f(int n, int t);
  // Per-frame step of the fade-in.
  void up_go_f();
  // Mutes (pause_f) or restores (play_f) the level tracks 2, 3 and 4 that play.
  void pause_f();
  void play_f();

  // Loop handlers, one per track: each starts its track's next pass.
  void sound_map_again();
  void sound_elf_again();
  void sound_orc_again();
  void sound_menu_again();
  void sound_nec_again();
  void sound_dem_again();
  void sound_com_again();

  int time = 0;      // frames left in the fade-in
  int up_music = 0;  // the track being faded in

 private:
  void again(int n);
  void hook(MusicTrack& track);
  void set_level_volume(double volume, const char* op);

  Registrations registrations_;
  int fade_can_ = 0;  // the pass the fade-in began on
};

}  // namespace mw

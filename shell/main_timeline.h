#pragma once
// The game movie's main timeline. Every screen is a clip on one of its labelled frames and is
// built when the timeline jumps there; screens change behind the door (shell/door.h).
//
// The statics hold what outlives a screen: the save store, the cross-screen state
// (shell/cross_screen_state.h) and, under Main's own names, the music tracks and the sound
// toggle of the audio layer.
#include <array>
#include <string>
#include <string_view>

#include "audio/music_state.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"
#include "platform/services/store.h"
#include "shell/cross_screen_state.h"

namespace mw {

class Main;

namespace detail {
// Runs before Main's timeline builds its first frame, so that the screen on frame 1 already
// finds the main timeline and the statics in their start state.
struct MainStart {
  explicit MainStart(Main* main);
};
}  // namespace detail

class Main : private detail::MainStart, public MovieClip {
 public:
  Main();
  ~Main() override;

  // The main timeline (the root of the display tree); empty when no game movie runs.
  static Ref<MovieClip> timeline();
  static Main* instance() { return instance_; }

  // The save store "SharedObject", opened once when the game movie starts.
  static Store& sav();

  static constexpr int door_frame = 6;  // frame of door_cl at which screens change

  // The cross-screen state, and each of its fields under the name the screens use.
  inline static CrossScreenState cross_screen;
  inline static double& location = cross_screen.location;
  inline static bool& boss_mode = cross_screen.boss_mode;
  inline static bool& from_map = cross_screen.from_map;
  inline static int& last_level = cross_screen.last_level;
  inline static bool& holiday_mode = cross_screen.holiday_mode;
  inline static double& music_next = cross_screen.music_next;

  // Sound toggle and music tracks (shared with the audio layer).
  inline static bool& zvukReg = music_state().zvukReg;
  inline static double& lev_sound = music_state().lev_sound;
  inline static std::array<MusicTrack, music_track_count>& music_tracks = music_state().tracks;

  // Shows the labelled frame and stops there (frame scripts and splashes jump this way).
  void show(std::string_view label);

  // Frame 3: waits for the developer splash to end, then shows the menu.
  void spl_ombrel();

  // The door transition that runs (shell/door.h): its target label, empty when none runs, and
  // whether the target's screen is built anew on the way.
  struct DoorTransition {
    std::string target;
    bool rebuild = false;
  };
  const DoorTransition& door_transition() const { return door_; }
  void set_door_transition(DoorTransition transition) { door_ = std::move(transition); }

 private:
  friend struct detail::MainStart;
  void add_frame_scripts();

  inline static Main* instance_ = nullptr;
  inline static Store* sav_ = nullptr;
  Registrations registrations_;
  DoorTransition door_;
};

}  // namespace mw

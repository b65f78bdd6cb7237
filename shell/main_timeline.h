#pragma once
// The game movie's main timeline. Every screen is a clip on one of its labelled frames and is
// built when the timeline jumps there; screens change behind the door (shell/door.h).
//
// The statics hold what outlives a screen: the save store, the level the map picked, holiday
// mode and the run-music alternation. The music tracks and the sound toggle live in the audio
// layer; Main exposes them under its own names.
#include <array>
#include <string>
#include <string_view>

#include "audio/music_state.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"
#include "platform/services/store.h"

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
  inline static double location = 1;   // level 1..20, or boss 1..4 in boss mode
  inline static bool boss_mode = false;
  inline static bool from_map = false;
  inline static int last_level = 1;
  inline static bool holiday_mode = false;
  inline static double music_next = 1;  // run track of the next level started from the map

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

#pragma once
// What one screen leaves for a later one: the level the map picked and how it was picked,
// holiday mode and the run-music alternation. It lives as long as the game movie runs and is
// never saved; it takes its start values (reset) when a game movie starts, and a new game
// leaves it as it is (a new game resets only the save store). Main carries it and gives each
// field under its own name (Main::location, ...). The sound toggle and the music tracks are
// the audio layer's (audio/music_state.h).
namespace mw {

struct CrossScreenState {
  // The level 1..20 to play, or in boss mode the boss number 1..4. Set by the map's level and
  // boss icons; read by the level screen and the part pick-up.
  double location = 1;
  // A boss level is to be played: set by the map, true from a boss icon, false from a level icon.
  bool boss_mode = false;
  // The level was started from the map: set by the map's icons, cleared by the level's retry;
  // the level's run music follows it.
  bool from_map = false;
  // The last level (never a boss) whose icon was tapped on the map, played or not; the wardrobe
  // opens on it.
  int last_level = 1;
  // The holiday season: set by the menu from 25 December to 31 January and never set back while
  // the app runs; the level screen then shows its gifts and holiday decor.
  bool holiday_mode = false;
  // Which of the two run tracks (1 or 2) the next level started from the map gets; the level
  // screen alternates it.
  double music_next = 1;

  void reset() { *this = CrossScreenState{}; }

  // A level icon of the map was chosen: level L (1..20) is to be played, from the map.
  void choose_level(int level) {
    last_level = level;
    boss_mode = false;
    location = level;
    from_map = true;
  }
  // A boss icon of the map was chosen: boss B (1..4) is to be played, from the map; the last
  // level stays.
  void choose_boss(int boss) {
    location = boss;
    boss_mode = true;
    from_map = true;
  }
};

}  // namespace mw

#pragma once
// The app-wide state of the music tracks and of the sound toggle. It outlives every screen:
// the screens' music players (LoadMusic) share it, so a track that two screens in a row ask
// for plays on through the change. The shell's `Main` exposes these values under its own
// names (`zvukReg`, `lev_sound`, `load_<X>_zvuk`, `muz_<X>_zvuk_can`).
#include <array>
#include <functional>
#include <string_view>

#include "platform/display/ref.h"

namespace mw {

inline constexpr int music_track_count = 7;

// A player's loop handler hooked on the end of a track's current pass. The hook keeps its
// player alive, so a pass that ends after the player's screen has gone still finds it.
struct LoopHook {
  Ref<RefCounted> owner;
  std::function<void()> handler;

  bool hooked() const { return static_cast<bool>(handler); }
  bool hooked_by(const RefCounted* player) const { return hooked() && owner.get() == player; }
};

struct MusicTrack {
  int id = 0;                    // 1..7
  std::string_view x;            // "map", "elf", ...: names its statics and its loop handler
  std::string_view sound_class;  // "map_music_zvuk", ...
  int load_zvuk = 1;             // 1 idle, 0 playing
  int can = 0;                   // channel of the pass now playing; 0 while idle
  LoopHook hook;

  bool playing() const { return load_zvuk == 0; }
};

struct MusicState {
  MusicState();

  std::array<MusicTrack, music_track_count> tracks;
  bool zvukReg = true;    // sound toggle: true = sound on
  double lev_sound = 1;   // the global mixer volume the toggle fades, 0..1
  int SoundMixer_work = 0;  // 1 while the toggle's fade runs (one fade for the whole app)

  // Track 1..7, or nullptr for any other id.
  MusicTrack* track(int n);
};

MusicState& music_state();
// Back to the state of a fresh start of the app (tests, and the app at exit: drops the hooks).
void reset_music_state();

}  // namespace mw

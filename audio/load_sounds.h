#pragma once
// A screen's effect player: plays effects by id (audio/effect_sounds.h) and remembers the
// channel of the last one it started, so that the screen can cut it. Effects overlap freely.
namespace mw {

class LoadSounds {
 public:
  // Plays effect id once; the ids without a sound play nothing and leave the last channel.
  void sounds_f(int id);
  // Stops the last effect this player started (nothing when it started none).
  void stop_f();

 private:
  int can_ = 0;  // channel of the last effect; 0 none
};

}  // namespace mw

#pragma once
// A boss run on the game's own pack and level files, played on the real frame loop: the start
// key, the start walk, the boss's intro and the fight, with the run's invariants checked after
// every frame. The squad is made strong enough that no cat falls unless a test wants it to.
#include <functional>

#include "builder_fixture.h"

namespace mw::test {

class BossRunTest : public BuilderTest {
 protected:
  void TearDown() override;

  // Builds boss run `boss`, puts it on the stage and presses the start key.
  void start(int boss);
  // Runs n frames of the stage.
  void frames(int n = 1);
  // Runs frames until `done` holds (checked before each frame); false after `max` frames.
  bool run_until(const std::function<bool()>& done, int max);
  // The same, answering how many frames ran (at most `max`).
  int frames_until(const std::function<bool()>& done, int max);
  // Plays on until the fight runs and the boss waits for its first attack (state 4).
  void to_fight();
  // The boss's animation `boss2`.
  Ref<MovieClip> animation();
  double cat_clip_x(int k) { return g().arr_cat_skin[static_cast<std::size_t>(k)]->x(); }
  // Cat k stands at x (world ground line unless y given), out of knockback, with hp.
  void place_cat(int k, double x, double y = 475, double hp = 1000);
};

}  // namespace mw::test

/*
 * Plays a boss run by stepping the display stage, one real frame at a time. The run is built from
 * a prepared save, put on the stage and set going with the start key; after that every wait comes
 * down to frames(), which checks the run's invariants after each step. A fatal failure there also
 * ends the waits built on it.
 */
#include "boss_fixture.h"

#include "level/run_invariants.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw::test {

void BossRunTest::TearDown() {
  // Goes first, so the stage lets go of the game before the base fixture takes its parts down.
  runtime::stage().remove_child(&g());
  BuilderTest::TearDown();
}

void BossRunTest::start(int boss) {
  // The save is filled before open() builds the run from it.
  for (int k = 0; k < 4; ++k) save().set(cat_stat_key(k, CatStat::hp, CatStatField::upg), 2000);
  set_tuto(save(), 5, TutoState::shown);
  set_tuto(save(), 6, TutoState::shown);
  Main::boss_mode = true;
  open(boss, game_levels());
  runtime::stage().add_child(Ref<DisplayObject>(&g()));
  runtime::stage().key_down(40);
  runtime::stage().key_up(40);
}

void BossRunTest::frames(int n) {
  for (int f = 0; f < n; ++f) {
    runtime::stage().run_frame();
    const auto faults = run_invariant_faults(g());
    ASSERT_TRUE(faults.empty()) << faults.front();
  }
}

bool BossRunTest::run_until(const std::function<bool()>& done, int max) {
  frames_until(done, max);
  // Asked once more, because the last permitted frame may be the one that fulfils it.
  return !::testing::Test::HasFatalFailure() && done();
}

int BossRunTest::frames_until(const std::function<bool()>& done, int max) {
  int n = 0;
  while (n < max && !done()) {
    frames();
    ++n;
    // The ASSERT in frames() returns only from frames(), so this loop must stop itself.
    if (::testing::Test::HasFatalFailure()) break;
  }
  return n;
}

void BossRunTest::to_fight() {
  ASSERT_TRUE(run_until([&] { return g().battle_mode && g().boss_status == 4; }, 3000));
}

Ref<MovieClip> BossRunTest::animation() { return g().boss_cl->clip("boss2"); }

void BossRunTest::place_cat(int k, double x, double y, double hp) {
  const auto c = static_cast<std::size_t>(k);
  g().arr_cat_skin[c]->set_x(x);
  g().arr_cat_skin[c]->set_y(y);
  g().arr_cat_status[c] = 5;
  g().arr_cat_hp[c] = hp;
}

}  // namespace mw::test

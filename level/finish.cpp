// The finish walk: the squad walks off the screen while the followers replay the trail, then the
// victory table is built.
#include "level/game.h"
#include "level/run_trace.h"

namespace mw {
namespace {

constexpr double off_right = 1030, off_left = -250;

}  // namespace

void Game::cats_go_finish_f() {
  Ref<MovieClip> lead = leader();
  if (!lead) return;
  record_trail(cat1_const_y);
  replay_followers(true, true);
  leader_vertical_step(true);
  const double step = direct_move == 1 ? SPEED_WORLD_CONST : -SPEED_WORLD_CONST;
  for (const auto& cat : arr_cat_skin) cat->set_x(cat->x() + step);
  if (direct_move == 1 ? lead->x() > off_right : lead->x() < off_left) {
    registrations.remove_frame_handler(this, &Game::cats_go_finish_f);
    load_final_table(2);
  }
}

}  // namespace mw

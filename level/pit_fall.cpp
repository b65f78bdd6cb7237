// The pit fall: the squad drops out of the picture, with no floor to stop it, and the run ends
// in defeat once the leader is far below the screen.
#include "level/game.h"
#include "platform/services/num.h"
#include "shell/cat_figure.h"

namespace mw {
namespace {

constexpr double out_of_sight = 1400;

}  // namespace

void Game::cat_dead_fall_f() {
  Ref<MovieClip> lead = leader();
  if (!lead) return;
  move_world();
  record_trail(cat1_const_y);
  for (int k = 1; k < static_cast<int>(arr_cat_skin.size()); ++k) {
    std::optional<std::size_t> e = trail_entry(k);
    if (!e) continue;
    Ref<MovieClip> cat = arr_cat_skin[static_cast<std::size_t>(k)];
    cat->set_y(arr_cat_moves_y[*e] + world_pos);
    replay_frames(k, *e, false);
    if (Ref<MovieClip> figure = figure::figure_of(*cat)) figure->goto_and_stop(to_int(arr_cat_moves_frame3[*e]));
  }
  if (arr_cat_jump[0] != 1) {
    for (int s = 0; s < 7; ++s) {
      const double step = cat_jump_speed * arr_cat_acc[0] / 9;
      lead->set_y(lead->y() - step);
      cat1_const_y -= step;
      if (arr_cat_acc[0] > MAX_SPEED_CAT_Y) arr_cat_acc[0] -= 0.3 / 9;
      if (arr_cat_fall[0] == 0) {
        arr_cat_fall[0] = 1;
        if (!battle_mode) load_cat_fall(0);
      }
    }
  } else {
    const double rise = cat_jump_speed * arr_cat_acc[0];
    lead->set_y(lead->y() - rise);
    cat1_const_y -= rise;
    arr_cat_acc[0] -= 0.3;
    if (arr_cat_acc[0] < 0) {
      arr_cat_acc[0] = 0;
      arr_cat_jump[0] = 0;
    }
  }
  if (lead->y() > out_of_sight) {
    registrations.remove_frame_handler(this, &Game::cat_dead_fall_f);
    defeat_f();
  }
}

}  // namespace mw

// other_f, the last run handler, never idled: one-shot effects, part panels, vanishing tiles,
// flying fish and the crediting of dropped parts.
#include "items/level_items.h"
#include "level/game.h"
#include "level/run_trace.h"
#include "platform/services/num.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

// In frames. A panel starts at 300, fades once fewer than 100 are left (50 left gives alpha 0.5)
// and is removed at 3.
constexpr int panel_life = 300;
constexpr int panel_fade = 100;
constexpr int panel_end = 3;
constexpr double tile_reach = 50;
constexpr double basket_x = 25, basket_y = 25;

}  // namespace

void Game::other_f() {
  remove_finished_effects();
  count_down_part_panels();
  animate_vanishing_tiles();
  fly_fish();
  credit_part_drop();
}

// The index moves on only when a clip is kept, because erasing brings the next clip into position
// k.
void Game::remove_finished_effects() {
  for (std::size_t k = 0; k < arr_last_frame.size();) {
    if (!_frame(arr_last_frame[k])) {
      ++k;
      continue;
    }
    _re(arr_last_frame[k], zone("up_all_zone"));
    arr_last_frame.erase(arr_last_frame.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// At most one panel is removed a frame. Erasing shifts the later panels down, so the loop ends
// there and they count on in the next frame.
void Game::count_down_part_panels() {
  for (std::size_t p = 0; p < arr_get_wear.size(); ++p) {
    const double left = --arr_get_wear_time[p];
    if (left < panel_fade) arr_get_wear[p]->set_alpha(left / panel_fade);
    if (left <= panel_end) {
      _re(arr_get_wear[p], zone("panel_zone"));
      record::erase(static_cast<PartPanels&>(*this), p);
      return;
    }
  }
}

// A solid tile starts to fade only when the leader is falling and less than 50 px away on both
// axes. It loses 0.2 alpha a frame, then regains 0.05 a frame, so returning takes about four times
// as long as fading.
void Game::animate_vanishing_tiles() {
  for (std::size_t t = 0; t < arr_empty_tile_skin.size(); ++t) {
    const Ref<MovieClip>& tile = arr_empty_tile_skin[t];
    double& status = arr_empty_tile_status[t];
    if (status == 1) {
      const Ref<MovieClip> lead = leader();
      if (lead && arr_cat_fall[0] == 1 && std::abs(lead->x() - tile->x()) < tile_reach &&
          std::abs(lead->y() - tile->y()) < tile_reach)
        status = 2;
    } else if (status == 2) {
      tile->set_alpha(tile->alpha() - 0.2);
      if (tile->alpha() <= 0) status = 3;
    } else if (status == 3) {
      tile->set_alpha(tile->alpha() + 0.05);
      if (tile->alpha() >= 1) {
        status = 1;
        tile->set_alpha(1);
      }
    }
  }
}

void Game::fly_fish() {
  for (std::size_t f = 0; f < arr_fish_fly.size(); ++f) {
    const Ref<MovieClip>& fish = arr_fish_fly[f];
    fish->set_x(fish->x() + 8 * arr_fish_fly_x[f]);
    // y is subtracted, so a positive fly_y moves the fish up the screen.
    fish->set_y(fish->y() - 8 * arr_fish_fly_y[f]);
    fish->set_rotation(fish->rotation() - 10);
    // A fish with a zero vector would never reach the basket, so its points are added at once.
    const bool nowhere_to_go = arr_fish_fly_x[f] == 0 && arr_fish_fly_y[f] == 0;
    if (!fish->hit_test_point(basket_x, basket_y) && !nowhere_to_go) continue;
    add_score(arr_fish_fly_score[f]);
    _re(fish, zone("up_all_zone"));
    record::erase(static_cast<FlyingFish&>(*this), f);
    return;
  }
}

// Takes one drop a frame from the front of the list; further drops wait for the next frames. A
// kind outside 1..3 credits nothing and gets a panel without a picture, but the drop is still
// removed.
void Game::credit_part_drop() {
  if (arr_wear_skin.empty()) return;
  _sounds.sounds_f(18);
  const double id = arr_wear_n[0];
  const int kind = to_int(arr_wear_type[0]);
  const int level = items::credited_level(to_int(Main::location), Main::boss_mode);
  if (kind == 1) _data_item.add_wear_body(id, level);
  if (kind == 2) _data_item.add_wear_head(id, level);
  if (kind == 3) _data_item.add_wear_hand(id, level);
  run_trace::pickup("part", id);
  // The new panel goes below those still open: with two open it lies at 160 + 55 * 2 = 270.
  Ref<MovieClip> panel =
      _sp(nullptr, "wear_got_panel_vaz", zone("panel_zone"), 30, 160 + 55 * static_cast<double>(arr_get_wear.size()));
  // Indexed by kind - 1. A hand part shows two pictures; nullptr marks a missing second one.
  const char* pictures[3][2] = {
      {"body_arr_vaz", nullptr}, {"head_arr_vaz", nullptr}, {"hand_arr_vaz", "hand2_arr_vaz"}};
  if (kind >= 1 && kind <= 3)
    for (const char* picture : pictures[kind - 1])
      if (picture) _sp(nullptr, picture, panel, 0, 0)->clip("h2")->goto_and_stop(to_int(id) + 1);
  // Pushed only now, since the panel's y above counts the panels that were there before it.
  record::push(static_cast<PartPanels&>(*this), panel, panel_life);
  _re(arr_wear_skin[0], zone("up_all_zone"));
  record::erase(static_cast<PartDrops&>(*this), 0);
}

}  // namespace mw

// The battle panel and the defeat.
//
// The panel shows the squad on one side and the foxes of the battle list (or the boss bar) on
// the other, four slots a side. Running right the squad fills `p_1` and the foxes `p_2`; running
// left the other way round; in a boss fight the squad always fills `p_1` and `p_2` shows the
// boss. Heads on the right side are mirrored so that they face the middle.
//
// The defeat freezes the run and the foxes of the battle; the defeat table follows 121 frames
// later (the wait counts 120 down and fires below 0, starting the frame after the defeat). A
// further defeat during the wait starts the wait again.
#include <cmath>
#include <string>

#include "level/battle_parts.h"
#include "level/run_trace.h"
#include "shell/cat_figure.h"

namespace mw {
namespace {
constexpr double panel_x = 383, panel_y = 510;
constexpr int defeat_wait = 120;
constexpr int boss_display_frame = 2;

void show_head(const Ref<MovieClip>& slot, double skin_frame, double layer_frame, bool mirrored) {
  Ref<MovieClip> head = slot->clip("head_cl");
  if (!head) return;
  head->goto_and_stop(to_int(skin_frame));
  if (Ref<MovieClip> layer = head->clip("h2")) layer->goto_and_stop(to_int(layer_frame));
  if (mirrored) head->set_scale_x(-std::abs(head->scale_x()));
}

// Slot k + 1 of a side for each of `count` fighters (`fill` dresses it), the rest `empty_frame`.
template <class Fill>
void fill_side(const Ref<MovieClip>& side, std::size_t count, int empty_frame, Fill fill) {
  if (!side) return;
  for (int k = 0; k < battle::panel_slots; ++k) {
    Ref<MovieClip> slot = side->clip("slot" + std::to_string(k + 1));
    if (!slot) continue;
    if (static_cast<std::size_t>(k) < count) {
      slot->goto_and_stop(battle::slot_present);
      fill(slot, static_cast<std::size_t>(k));
    } else {
      slot->goto_and_stop(empty_frame);
    }
  }
}
}  // namespace

void Game::remove_panel_battle() {
  if (panel_battle_var) _re(panel_battle_var, zone("panel_zone"));
  panel_battle_var = {};
  panel_battle_ex = false;
}

void Game::add_panel_battle() {
  remove_panel_battle();
  panel_battle_var = _sp(panel_battle_var, "panel_battle_vaz", zone("panel_zone"), panel_x, panel_y);
  panel_battle_ex = true;

  if (!boss_mode2) frame_panels = battle::running_right(*this) ? 2 : 1;
  const int squad_side = battle::cat_side(*this);
  fill_side(battle::panel_side(*this, squad_side), arr_cat_skin.size(), battle::slot_cat_gone,
            [&](const Ref<MovieClip>& slot, std::size_t k) {
              const double costume = arr_cat_artefact[k] > 0 ? arr_cat_artefact[k] : arr_cat_head[k];
              show_head(slot, arr_cat_skin2[k] + 1, costume + 1, squad_side == 2);
              battle::show_hp(slot, arr_cat_hp[k]);
            });
  if (boss_mode2) {
    battle::panel_side(*this, 2)->goto_and_stop(boss_display_frame);
    return;
  }
  fill_side(battle::panel_side(*this, frame_panels), arr_enemy_in_battle.size(), battle::slot_fox_gone,
            [&](const Ref<MovieClip>& slot, std::size_t k) {
              const int n = battle::fox_index(*this, arr_enemy_in_battle[k]);
              if (n < 0) return;
              const auto f = static_cast<std::size_t>(n);
              show_head(slot, arr_fox_skin2[f], arr_fox_head[f] + 1, frame_panels == 2);
              battle::show_hp(slot, arr_fox_hp[f]);
            });
  // Every fox of the list gets its position, also one beyond the fourth slot (it has no slot).
  for (std::size_t k = 0; k < arr_enemy_in_battle.size(); ++k) {
    const int n = battle::fox_index(*this, arr_enemy_in_battle[k]);
    if (n >= 0) arr_fox_pos_in_battle[static_cast<std::size_t>(n)] = static_cast<double>(k + 1);
  }
}

void Game::defeat_f() {
  if (!defeat_started) run_trace::run("defeat", game_level);
  defeat_started = true;
  game_stop = true;
  time_load_defeat = defeat_wait;
  registrations.add_frame_handler(this, &Game::load_defeat_f);
  registrations.remove_frame_handler(this, &Game::cats_f);
  registrations.remove_frame_handler(this, &Game::world_f);
  for (const Ref<MovieClip>& fox : arr_enemy_in_battle) {
    const int n = battle::fox_index(*this, fox);
    if (n < 0) continue;
    const auto f = static_cast<std::size_t>(n);
    arr_fox_status[f] = 1;
    arr_fox_reload_mode[f] = 0;
    arr_fox_shot[f] = 0;
    battle::set_fox_pose(*this, n, battle::pose_fox_idle);
  }
  if (boss_mode2 && boss_cl) boss_cl->goto_and_stop(2);
}

void Game::load_defeat_f() {
  if (--time_load_defeat >= 0) return;
  registrations.remove_frame_handler(this, &Game::load_defeat_f);
  load_final_table(1);
}

}  // namespace mw

/*
 * Finds the clips that show a battle and writes reload bars, numbers, poses and effects to them. A
 * lookup goes from the current panel to one side, then to a numbered slot; a missing panel or slot
 * gives an empty handle, which the bar and hp functions skip. The panel, the battle list and the
 * fox record are read from the game object on each call, so results follow its current state.
 */
#include "level/battle_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/num.h"

namespace mw::battle {
namespace {
// Frames of the reload bar: percent reloaded, 1..100.
int percent_frame(double done, double whole) { return whole > 0 ? to_int(done * 100 / whole) : 1; }
}  // namespace

// The index is clamped to 0..3, so i = 4 gets the home of index 3 instead of reading past the
// table.
double home_x(const Game& g, int i) {
  const auto k = static_cast<std::size_t>(std::clamp(i, 0, 3));
  return running_right(g) ? Game::cat_i_x[k] : Game::cat2_i_x[k];
}

Ref<MovieClip> panel_side(const Game& g, int side) {
  if (!g.panel_battle_ex || !g.panel_battle_var) return {};
  return g.panel_battle_var->clip("p_" + std::to_string(side));
}

int cat_side(const Game& g) { return g.boss_mode2 || running_right(g) ? 1 : 2; }

namespace {
// Slots count from 1: cat index 0 is slot1, while index 4 asks for 5, above panel_slots, and gets
// an empty handle.
Ref<MovieClip> slot_of(const Ref<MovieClip>& side, double number) {
  if (!side || number < 1 || number > panel_slots) return {};
  return side->clip("slot" + std::to_string(to_int(number)));
}
}  // namespace

Ref<MovieClip> cat_slot(const Game& g, int i) { return slot_of(panel_side(g, cat_side(g)), i + 1); }

Ref<MovieClip> fox_slot(const Game& g, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= g.arr_fox_skin.size()) return {};
  const auto& list = g.arr_enemy_in_battle;
  if (std::find(list.begin(), list.end(), g.arr_fox_skin[static_cast<std::size_t>(n)]) == list.end()) return {};
  return slot_of(panel_side(g, g.frame_panels), g.arr_fox_pos_in_battle[static_cast<std::size_t>(n)]);
}

int fox_index(const Game& g, const Ref<MovieClip>& fox) {
  const auto it = std::find(g.arr_fox_skin.begin(), g.arr_fox_skin.end(), fox);
  return it == g.arr_fox_skin.end() ? -1 : static_cast<int>(it - g.arr_fox_skin.begin());
}

namespace {
Ref<MovieClip> bar_of(const Ref<MovieClip>& slot) { return slot ? slot->clip("skala_reload") : Ref<MovieClip>(); }
}  // namespace

// The reload value counts down from start: with start 200 and reload 50, 150 of 200 is done and
// the bar stops at frame 75.
void show_reload(const Ref<MovieClip>& slot, double reload, double start) {
  if (Ref<MovieClip> bar = bar_of(slot)) {
    bar->set_visible(true);
    bar->goto_and_stop(percent_frame(start - reload, start));
  }
}

void show_full_reload(const Ref<MovieClip>& slot) {
  if (Ref<MovieClip> bar = bar_of(slot)) {
    bar->set_visible(true);
    bar->goto_and_stop(100);
  }
}

void hide_reload(const Ref<MovieClip>& slot) {
  if (Ref<MovieClip> bar = bar_of(slot)) bar->set_visible(false);
}

void show_hp(const Ref<MovieClip>& holder, double hp) {
  if (!holder) return;
  if (Ref<TextField> text = holder->text_field("hp_tx")) text->set_text(num_to_text(hp));
}

// n must be a valid index into the fox record. The jump comes first, so that load_fox_detail works
// on the figure of the new frame.
void set_fox_pose(Game& g, int n, int frame) {
  g.arr_fox_skin[static_cast<std::size_t>(n)]->clip("cat1")->goto_and_stop(frame);
  g.load_fox_detail(n);
}

Ref<MovieClip> add_effect(Game& g, std::string_view symbol, double x, double y) {
  Ref<MovieClip> effect = DataMovieClip::_sp({}, symbol, g.zone("up_all_zone"), x, y);
  g.arr_last_frame.push_back(effect);
  return effect;
}

void add_damage_number(Game& g, double x, double y, double amount) {
  Ref<MovieClip> number = add_effect(g, "damage2_vaz", x, y);
  if (Ref<TextField> text = number->text_field("d2.d_tx")) text->set_text(num_to_text(amount));
}

}  // namespace mw::battle

// The result tables: where a run's outcome reaches the save store (unlocks, the fish payout with
// the double-fish bonus) and what the level holds is shown (one-time chests, owned costume
// parts, with a glow on parts shown for the first time).
#include <array>
#include <string>

#include "level/game.h"
#include "level/run_trace.h"
#include "platform/services/num.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

// Only an exact victory writes unlocks, while load_final_table picks the panel and the sound by
// comparing with defeat alone.
constexpr int defeat = 1;
constexpr int victory = 2;

// The first-collect glow on a part's layers.
const GlowFilter first_collect_glow{0xFFFFFF, 1, 5, 5, 1};

// The layers of a figure that show each part.
constexpr std::array<const char*, 1> head_layers = {"head_cl.h2"};
// One body part is drawn over seven layers, so its glow goes on seven clips. show_costume_row uses
// each child directly, so a mannequin must hold every path listed here.
constexpr std::array<const char*, 7> body_layers = {
    "body_cl.b2", "foot1_cl.p2", "foot2_cl.p2", "hand_l_cl.sleeve_cl", "hand_r_cl.sleeve_cl", "skirt_cl", "cloak_cl"};
constexpr std::array<const char*, 2> hand_layers = {"hand_r_cl.s2", "hand_l_cl.w2"};

// The chest ids behind icons c_1..c_3 of each level's chest row (the key chests left out).
std::array<int, 3> chest_row(int level) {
  // A 0 means that no chest stands behind that icon, and show_chest_row passes over it. On level
  // 5, c_1 shows chest 1 and c_2 shows chest 3.
  switch (level) {
    case 5:
    case 9:
      return {1, 3, 0};
    case 6:
    case 10:
    case 12:
    case 14:
    case 17:
      return {2, 3, 0};
    case 3:
      return {1, 0, 0};
    case 15:
      return {1, 2, 3};
    default:
      return {1, 2, 0};
  }
}

// Does nothing when the field is null or is not a text field.
void set_text(const Ref<DisplayObject>& field, const std::string& text) {
  if (field && field->as_text_field()) field->as_text_field()->set_text(text);
}

}  // namespace

void Game::load_final_table(int result) {
  final_table_cl =
      _sp(final_table_cl, result == defeat ? "final_table2_vaz" : "final_table_vaz", zone("panel_zone"), 382, 250);
  _music->delete_music();
  _sounds.sounds_f(result == defeat ? 2 : 1);
  Store& sav = Main::sav();
  // The panel writes all it decides (unlocks, the tip's flag, the payout, the raised collect
  // counts) and then flushes once, so a crash loses the whole outcome or none of it: never a level
  // opened without its payout. A defeat's panel that saves no tip and pays nothing makes no flush.
  bool decided = result == victory;
  if (result == victory) {
    write_unlocks(sav);
    run_trace::run("victory", game_level);
  }
  if (save_number_or(sav, tuto_key(6), 0) >= 2) {
    registrations.add_event_listener(*final_table_cl->child("again_bt"), event::click, this, &Game::bt_again_f);
  } else {
    set_tuto(sav, 6, TutoState::shown);
    decided = true;
    tuto_cl = _sp(tuto_cl, "tuto5_vaz", zone("obuc_zone"), 0, 0);
  }
  registrations.add_event_listener(*final_table_cl->child("map_bt"), event::click, this, &Game::bt_map_f);
  if (boss_mode2) {
    final_table_cl->goto_and_stop(2);
    Ref<MovieClip> picture = final_table_cl->clip("boss_cim");
    picture->goto_and_stop(game_level);
    // The boss picture shows all four cats as the save dresses them, lost ones too.
    for (int k = 0; k < 4; ++k)
      if (Ref<MovieClip> cat = picture->clip("cat" + std::to_string(k + 1))) figure::dress_from_save(*cat, k + 1);
  } else {
    set_text(final_table_cl->child("score_tx"), num_to_text(fish_per_level));
    decided = pay_fish(sav) || decided;
    show_chest_row(sav);
    show_costume_row(sav);
  }
  if (decided) sav.flush();
  add_score_brisa();
  ch_all_achives();
}

void Game::write_unlocks(Store& sav) {
  const int level = game_level;
  if (level == 4 || level == 8 || level == 12) {
    sav.set(level_boss_key(level / 4), 1);
  } else if (!save_equals(sav, level_key(level + 1), 1)) {
    sav.set(level_key(level + 1), 1);
    sav.set(levels_passed_key, level);
  }
  if (boss_mode && level >= 1 && level <= 3) sav.set(level_key(level * 4 + 1), 1);
}

bool Game::pay_fish(Store& sav) {
  bool paid = false;
  Ref<MovieClip> bonus_box = final_table_cl->clip("bonus_fish_cl");
  if (um_double_fish) {
    fish_per_level_2 = to_int(fish_per_level * um_double_fish_power);
    if (fish_per_level_2 > 0) {
      for (int k = 0; k < 4; ++k) save_add(sav, cat_key(k, CatField::points_exp), fish_per_level_2);
      paid = true;
      set_text(bonus_box->child("score_tx"), num_to_text(fish_per_level_2));
      set_text(bonus_box->child("score2_tx"), num_to_text(to_int(um_double_fish_power * 100)) + "%");
    }
  } else {
    bonus_box->set_visible(false);
  }
  if (fish_per_level > 0) {
    for (int k = 0; k < 4; ++k) save_add(sav, cat_key(k, CatField::points_exp), fish_per_level);
    paid = true;
  }
  return paid;
}

void Game::show_chest_row(const Store& sav) {
  const int location = to_int(Main::location);
  Ref<MovieClip> row = final_table_cl->clip("arr_chest");
  row->goto_and_stop(_data_item.got_chest_on_level(location));
  const std::array<int, 3> ids = chest_row(location);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    if (ids[k] == 0) continue;
    Ref<MovieClip> icon = row->clip("c_" + std::to_string(k + 1));
    icon->goto_and_stop(save_equals(sav, chest_key(location, ids[k]), 2) ? 2 : 1);
  }
}

void Game::show_costume_row(Store& sav) {
  const int location = to_int(Main::location);
  const int count = _data_item.got_enemy_on_level(location);
  Ref<MovieClip> row = final_table_cl->clip("arr_wear");
  row->goto_and_stop(count);
  for (int k = 0; k < count; ++k) {
    const int id = _data_item.got_costumes_on_level(location, k);
    Ref<MovieClip> mannequin = row->clip("m_" + std::to_string(k + 1));
    // Skipping here leaves the collect keys untouched, so a part still at 1 keeps its glow for a
    // later table.
    if (!mannequin) continue;
    load_dress(*mannequin, id);
    auto glow_first_collect = [&](PartSlot slot, const auto& layers) {
      const std::string key = collect_key(slot, id);
      // A key at 1 means collected but not yet shown. It is raised to 2 once the glow is on, so
      // the next table shows the part plain.
      if (!save_equals(sav, key, 1)) return;
      for (const char* layer : layers) mannequin->child(layer)->filters().push_back(first_collect_glow);
      sav.set(key, 2);
    };
    glow_first_collect(PartSlot::head, head_layers);
    glow_first_collect(PartSlot::body, body_layers);
    glow_first_collect(PartSlot::hand, hand_layers);
  }
}

void Game::comics_dress(MovieClip& cat, int skin, int k) const {
  // An index outside the squad leaves the figure as it is. The negative test comes first because
  // the cast to size_t would turn -1 into a huge number.
  if (k < 0 || static_cast<std::size_t>(k) >= arr_cat_skin.size()) return;
  const auto c = static_cast<std::size_t>(k);
  figure::dress_squad_cat(cat, skin, {arr_cat_head[c], arr_cat_body[c], arr_cat_hand[c]}, arr_cat_artefact[c]);
}

void Game::load_dress(MovieClip& cat, double id) const { figure::dress_in_owned_parts(cat, id); }

}  // namespace mw

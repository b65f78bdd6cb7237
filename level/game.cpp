/*
 * Sets up one run of the level screen from the save. The constructor hands over to init, which
 * hooks up the input, adds four cats and builds the location. While the cats are added, their
 * skills collect in the shared um_ fields, and the bonuses are paid out only once all four are in.
 * The cat records are then turned round before the running cats are loaded.
 */
#include "level/game.h"

#include "items/attack_frames.h"
#include "items/combat.h"
#include "items/outfits.h"
#include "items/skills.h"
#include "level/run_trace.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "save/save_bounds.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

// A stat total of cat k as the wardrobe and the gym wrote it: wear + training + superset, the
// trained level within its bounds.
double stat_total(const Store& sav, int k, CatStat stat) {
  double total = 0;
  for (CatStatField f : {CatStatField::wear, CatStatField::upg, CatStatField::wear_ar})
    total += save_stat_or(sav, k, stat, f, 0);
  return total;
}

}  // namespace

// _data_item is built before the body runs, which init relies on: add_squad_cat asks it for each
// combat profile.
Game::Game() : DataGame("Game"), _data_item(Main::sav()) { init(); }

void Game::init() {
  arr_without_weapon.assign(items::arr_without_weapon.begin(), items::arr_without_weapon.end());
  registrations.add_event_listener(*child("pausa_bt"), event::click, this, &Game::pausa_f);
  registrations.add_event_listener(*child("pausa2_bt"), event::click, this, &Game::qua_f);
  boss_mode = Main::boss_mode;
  boss_mode2 = Main::boss_mode;
  // A normal run shows the level scheme and listens on the whole stage for a click or a key
  // release; a boss run goes straight to the cat_from_castle_f frame handler.
  if (!boss_mode) {
    sheme_level_cl = _sp(sheme_level_cl, "sheme_level_vaz", zone("panel_zone"), 375, 292);
    sheme_level_cl->goto_and_stop(to_int(Main::location));
    registrations.add_event_listener(runtime::stage(), event::click, this, &Game::start_run_bt_f);
    registrations.add_event_listener(runtime::stage(), event::key_up, this, &Game::start_run_f);
    sheme_level_ex = true;
  } else {
    registrations.add_frame_handler(this, &Game::cat_from_castle_f);
  }
  for (int k = 3; k >= 0; --k) add_squad_cat(k);
  // Skill powers are added to a starting 100, and the sum may not drop below 40: contributions
  // totalling -70 would give 30, raised here to 40.
  if (um_crit_power < 40) um_crit_power = 40;
  // This has to follow the loop that adds the cats: each bonus is the sum over the whole squad and
  // goes to every cat, whichever of them brought it.
  for (std::size_t c = 0; c < arr_cat_skin.size(); ++c) {
    if (um_boost_hp) {
      arr_cat_hp[c] += um_boost_hp_power;
      arr_cat_hp2[c] += um_boost_hp_power;
    }
    // Both values rise by the same amount; the reload speed is not worked out again from the
    // boosted speed.
    if (um_boost_speed) {
      arr_cat_speed[c] += um_boost_speed_power;
      arr_cat_reload_speed[c] += um_boost_speed_power;
    }
    if (um_boost_attack) arr_cat_attack[c] += um_boost_attack_power;
  }
  init_location();
  add_score(0);
  // The cats were pushed from 3 down to 0, so until here slot 0 holds cat 3, also during
  // init_location. From here on slot and cat index agree.
  record::reverse(cats());
  for (int c = 3; c >= 0; --c) load_cat_run(c);
  for (std::size_t c = 0; c < arr_cat_skin.size(); ++c)
    run_trace::squad(static_cast<int>(c), arr_cat_hp[c], arr_cat_attack[c], arr_cat_speed[c],
                     save_number_or(Main::sav(), cat_key(to_int(arr_cat_skin2[c]), CatField::set), 0),
                     save_number_or(Main::sav(), cat_key(to_int(arr_cat_skin2[c]), CatField::set_2), 0));
}

void Game::add_squad_cat(int k) {
  const Store& sav = Main::sav();
  const double set = save_number_or(sav, cat_key(k, CatField::set), 0);
  const double superset = save_number_or(sav, cat_key(k, CatField::set_2), 0);
  const double hand = save_number_or(sav, cat_wear_key(k, PartSlot::hand), 0);
  const items::CombatProfile profile = _data_item.combat_profile({false, set, superset, hand});
  const double hp = stat_total(sav, k, CatStat::hp);
  const double speed = stat_total(sav, k, CatStat::speed);
  // A superset's costume value is its projectile key, 228 + superset id; hands and set weapons lie below.
  const double artefact = profile.projectile_key > items::superset_key_offset ? profile.projectile_key : 0;
  // Cat 0 starts at x 180 - 340 = -160 and cat 3 at -308.5, keeping their running distances.
  record::push(cats(), _sp(nullptr, "cat_vaz", zone("cats_zone"), cat_i_x[static_cast<std::size_t>(k)] - 340, 475), k,
               speed, stat_total(sav, k, CatStat::attack), hp, hp,
               save_number_or(sav, cat_wear_key(k, PartSlot::head), 0),
               save_number_or(sav, cat_wear_key(k, PartSlot::body), 0), profile.projectile_key, profile.attack_type, 1,
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, artefact, speed * 2 + 30, k == 0 ? 0 : 1, profile.attack_frame,
               profile.run_type, profile.attack_sound.value_or(0));
  // Only the set brings a skill, not the superset.
  add_skill(items::skill_contribution(items::got_set_id_skill(set)));
}

// Flags may be set repeatedly, but powers add up: two cats with a healing power of 5 give 1 + 5 +
// 5 = 11. Unlisted families change nothing.
void Game::add_skill(const items::SkillContribution& skill) {
  switch (skill.family) {
    case 1:
      um_key = true;
      break;
    case 2:
      um_boost_attack = true;
      um_boost_attack_power += skill.power;
      break;
    case 3:
      um_see = true;
      break;
    case 4:
      um_see_empty = true;
      break;
    case 5:
      um_teleport = true;
      break;
    case 6:
      um_healing = true;
      um_healing_power += skill.power;
      break;
    case 7:
      um_double_fish = true;
      um_double_fish_power += skill.power;
      break;
    case 8:
      um_wall = true;
      break;
    case 9:
      um_crit = true;
      um_crit_power += skill.power;
      break;
    case 10:
      // No flag is needed here, as the distance already starts at 100.
      um_trap_dist += skill.power;
      break;
    case 11:
      um_boost_hp = true;
      um_boost_hp_power += skill.power;
      break;
    case 12:
      um_boost_speed = true;
      um_boost_speed_power += skill.power;
      break;
    default:
      break;
  }
}

void Game::qua_f() {
  Stage& stage = runtime::stage();
  // Any quality other than LOW switches to LOW.
  stage.set_quality(stage.quality() == "LOW" ? "HIGH" : "LOW");
}

}  // namespace mw

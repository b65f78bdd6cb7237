// Hits turned into damage, deaths and rewards: the damage numbers, a fox's death with the part
// it leaves, a cat's death with the defeat when none is left, and the boss's hit points.
#include <algorithm>
#include <array>

#include "level/battle_parts.h"
#include "level/record_group.h"
#include "platform/services/num.h"
#include "platform/services/trace.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {
constexpr double number_above_fighter = 40;
constexpr double number_above_boss = 50;
constexpr int boss_music_track = 2;
constexpr int boss_music_fade = 180;

void trace_damage(const char* to, int index, double amount, bool crit) {
  trace::emit("damage", {{"to", to}, {"index", index}, {"amount", amount}, {"crit", crit}});
}

void trace_death(const char* who, int index) { trace::emit("death", {{"who", who}, {"index", index}}); }

// Part kinds of a drop, in the order a fox's parts are offered.
struct DropPart {
  // The number doubles as the frame that drop_part stops the clip b2 on, so it has to stay in step
  // with that clip's frames.
  int kind;  // 1 body, 2 head, 3 hand: the frame of the drop's picture
  PartSlot slot;
};
constexpr std::array<DropPart, 3> drop_order = {{{1, PartSlot::body}, {2, PartSlot::head}, {3, PartSlot::hand}}};

double worn_part(const Game& g, std::size_t f, PartSlot slot) {
  switch (slot) {
    case PartSlot::body: return g.arr_fox_body[f];
    case PartSlot::head: return g.arr_fox_head[f];
    case PartSlot::hand: return g.arr_fox_hand[f];
  }
  // The switch covers the three slots; this return only completes the function, and 0 reads as
  // nothing worn.
  return 0;
}

// A fixed fox leaves one part the player never had, each such part as likely as the others.
void drop_part(Game& g, std::size_t f) {
  struct Candidate {
    int kind;
    double outfit;
  };
  // Only the first count entries are filled, so the pick has to stay below count.
  std::array<Candidate, 3> eligible{};
  int count = 0;
  for (const DropPart& part : drop_order) {
    const double outfit = worn_part(g, f, part.slot);
    // An outfit of 0 means the slot is bare; a saved value of 0 under the part's key means the
    // player has not collected it.
    if (outfit > 0 && save_equals(Main::sav(), collect_key(part.slot, to_int(outfit)), 0))
      eligible[static_cast<std::size_t>(count++)] = {part.kind, outfit};
  }
  // This must come before the pick, where a count of 0 would be a division by zero.
  if (count == 0) return;
  // The range is a multiple of count, so the remainders come out evenly: with 3 candidates the
  // draw is 0 to 95, each remainder has 32 draws, and a draw of 50 picks index 2.
  const Candidate pick = eligible[static_cast<std::size_t>(DataMovieClip::_rnd(32.0 * count) % count)];
  const Ref<MovieClip>& fox = g.arr_fox_skin[f];
  Ref<MovieClip> drop = DataMovieClip::_sp({}, "body_wear_vaz", g.zone("up_all_zone"), fox->x(), fox->y());
  drop->clip("b2")->goto_and_stop(pick.kind);
  record::push(static_cast<PartDrops&>(g), drop, pick.outfit, static_cast<double>(pick.kind));
}
}  // namespace

// Expects a living fox, as melee ensures by skipping those at 0 or below: another hit on a dead
// one would run the death steps and count the kill again.
void Game::set_damage_to_fox(double damage, int n, bool crit) {
  if (n < 0 || static_cast<std::size_t>(n) >= arr_fox_skin.size()) return;
  const auto f = static_cast<std::size_t>(n);
  arr_fox_hp[f] -= damage;
  const Ref<MovieClip> slot = battle::fox_slot(*this, n);
  battle::show_hp(slot, arr_fox_hp[f]);
  const Ref<MovieClip>& fox = arr_fox_skin[f];
  battle::add_damage_number(*this, fox->x(), fox->y() - number_above_fighter, damage);
  trace_damage("fox", n, damage, crit);
  if (arr_fox_hp[f] > 0) return;

  // A fox beyond the panel's fourth position has no slot, hence the test.
  if (slot) slot->goto_and_stop(battle::slot_fox_gone);
  save_add(Main::sav(), killed_pirates_key, 1);
  _sounds.sounds_f(battle::effect_fox_death);
  arr_fox_status[f] = 4;
  arr_fox_kick[f] = 7;
  arr_fox_shot[f] = 0;
  arr_fox_reload_mode[f] = 0;
  arr_fox_type[f] = 1;
  battle::set_fox_pose(*this, n, battle::pose_dead);
  figure::show_face(*figure::figure_of(*fox), figure::face_dead_fox);
  // battle_end_step waits until arr_enemy_in_battle is empty, so a dead fox must not stay listed.
  delete_enemy_in_battle(fox);
  trace_death("fox", n);
  if (arr_fox_random_enemy[f] == 0) drop_part(*this, f);
}

// Also answers 1 for an empty squad, since none_of holds on an empty range.
int Game::all_cat_is_dead() const {
  return std::none_of(arr_cat_hp.begin(), arr_cat_hp.end(), [](double hp) { return hp > 0; }) ? 1 : 0;
}

// Answers 1 only when this hit leaves the cat at 0 or below; fox_strikes_cat passes that on so
// that melee stops for the cat. An index out of range changes nothing and answers 0.
int Game::set_damage_to_cat(double damage, int squad_index) {
  if (squad_index < 0 || static_cast<std::size_t>(squad_index) >= arr_cat_skin.size()) return 0;
  const auto k = static_cast<std::size_t>(squad_index);
  arr_cat_hp[k] -= damage;
  // Traps also hurt cats outside a battle; the slot is then left empty, while the damage number
  // and the death steps still run.
  const Ref<MovieClip> slot = battle_mode ? battle::cat_slot(*this, squad_index) : Ref<MovieClip>();
  battle::show_hp(slot, arr_cat_hp[k]);
  const Ref<MovieClip>& cat = arr_cat_skin[k];
  battle::add_damage_number(*this, cat->x(), cat->y() - number_above_fighter, damage);
  trace_damage("cat", squad_index, damage, false);
  if (arr_cat_hp[k] > 0) return 0;

  if (slot) slot->goto_and_stop(battle::slot_cat_gone);
  _sounds.sounds_f(battle::effect_cat_death);
  load_cat_dead(squad_index);
  cat_is_dead = true;
  trace_death("cat", squad_index);
  // The hit points were lowered above, so the cat that just fell already counts as dead here.
  if (all_cat_is_dead()) defeat_f();
  return 1;
}

void Game::set_damage_to_boss(double damage) {
  boss_hp -= damage;
  const Ref<MovieClip> side = battle::panel_side(*this, 2);
  if (side) {
    // The frame is the percentage lost: with boss_hp2 at 200 and boss_hp down to 150, 50 * 100 /
    // 200 gives frame 25. A maximum of 0 would divide by zero and shows frame 1 instead.
    const int lost = boss_hp2 > 0 ? to_int((boss_hp2 - boss_hp) * 100 / boss_hp2) : 1;
    side->clip("skala_hp")->goto_and_stop(lost);
    battle::show_hp(side, boss_hp);
  }
  if (boss_zone_cl)
    battle::add_damage_number(*this, boss_zone_cl->x(), boss_zone_cl->y() - number_above_boss, damage);
  trace_damage("boss", game_level, damage, false);
  if (boss_hp > 0) return;

  // With this off, boss_contact ignores the boss and battle_end_step may close the battle once no
  // fox is listed.
  boss_mode = false;
  // The last blow can leave boss_hp negative, so the display is set to 0.
  if (side) battle::show_hp(side, 0);
  _music->delete_music();
  _music->sounds_f(boss_music_track);
  _music->up_f(boss_music_track, boss_music_fade);
  _sounds.sounds_f(battle::effect_boss_death);
  const bool final_boss = game_level == 4 || game_level == 20;
  if (boss_cl) boss_cl->goto_and_stop(game_level == 1 ? 6 : game_level == 2 ? 4 : game_level == 3 ? 3 : 7);
  if (game_level == 1) {
    for (const Ref<MovieClip>& rocket : arr_rocket_skin) rocket->set_visible(false);
    for (const Ref<MovieClip>& bullet : arr_arrow_foxzilla_skin) bullet->set_visible(false);
  } else if (final_boss) {
    // Clearing this keeps battle_end_step from starting the regroup, which would register cats_f
    // and world_f again after they are removed here.
    battle_mode = false;
    registrations.remove_frame_handler(this, &Game::world_f);
    registrations.remove_frame_handler(this, &Game::cats_f);
    boss_status = 10;
    boss_time = 90;
    speed_game = 3;
    // Fallen cats are still in the arrays, because remove_fallen runs only in battle_end_step, so
    // they are skipped by hit points.
    for (std::size_t k = 0; k < arr_cat_skin.size(); ++k)
      if (arr_cat_hp[k] > 0) set_cat_pose(static_cast<int>(k), battle::pose_victory);
  }
  // Level 20 shares the saved boss flag of level 4. The change has to follow the tests on
  // game_level above and precede the key below.
  if (game_level == 20) game_level = 4;
  trace_death("boss", game_level);
  Main::sav().set(level_boss_dead_key(game_level), 1);
  Main::sav().flush();
}

// The melee callers pass the striking cat's position, so the marker appears there and not on the
// target.
void Game::add_crit(double x, double y) { battle::add_effect(*this, "crit_vaz", x, y); }

}  // namespace mw

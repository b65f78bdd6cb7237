// Boss 3: pinned at x 622 behind its machine, a platform whose arm drops boxes on a random live
// cat and, while a contact fighter lives, grabs the first cat that comes too close and throws it
// back across the arena. Its intro is a choreography of the boss, the platform and the leader
// that ends with a box on the second cat's head.
#include "level/battle_parts.h"
#include "level/boss_parts.h"
#include "shell/cat_figure.h"

namespace mw {
namespace {
using boss::animation_at;
using boss::animation_ended;
using boss::set_state;

constexpr int number = 3;
constexpr double stop_distance = 2500;
constexpr double pinned_x = 622;
constexpr double creep_frames = 28;     // the squad creeps 1 px a frame for 27 frames
constexpr int creep_after_platform = 15;

// The intro's cues.
constexpr int platform_whirr_frame = 12, effect_whirr = 41;
constexpr int effect_boss_wakes = 33;
constexpr int boss_cue_platform = 204, platform_cue_boss = 109, boss_cue_fight = 215;
constexpr int opening_box_target = 1;
constexpr double opening_box_damage = 10;
constexpr int effect_box = 35;

// The box drop.
constexpr int platform_drop_whirr = 144, platform_drop_frame = 181;
constexpr double box_y = 300;
constexpr int box_strike_frame = 9;
constexpr double box_damage = 7;
constexpr int wait_after_box = 60;

// The grab and throw.
constexpr int effect_reach = 34, effect_grab = 32;
constexpr double grab_beyond_x = 660;
constexpr double throw_x = 44, throw_y = 233;
constexpr double throw_gravity = 0.4;
constexpr double throw_damage = 9;

bool alive(const Game& g, std::size_t k) { return g.arr_cat_hp[k] > 0; }

void play_platform(Game& g) {
  if (g.boss_platform) g.boss_platform->play();
}
bool platform_at(const Game& g, int frame) { return DataMovieClip::_frame2(g.boss_platform, frame) == 1; }

void open_fight(Game& g) {
  boss::play_animation(g);
  boss::open_boss_panel(g, number);
  // The battle runs from here, so that the struck cat's panel slot shows the blow.
  g.battle_mode = true;
  if (g.arr_cat_skin.size() > opening_box_target) g.set_damage_to_cat(opening_box_damage, opening_box_target);
  g._sounds.sounds_f(effect_box);
  boss::arm_squad(g);
  boss::resume_run(g);
}

// The leader's held figure wakes the boss a single time (the figure holds on that frame).
void intro(Game& g, bool& woken) {
  if (platform_at(g, platform_whirr_frame)) g._sounds.sounds_f(effect_whirr);
  if (!woken && boss::leader_halted(g)) {
    woken = true;
    boss::play_animation(g);
    g._sounds.sounds_f(effect_boss_wakes);
  }
  if (animation_at(g, boss_cue_platform)) play_platform(g);
  if (platform_at(g, platform_cue_boss)) boss::play_animation(g);
  if (animation_at(g, boss_cue_fight)) open_fight(g);
  if (g.boss_cl->x() < pinned_x) {
    boss::remove_run_loops(g);
    g.boss_cl->set_x(pinned_x);
  } else if (g.boss_platform && g.boss_platform->current_frame() > creep_after_platform) {
    if (--g.boss_speed_down > 0)
      for (const Ref<MovieClip>& cat : g.arr_cat_skin) cat->set_x(cat->x() + 1);
  }
  if (animation_ended(g)) {
    set_state(g, 4);
    g.boss_cl->goto_and_stop(boss::idle);
  }
}

// A live cat, each as likely as the others; -1 when none lives.
int random_live_cat(Game& g) {
  g.arr_temp.clear();
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k)
    if (alive(g, k)) g.arr_temp.push_back(static_cast<double>(k));
  if (g.arr_temp.empty()) return -1;
  return to_int(g.arr_temp[static_cast<std::size_t>(DataMovieClip::_rnd(static_cast<double>(g.arr_temp.size())))]);
}

bool contact_fighter_lives(const Game& g) {
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k)
    if (alive(g, k) && g.arr_cat_type[k] == 1) return true;
  return false;
}

void drop_box(Game& g) {
  if (platform_at(g, platform_drop_whirr)) g._sounds.sounds_f(effect_whirr);
  if (!platform_at(g, platform_drop_frame)) return;
  g.boss_platform->goto_and_play(platform_drop_frame + 1);
  const int target = random_live_cat(g);
  if (target < 0) return;
  set_state(g, 6);
  g.boss_box_fall_pos_cat = target;
  const double x = g.arr_cat_skin[static_cast<std::size_t>(target)]->x();
  g.boss_box_fall = DataMovieClip::_sp(g.boss_box_fall, "box_fall_vaz", g.zone("up_all_zone"), x, box_y);
}

void remove_box(Game& g) {
  boss::remove_top(g, g.boss_box_fall);
  g.boss_box_fall = nullptr;
}

void box_falls(Game& g) {
  if (!g.boss_box_fall) return;
  if (DataMovieClip::_frame2(g.boss_box_fall, box_strike_frame) == 1) {
    g.boss_box_fall->play();
    const int target = g.boss_box_fall_pos_cat;
    // The box finds its cat wherever it stands now; a cat that died meanwhile is spared.
    if (target >= 0 && static_cast<std::size_t>(target) < g.arr_cat_skin.size() &&
        alive(g, static_cast<std::size_t>(target))) {
      g.set_damage_to_cat(box_damage, target);
      g._sounds.sounds_f(effect_box);
    }
  }
  if (DataMovieClip::_frame(g.boss_box_fall) != 1) return;
  remove_box(g);
  g.boss_time = wait_after_box;
  set_state(g, contact_fighter_lives(g) ? 7 : 4);
}

void grab(Game& g) {
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) {
    const Ref<MovieClip>& cat = g.arr_cat_skin[k];
    if (!alive(g, k) || cat->x() <= grab_beyond_x) continue;
    g._sounds.sounds_f(effect_grab);
    g.boss_box_fall_pos_cat = static_cast<int>(k);
    g.boss_speed_down = 0;
    g.boss_platform->goto_and_play("da3");
    cat->set_x(throw_x);
    cat->set_y(throw_y);
    set_state(g, 9);
    boss::trace_attack("grab");
    return;
  }
}

// The thrown cat, or an empty handle when it has left the record.
Ref<MovieClip> thrown_cat(const Game& g) {
  const int k = g.boss_box_fall_pos_cat;
  return k >= 0 && static_cast<std::size_t>(k) < g.arr_cat_skin.size() ? g.arr_cat_skin[static_cast<std::size_t>(k)]
                                                                        : Ref<MovieClip>();
}

void thrown_cat_falls(Game& g) {
  const Ref<MovieClip> cat = thrown_cat(g);
  if (!cat) {
    set_state(g, 4);
    return;
  }
  cat->set_y(cat->y() + g.boss_speed_down);
  g.boss_speed_down += throw_gravity;
  if (cat->y() <= boss::ground_y) return;
  cat->set_y(boss::ground_y);
  set_state(g, 4);
  g.set_damage_to_cat(throw_damage, g.boss_box_fall_pos_cat);
}

void state_machine(Game& g, bool& woken) {
  switch (static_cast<int>(g.boss_status)) {
    case 1: boss::title_state(g, number); break;
    case 2:
      if (g.dist_x > stop_distance) {
        boss::halt_leader(g);
        g.boss_speed_down = creep_frames;
        set_state(g, 3);
        play_platform(g);
      }
      break;
    case 3: intro(g, woken); break;
    case 4:
      if (boss::timer_ran_out(g) && g.boss_platform) {
        g.boss_platform->goto_and_play("da");
        set_state(g, 5);
        boss::trace_attack("box");
      }
      break;
    case 5: drop_box(g); break;
    case 6: box_falls(g); break;
    case 7:
      if (boss::timer_ran_out(g) && g.boss_platform) {
        g.boss_platform->goto_and_play("da2");
        g._sounds.sounds_f(effect_reach);
        set_state(g, 8);
        boss::trace_attack("reach");
      }
      break;
    case 8: grab(g); break;
    case 9: thrown_cat_falls(g); break;
    default: break;
  }
}

// At the boss's death a cat in the air lands at once and a falling box vanishes, so that
// nothing is left half-way when the squad regroups.
void settle_after_death(Game& g) {
  if (g.boss_status == 9) {
    if (const Ref<MovieClip> cat = thrown_cat(g)) cat->set_y(boss::ground_y);
  }
  if (g.boss_box_fall) remove_box(g);
  if (g.boss_status > 4) set_state(g, 4);
}
}  // namespace

void Game::gladofox_f() {
  if (game_stop || game_pausa || arr_cat_skin.empty() || !boss_cl) return;
  if (!boss_mode) {
    settle_after_death(*this);
    if (animation_ended(*this)) registrations.remove_frame_handler(this, &Game::gladofox_f);
    return;
  }
  state_machine(*this, gladofox_woken);
}

}  // namespace mw

// The final boss: the cut-scene at the end of level 20 (the leader breaks through the mirror
// window in slow motion, falls into the throne hall, the throne turns into the boss) and the
// fight, whose end slides the hall away and leaves through the door for the closing pause.
// The cut-scene's handler acts in every frame, paused or not; the fight's only while the game
// runs.
#include <algorithm>
#include <array>

#include "level/boss_parts.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
using boss::animation_at;
using boss::animation_ended;
using boss::set_state;

// One number serves as the title frame, the panel icon and the save key of this boss; it is not
// the game level, which is 20.
constexpr int number = 4;
constexpr int pose_leap = 63, leap_break_frame = 25;
constexpr int slow_motion_rate = 20, normal_rate = 60;
constexpr int effect_mirror = 49, effect_throne_glow = 36, effect_power = 56, effect_appearance = 38;
constexpr double title_distance = 6020;
constexpr int hold_still = 5;  // arr_cat_jump of the leader: neither standing nor jumping
constexpr int throne_glow_frame = 153, throne_done_frame = 355;
constexpr double power_fall_x = 316, power_fall_y = 443, power_show_x = 527, power_show_y = 273;
constexpr double boss_x = 625, boss_y = 247;
constexpr int appearance_shake_frame = 121;

// The fight.
constexpr int variants = 4;  // the variants show on frames 3 to 6
constexpr int first_wait = 50, wait_after_attack = 120;
struct Strike {
  int frame;
  double beyond_x;
};
// Each entry hits the cats to the right of its x, so the reach grows leftward. A cat at x 200 is
// missed at frame 20 (200 < 370) and hit at frame 25 (200 > 170); the last limit is so low that it
// leaves out nobody on the screen.
constexpr std::array<Strike, 3> strikes = {{{20, 370}, {25, 170}, {30, -1e9}}};
constexpr int effect_strike = 57;

// The death.
constexpr int slid = 11, leaving = 12;

bool leader_touches(const Game& g, const Ref<MovieClip>& zone) {
  const Ref<MovieClip> lead = g.leader();
  return lead && zone && DataMovieClip::_hit(lead->child("telo"), zone) == 1;
}

// Swaps the cut-scene's handler for the fight's. Both read boss_status, so the state goes back to
// 1 and from here on has the meaning given in fight. boss_mode2 is set before the panel opens
// because cat_side then puts the squad on p_1, leaving p_2 to the boss bar.
void start_fight(Game& g) {
  set_state(g, 1);
  g.boss_time = first_wait;
  g.registrations.remove_frame_handler(&g, &Game::mirrow_dead_f);
  g.registrations.add_frame_handler(&g, &Game::foxosord_f);
  boss::add_run_loops(g);
  g.boss_mode = g.boss_mode2 = true;
  boss::start_fight(g, number);
}

// The boss takes the throne's place.
void boss_appears(Game& g) {
  // Resumes the music that state 9 paused for the power effect.
  g._music->play_f();
  boss::remove_top(g, g.power_fall_cl);
  boss::remove_top(g, g.power_show_cl);
  // The throne has to leave the zone while boss_cl still refers to it; the next line reuses the
  // handle for the boss.
  DataMovieClip::_re(g.boss_cl, g.zone("fox_zone"));
  g.boss_cl = DataMovieClip::_sp({}, "foxosord_vaz", g.zone("fox_zone"), boss_x, boss_y);
  g.arr_scene[static_cast<std::size_t>(std::clamp(g.load_scene_type, 0, 15))].push_back(g.boss_cl);
}

// A chain of states 1 to 11, advancing at most one per frame. Each case returns until its
// condition holds, then does its work once and sets the next state. States 3 and later count on a
// leader being there.
void cut_scene(Game& g) {
  const Ref<MovieClip> lead = g.leader();
  switch (static_cast<int>(g.boss_status)) {
    case 1:
      if (!leader_touches(g, g.boss_zone2_cl)) return;
      g.remove_jump_input();
      Main::sav().set(level_boss_key(number), 1);
      // Written out at once, so the progress is stored before the long cut-scene plays.
      Main::sav().flush();
      set_state(g, 2);
      return;
    case 2:
      if (!leader_touches(g, g.boss_platform)) return;
      g.set_cat_pose(0, pose_leap);
      set_state(g, 3);
      return;
    case 3:
      if (DataMovieClip::_frame2(figure::figure_of(*lead), leap_break_frame) != 1) return;
      if (g.mirrow_dead_cl) g.mirrow_dead_cl->goto_and_stop(2);
      // Animation and movement counted in frames run at a third of their speed (20 of 60) until
      // state 4 sees the leader falling and restores the rate.
      runtime::stage().set_frame_rate(slow_motion_rate);
      g._sounds.sounds_f(effect_mirror);
      g._music->delete_music();
      set_state(g, 4);
      return;
    case 4:
      if (g.arr_cat_fall[0] != 1) return;
      runtime::stage().set_frame_rate(normal_rate);
      g._music->sounds_f(boss::boss_music_track);
      set_state(g, 5);
      return;
    case 5:
      if (g.dist_x <= title_distance) return;
      boss::add_title(g, number);
      g.child("backet_cl")->set_visible(false);
      g.child("score_tx")->set_visible(false);
      set_state(g, 6);
      return;
    case 6:
      if (g.ch_hit_cat_down_only_check(0) != 1) return;
      boss::halt_leader(g);
      // Set after the halt, on landing, so that the leader counts as neither standing nor jumping
      // while the hall scene plays.
      g.arr_cat_jump[0] = hold_still;
      boss::fade_in_boss_music(g);
      set_state(g, 7);
      return;
    case 7:
      if (!boss::leader_halted(g)) return;
      // The world and the cats stand still from here; this handler goes on alone, and start_fight
      // puts the loops back.
      boss::remove_run_loops(g);
      if (g.boss_cl) g.boss_cl->play();
      set_state(g, 8);
      return;
    case 8:
      // The glow sound has its own test ahead of the return, because frame 153 passes while the
      // state is still waiting for frame 355.
      if (DataMovieClip::_frame2(g.boss_cl, throne_glow_frame) == 1) g._sounds.sounds_f(effect_throne_glow);
      if (DataMovieClip::_frame2(g.boss_cl, throne_done_frame) != 1) return;
      g.power_fall_cl = boss::add_top(g, "power_fall_vaz", power_fall_x, power_fall_y);
      set_state(g, 9);
      return;
    case 9:
      if (DataMovieClip::_frame(g.power_fall_cl) != 1) return;
      g.power_show_cl = boss::add_top(g, "power_show_vaz", power_show_x, power_show_y);
      g._music->pause_f();
      g._sounds.sounds_f(effect_power);
      set_state(g, 10);
      return;
    case 10:
      if (DataMovieClip::_frame(g.power_show_cl) != 1) return;
      boss_appears(g);
      set_state(g, 11);
      return;
    case 11:
      if (animation_at(g, appearance_shake_frame)) {
        boss::play_animation(g);
        g.registrations.add_frame_handler(&g, &Game::fix_this_f);
        g._sounds.sounds_f(effect_appearance);
      }
      if (animation_ended(g)) start_fight(g);
      return;
    default: return;
  }
}

// Runs in each frame of an attack. The three strikes fall on different frames of the animation, so
// at most one lands per call, and a cat still in status 2 from an earlier strike is passed over.
void attack(Game& g) {
  for (const Strike& s : strikes) {
    if (!animation_at(g, s.frame)) continue;
    g._sounds.sounds_f(effect_strike);
    boss::area_attack(
        g, [&](std::size_t k) { return g.arr_cat_skin[k]->x() > s.beyond_x; },
        [&] { return 2.5 * g.speed_game + DataMovieClip::_rnd(5); }, g.boss_attack);
  }
  boss::idle_when_done(g, wait_after_attack, 1);
}

// States 1 and 2 alternate between waiting and attacking. State 10 is entered from outside this
// switch, with boss_time holding the length of the slide, and leads through 11 to 12.
void fight(Game& g) {
  switch (static_cast<int>(g.boss_status)) {
    case 1:
      if (!boss::timer_ran_out(g)) return;
      g.boss_cl->goto_and_stop(boss::idle + g.boss_attack_part);
      // The variant is used before it advances, in the order 1, 2, 3, 4 and round again: 4 % 4 + 1
      // = 1.
      g.boss_attack_part = g.boss_attack_part % variants + 1;
      set_state(g, 2);
      boss::trace_attack("strikes");
      return;
    case 2: attack(g); return;
    case 10:
      // The hall slides away to the left with the squad.
      boss::slide_view(g);
      if (boss::timer_ran_out(g)) set_state(g, slid);
      return;
    case slid:
      if (!animation_ended(g)) return;
      // The new state has no case of its own, so the door is started only once.
      set_state(g, leaving);
      door::start(&g, &Game::go_art_f, screen_label::end_pause);
      return;
    default: return;
  }
}
}  // namespace

void Game::mirrow_dead_f() {
  if (arr_cat_skin.empty()) return;
  cut_scene(*this);
}

void Game::foxosord_f() {
  if (game_stop || game_pausa || !boss_cl) return;
  fight(*this);
}

}  // namespace mw

// The rules every boss shares: its intro steps, the arming of the squad, the area attack, the
// boss timer and the screen shake.
#include "level/battle_parts.h"
#include "level/boss_parts.h"
#include "platform/services/trace.h"
#include "shell/cat_figure.h"

namespace mw {
namespace boss {
namespace {
constexpr double title_x = 382, title_y = 78;
constexpr int boss_display_frame = 2;  // the panel side's boss bar
constexpr double stop_distance = 2000;  // bosses 1 and 2 stop the squad past this

// The screen shake: 3 px a frame, 4 frames down and 4 up, three times.
constexpr double shake_step = 3;
constexpr int shake_phase_frames = 4;
constexpr int shake_cycles = 3;
// A value of nap_fix, not a count: 1 moves down, 2 moves up, 3 is over. It is unrelated to
// shake_cycles, though equal to it.
constexpr int shake_done = 3;
}  // namespace

Ref<MovieClip> animation(const Game& g) { return g.boss_cl ? g.boss_cl->clip("boss2") : Ref<MovieClip>(); }
bool animation_at(const Game& g, int frame) { return DataMovieClip::_frame2(animation(g), frame) == 1; }
bool animation_ended(const Game& g) { return DataMovieClip::_frame(animation(g)) == 1; }

void play_animation(const Game& g) {
  if (Ref<MovieClip> anim = animation(g)) anim->play();
}

// Becomes true only after halt_leader has set the halt pose and its figure has played to the held
// frame; without a leader it stays false.
bool leader_halted(const Game& g) {
  const Ref<MovieClip> lead = g.leader();
  return lead && DataMovieClip::_frame2(figure::figure_of(*lead), halt_held_frame) == 1;
}

void set_state(Game& g, int state) {
  g.boss_status = state;
  trace::emit("boss", {{"n", g.game_level}, {"state", state}});
}

void trace_attack(std::string_view kind) { trace::emit("attack", {{"kind", kind}}); }

Ref<MovieClip> add_top(Game& g, std::string_view symbol, double x, double y) {
  return DataMovieClip::_sp({}, symbol, g.zone("up_all_zone"), x, y);
}

void remove_top(Game& g, const Ref<MovieClip>& clip) { DataMovieClip::_re(clip, g.zone("up_all_zone")); }

void add_title(Game& g, int number) {
  battle::add_effect(g, "title_boss_vaz", title_x, title_y)->clip("f1")->goto_and_stop(number);
}

void fade_in_boss_music(Game& g) {
  g._music->delete_music();
  g._music->sounds_f(boss_music_track);
  g._music->up_f(boss_music_track, music_fade_frames);
  g._sounds.sounds_f(effect_title);
}

void show_title(Game& g, int number) {
  add_title(g, number);
  g.remove_jump_input();
  fade_in_boss_music(g);
}

// Moving on to state 2 is what keeps the title from being added again in the next frame, as the
// distance stays past the limit.
void title_state(Game& g, int number) {
  if (g.dist_x <= title_distance) return;
  show_title(g, number);
  set_state(g, 2);
}

void halt_leader(Game& g) { g.set_cat_pose(0, pose_halt); }

// Past the stop distance the leader must also be standing on something, so a leader in mid-jump is
// halted only once it lands. Until then the state is unchanged and the test is repeated on the
// next call.
bool halt_at_stop(Game& g) {
  if (g.dist_x <= stop_distance || g.ch_hit_cat_down_only_check(0) != 1) return false;
  halt_leader(g);
  set_state(g, 3);
  return true;
}

void remove_run_loops(Game& g) {
  g.registrations.remove_frame_handler(&g, &Game::world_f);
  g.registrations.remove_frame_handler(&g, &Game::cats_f);
}

void add_run_loops(Game& g) {
  // Taken away first, so that a loop still registered is not registered twice.
  remove_run_loops(g);
  g.registrations.add_frame_handler(&g, &Game::world_f);
  g.registrations.add_frame_handler(&g, &Game::cats_f);
}

// Undoes both halves of an intro's hold: the jump input that show_title took away and the two run
// loops.
void resume_run(Game& g) {
  g.add_jump_input();
  add_run_loops(g);
}

void end_intro(Game& g) {
  set_state(g, 4);
  g.boss_cl->goto_and_stop(idle);
  resume_run(g);
}

void restart_boss_music(Game& g) {
  g._music->delete_music();
  g._music->sounds_f(boss_music_track);
}

// One frame's step. The cats are shifted left by the run speed here, whatever the run direction,
// together with the world's own move.
void slide_view(Game& g) {
  for (const Ref<MovieClip>& cat : g.arr_cat_skin) cat->set_x(cat->x() - g.speed_game);
  g.move_world();
}

// The panel has to exist before its side can be looked up, and the side must be on its boss frame
// before the bar is fetched, because a clip's children change with its frame.
void open_boss_panel(Game& g, int icon) {
  g.add_panel_battle();
  const Ref<MovieClip> side = battle::panel_side(g, 2);
  if (!side) return;
  side->goto_and_stop(boss_display_frame);
  Ref<MovieClip> bar = side->clip("skala_hp");
  bar->clip("icon_boss_cl")->goto_and_stop(icon);
  bar->goto_and_stop(1);
  battle::show_hp(side, g.boss_hp);
}

void arm_squad(Game& g) {
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) {
    // A cat that has just fallen keeps its death pose.
    if (g.arr_cat_hp[k] <= 0) continue;
    g.arr_cat_reload[k] = g.arr_cat_reload2[k] = Game::RELOAD_TIME_WAR;
    g.load_cat_reload(static_cast<int>(k));
    g.arr_cat_reload_mode[k] = 1;
    g.arr_cat_status[k] = 5;
    g.arr_cat_replay_mode[k] = 0;
  }
  g.battle_mode = true;
  trace::emit("battle", {{"op", "start"}, {"foxes", 0}});
}

void start_fight(Game& g, int icon) {
  open_boss_panel(g, icon);
  arm_squad(g);
}

// Counts before it tests, so a boss_time of 50 runs out on the 51st call. It stays run out on
// later calls until boss_time is set again.
bool timer_ran_out(Game& g) { return --g.boss_time < 0; }

void attack_when_due(Game& g, int phase, std::string_view kind, int next) {
  // The order matters: outside a battle the timer is not reached, so the wait stands still instead
  // of running down.
  if (!g.battle_mode || !timer_ran_out(g)) return;
  g.boss_cl->goto_and_stop(phase);
  set_state(g, next);
  trace_attack(kind);
}

void idle_when_done(Game& g, int wait, int next) {
  if (!animation_ended(g)) return;
  g.boss_cl->goto_and_stop(idle);
  g.boss_time = wait;
  set_state(g, next);
}

// Status 2 marks a cat already knocked back, which is skipped, so one blow cannot land on it twice
// in a row. The kick is asked for anew for each cat hit, so a random kick differs between cats.
// When set_damage_to_cat answers 1 the sweep ends at once and the squad's arrays are not read
// again.
void area_attack(Game& g, const std::function<bool(std::size_t)>& in_range, const std::function<double()>& kick,
                 double damage) {
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) {
    if (g.arr_cat_hp[k] <= 0 || g.arr_cat_status[k] == 2 || !in_range(k)) continue;
    g.arr_cat_status[k] = 2;
    g.arr_cat_kick[k] = kick();
    if (g.set_damage_to_cat(damage, static_cast<int>(k)) == 1) return;
  }
}

}  // namespace boss

// A full shake needs nap_fix at 1 and both counters at 0 when the handler is added. Each phase
// moves 4 * 3 = 12 px, so a down and up pair ends where it began, and three pairs take 24 frames.
// The handler removes itself after the last one.
void Game::fix_this_f() {
  if (nap_fix == boss::shake_done) {
    registrations.remove_frame_handler(this, &Game::fix_this_f);
    return;
  }
  const bool down = nap_fix == 1;
  set_y(y() + (down ? boss::shake_step : -boss::shake_step));
  if (++nap_fix2 < boss::shake_phase_frames) return;
  nap_fix2 = 0;
  if (down) {
    nap_fix = 2;
    return;
  }
  if (++nap_fix3 < boss::shake_cycles) {
    nap_fix = 1;
    return;
  }
  nap_fix = boss::shake_done;
  registrations.remove_frame_handler(this, &Game::fix_this_f);
}

}  // namespace mw

// Boss 2: a giant at the right of a climbing arena. The squad turns when its leader runs past
// the boss; the fight starts only when the leader touches the hit zone high up (the run loop's
// battle start), and then the boss throws pairs of large balls across the arena.
#include <array>

#include "level/boss_parts.h"
#include "level/record_group.h"

namespace mw {
namespace {
using boss::animation_at;
using boss::animation_ended;
using boss::set_state;

constexpr int number = 2;
constexpr int throwing = 3;
constexpr std::array<int, 2> throw_frames = {8, 36};
constexpr int effect_throw = 48;
constexpr int effect_intro_stomp = 28, effect_intro_roar = 50;
constexpr int intro_stomp_frame = 127, intro_roar_frame = 181;
constexpr int effect_death_quake = 37;
constexpr double ball_ahead = 150, ball_y = 300, ball_scale = 3;
constexpr double ball_speed = 1.2;  // in run speeds
constexpr double ball_damage = 12;
constexpr int wait_after_throw = 240;

void throw_balls(Game& g) {
  for (int frame : throw_frames) {
    if (!animation_at(g, frame)) continue;
    g._sounds.sounds_f(effect_throw);
    Ref<MovieClip> ball = boss::add_top(g, "foxser_ball_vaz", g.boss_cl->x() - ball_ahead, ball_y);
    ball->set_scale_x(ball_scale);
    ball->set_scale_y(ball_scale);
    record::push(static_cast<FoxShots&>(g), ball, ball_damage, ball_speed * g.speed_game);
  }
}

void end_intro(Game& g) {
  boss::end_intro(g);
  g.load_cat_run(0);
  boss::restart_boss_music(g);
}

void intro(Game& g) {
  if (boss::leader_halted(g)) {
    boss::play_animation(g);
    boss::remove_run_loops(g);
  }
  if (animation_at(g, intro_stomp_frame)) g._sounds.sounds_f(effect_intro_stomp);
  if (animation_at(g, intro_roar_frame)) g._sounds.sounds_f(effect_intro_roar);
  if (animation_ended(g)) end_intro(g);
}

void state_machine(Game& g) {
  switch (static_cast<int>(g.boss_status)) {
    case 1: boss::title_state(g, number); break;
    case 2: boss::halt_at_stop(g); break;
    case 3: intro(g); break;
    case 4: boss::attack_when_due(g, throwing, "balls", 5); break;
    case 5:
      throw_balls(g);
      boss::idle_when_done(g, wait_after_throw, 4);
      break;
    default: break;
  }
}
}  // namespace

void Game::foxser_f() {
  if (game_stop || game_pausa || !boss_cl) return;
  if (!boss_mode) {
    if (!animation_ended(*this)) return;
    registrations.add_frame_handler(this, &Game::fix_this_f);
    registrations.remove_frame_handler(this, &Game::foxser_f);
    _sounds.sounds_f(effect_death_quake);
    return;
  }
  const Ref<MovieClip> lead = leader();
  if (!lead) return;
  if (direct_move == 1 && lead->x() > boss_cl->x()) re_direct();
  state_machine(*this);
}

}  // namespace mw

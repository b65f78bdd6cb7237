// Boss 1: a volley of six homing rockets, four aimed bullets and a three-stage stomp, in a fixed
// cycle; after its intro the view slides back for 51 frames. Its projectiles fly in screen
// coordinates on the top layer and stand still while the game is paused.
#include <array>
#include <cmath>
#include <numbers>

#include "level/battle_parts.h"
#include "level/boss_parts.h"
#include "level/record_group.h"

namespace mw {
namespace {
using boss::animation_at;
using boss::animation_ended;
using boss::set_state;

constexpr int number = 1;
constexpr double rad = std::numbers::pi / 180;

// Rockets.
constexpr double rocket_speed = 8;
constexpr double rocket_turn = 7;      // degrees a frame, clockwise
// A turning step of 7 degrees is smaller than the 20 degree window this opens, so a rocket cannot
// step over it. With the target at 140 degrees, a rocket at 126 is 14 off and turns on; at 133 it
// is 7 off and locks.
constexpr double rocket_lock = 10;     // within this many degrees of its target it locks
constexpr double locked = 3;           // arr_rocket_rotation_nap of a locked rocket
constexpr double blast_reach = 200;    // px to either side, at any height
constexpr double blast_damage = 5;
constexpr int effect_blast = 15;
constexpr int effect_launch = 46;
constexpr double launch_rotation = -70;
struct Launch {
  int frame;
  double x;
};
constexpr std::array<Launch, 6> launches = {
    {{31, 646}, {43, 564}, {62, 646}, {70, 564}, {96, 646}, {115, 564}}};
constexpr double launch_y = 225;

// Bullets.
constexpr double bullet_speed = 10;
constexpr double bullet_damage = 7;
constexpr int effect_shot = 24;
constexpr double muzzle_x = 574, muzzle_y = 350;
struct Aim {
  int frame;
  double x, y;
};
constexpr std::array<Aim, 4> aims = {{{24, 20, 460}, {39, 120, 460}, {56, 280, 460}, {73, 400, 460}}};

// Stomp.
struct Stomp {
  int frame;
  double beyond_x;  // the cats right of this x are struck
  double damage;
};
// A cat at x 600 is in range of all three stages and can lose 8 + 3 + 3 = 14; one at 400 is
// reached only by the last two. A cat still in knockback from one stage is passed over by the
// next. The bound -1e9 puts the whole arena in range.
constexpr std::array<Stomp, 3> stomps = {{{42, 500, 8}, {60, 340, 3}, {75, -1e9, 3}}};
constexpr int effect_stomp = 47;

// The intro.
constexpr int intro_roar_frame = 226;
constexpr double pan_until_x = 420;

// Phases (boss clip frames) and the waits that follow them.
constexpr int volley = 3, shooting = 4, stomping = 5;
// The timer fires when it drops below 0, so 180 here means 181 frames between the end of the
// volley and the bullets.
constexpr int wait_after_volley = 180, wait_after_bullets = 150, wait_after_stomp = 120;

// Rotation 0 points up and grows clockwise; callers pass start minus target. For a target 300 px
// to the right and 300 below, both arguments are -300, atan2 gives -135 degrees and the heading is
// 135.
double degrees_to(double dx, double dy) { return -std::atan2(dx, dy) / rad; }

void clear_smoke(Game& g) {
  for (std::size_t p = 0; p < g.arr_pusok_rocket.size();) {
    if (DataMovieClip::_frame(g.arr_pusok_rocket[p]) != 1) {
      ++p;
      continue;
    }
    DataMovieClip::_re(g.arr_pusok_rocket[p], g.zone("up_hero_zone"));
    // The next puff slides into slot p, so p advances only past a puff that stays.
    g.arr_pusok_rocket.erase(g.arr_pusok_rocket.begin() + static_cast<std::ptrdiff_t>(p));
  }
}

// Answers true when bullet b struck a cat and is gone.
bool bullet_strikes(Game& g, std::size_t b) {
  BossBullets& bullets = g;
  const Ref<MovieClip> bullet = bullets.arr_arrow_foxzilla_skin[b];
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) {
    if (g.arr_cat_hp[k] <= 0 || g.arr_cat_status[k] == 2) continue;
    if (DataMovieClip::_hit(g.arr_cat_skin[k]->child("telo"), bullet) != 1) continue;
    boss::remove_top(g, bullet);
    record::erase(bullets, b);
    // Status 2 is the knockback that the loop skips, so a second bullet cannot strike this cat
    // while it lasts. The kick adds 0 to 2 to the run speed's share.
    g.arr_cat_status[k] = 2;
    g.arr_cat_kick[k] = 2.5 * g.speed_game + DataMovieClip::_rnd(3);
    g.set_damage_to_cat(bullet_damage, static_cast<int>(k));
    return true;
  }
  return false;
}

void move_bullets(Game& g) {
  BossBullets& bullets = g;
  for (std::size_t b = 0; b < bullets.arr_arrow_foxzilla_skin.size();) {
    const Ref<MovieClip> bullet = bullets.arr_arrow_foxzilla_skin[b];
    bullet->set_x(bullet->x() + bullet_speed * bullets.arr_arrow_foxzilla_fly_x[b]);
    bullet->set_y(bullet->y() - bullet_speed * bullets.arr_arrow_foxzilla_fly_y[b]);
    if (bullet->y() > boss::ground_y) {
      boss::remove_top(g, bullet);
      record::erase(bullets, b);
      // The bullets later in the list stay where they are until the next frame.
      return;
    }
    // After a strike, slot b already holds the next bullet, so b must not advance. Once boss_mode
    // is off, bullets pass through the cats and end at the ground.
    if (!g.boss_mode || !bullet_strikes(g, b)) ++b;
  }
}

void explode(Game& g, std::size_t r) {
  BossRockets& rockets = g;
  const Ref<MovieClip> rocket = rockets.arr_rocket_skin[r];
  const double x = rocket->x();
  // With boss_mode off a rocket still shows its explosion, but makes no sound and hurts nobody.
  if (g.boss_mode) {
    g._sounds.sounds_f(effect_blast);
    boss::area_attack(
        g, [&](std::size_t k) { return std::abs(g.arr_cat_skin[k]->x() - x) < blast_reach; },
        [&] { return 1.5 * g.speed_game + DataMovieClip::_rnd(4); }, blast_damage);
  }
  battle::add_effect(g, "boom_vaz", x, rocket->y());
  boss::remove_top(g, rocket);
  record::erase(rockets, r);
}

void move_rockets(Game& g) {
  BossRockets& rockets = g;
  for (std::size_t r = 0; r < rockets.arr_rocket_skin.size(); ++r) {
    const Ref<MovieClip> rocket = rockets.arr_rocket_skin[r];
    const double heading = rocket->rotation() * rad;
    rocket->set_y(rocket->y() - rocket_speed * std::cos(heading));
    rocket->set_x(rocket->x() + rocket_speed * std::sin(heading));
    g.arr_pusok_rocket.push_back(
        DataMovieClip::_sp({}, "pusok_vaz", g.zone("up_hero_zone"), rocket->x(), rocket->y()));
    // A count of 40 reaches -1 in the 41st frame, which is the first in which the rocket turns.
    rockets.arr_rocket_rotation_time[r] -= 1;
    if (rockets.arr_rocket_rotation_nap[r] != locked && rockets.arr_rocket_rotation_time[r] < 0) {
      rocket->set_rotation(rocket->rotation() + rocket_turn);
      // The heading is worked out anew each frame, because the rocket keeps flying while it turns
      // and the direction to its target shifts.
      const double h = degrees_to(rocket->x() - rockets.arr_rocket_hero[r], rocket->y() - boss::ground_y);
      if (std::abs(h - rocket->rotation()) < rocket_lock) {
        rocket->set_rotation(h);
        rockets.arr_rocket_rotation_nap[r] = locked;
      }
    }
    // A locked heading leads straight to the target's x on the ground line, so passing ground_y
    // means arrival. A rocket that is still turning is not tested.
    if (rockets.arr_rocket_rotation_nap[r] == locked && rocket->y() > boss::ground_y) {
      // One explosion a frame: the others wait for the next.
      explode(g, r);
      return;
    }
  }
}

void launch_rockets(Game& g) {
  for (const Launch& launch : launches) {
    if (!animation_at(g, launch.frame)) continue;
    g._sounds.sounds_f(effect_launch);
    Ref<MovieClip> rocket = boss::add_top(g, "rocket_vaz", launch.x, launch_y);
    rocket->set_rotation(launch_rotation);
    // _rnd(n) gives 0 to n - 1, so the target is a ground x from 50 to 409 and the straight flight
    // counts down from 40 to 69, which spreads the blasts in place and time.
    const double target = 50 + DataMovieClip::_rnd(360);
    const double straight = 40 + DataMovieClip::_rnd(30);
    record::push(static_cast<BossRockets&>(g), rocket, 1.0, straight, target, 0.0, 0.0);
  }
}

void fire_bullets(Game& g) {
  for (const Aim& aim : aims) {
    if (!animation_at(g, aim.frame)) continue;
    g._sounds.sounds_f(effect_shot);
    Ref<MovieClip> bullet = boss::add_top(g, "fox_pula_vaz", muzzle_x, muzzle_y);
    // The first aim has dx 554 and dy -110, a heading of about -101 degrees. The stored parts are
    // then about -0.98 and -0.20, so the bullet moves 9.8 px left and 2 px down a frame, on a
    // course fixed at firing.
    const double h = degrees_to(muzzle_x - aim.x, muzzle_y - aim.y);
    bullet->set_rotation(h);
    record::push(static_cast<BossBullets&>(g), bullet, std::sin(h * rad), std::cos(h * rad));
  }
}

void stomp(Game& g) {
  for (const Stomp& s : stomps) {
    if (!animation_at(g, s.frame)) continue;
    if (s.frame == stomps[0].frame) g._sounds.sounds_f(effect_stomp);
    boss::area_attack(
        g, [&](std::size_t k) { return g.arr_cat_skin[k]->x() > s.beyond_x; },
        [&] { return 1.5 * g.speed_game + DataMovieClip::_rnd(5); }, s.damage);
  }
}

void move_projectiles(Game& g) {
  clear_smoke(g);
  move_bullets(g);
  move_rockets(g);
}

void end_intro(Game& g) {
  boss::end_intro(g);
  g.registrations.add_frame_handler(&g, &Game::foxzilla_move_f);
  // The negative speed makes slide_view run backwards. Whatever else reads speed_game sees the
  // negative value too, until foxzilla_move_f restores it.
  g.speed_game = -Game::SPEED_WORLD_CONST;
  boss::restart_boss_music(g);
  boss::start_fight(g, number);
}

void intro(Game& g) {
  if (animation_at(g, intro_roar_frame)) g._sounds.sounds_f(effect_stomp);
  if (boss::leader_halted(g)) {
    boss::remove_run_loops(g);
    if (g.boss_cl->x() > pan_until_x) boss::slide_view(g);
  }
  if (animation_ended(g)) end_intro(g);
}

void state_machine(Game& g) {
  switch (static_cast<int>(g.boss_status)) {
    case 1: boss::title_state(g, number); break;
    case 2:
      if (boss::halt_at_stop(g)) boss::play_animation(g);
      break;
    case 3: intro(g); break;
    // States 4, 6 and 8 wait for the timer; 5, 7 and 9 run their phase to its end.
    case 4: boss::attack_when_due(g, volley, "rockets", 5); break;
    case 5:
      // The launches come before idle_when_done, which may leave this phase and with it the
      // animation whose frames they read. States 7 and 9 keep the same order.
      launch_rockets(g);
      boss::idle_when_done(g, wait_after_volley, 6);
      break;
    case 6: boss::attack_when_due(g, shooting, "bullets", 7); break;
    case 7:
      fire_bullets(g);
      boss::idle_when_done(g, wait_after_bullets, 8);
      break;
    case 8: boss::attack_when_due(g, stomping, "stomp", 9); break;
    case 9:
      stomp(g);
      boss::idle_when_done(g, wait_after_stomp, 4);
      break;
    default: break;
  }
}
}  // namespace


void Game::foxzilla_f() {
  // The projectiles fly in every state of the boss, and after its death until the handler goes.
  if (!game_pausa) move_projectiles(*this);
  if (game_stop || game_pausa || arr_cat_skin.empty() || !boss_cl) return;
  if (!boss_mode) {
    if (animation_ended(*this)) registrations.remove_frame_handler(this, &Game::foxzilla_f);
    return;
  }
  // The projectiles have already moved, so one launched here first moves in the next frame.
  state_machine(*this);
}

void Game::foxzilla_move_f() {
  if (game_pausa) return;
  boss::slide_view(*this);
  // A starting count of 50 gives 51 slides: the count falls to 0 in 50 frames, and the frame that
  // takes it to -1 slides as well.
  if (--time_foxzilla_mode >= 0) return;
  registrations.remove_frame_handler(this, &Game::foxzilla_move_f);
  speed_game = SPEED_WORLD_CONST;
}

}  // namespace mw

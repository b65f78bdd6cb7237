#pragma once
// What the boss handlers share: the intro steps every boss follows (the title, the boss music,
// the stop distance, the leader's halt), the arming of the squad, the area attack, the boss
// timer, the state changes with their trace lines and the look-ups of the boss's animation.
//
// The boss clip's frame is the boss's phase; each phase plays in the clip's child `boss2`, a
// fresh animation from its first frame whenever the phase changes.
#include <functional>
#include <string_view>

#include "level/game.h"

namespace mw::boss {

// Effects of the common intro.
inline constexpr int effect_title = 44;
inline constexpr int boss_music_track = 3;
inline constexpr int music_fade_frames = 300;
inline constexpr double title_distance = 900;
inline constexpr int pose_halt = 56;         // the leader's stop before the boss
inline constexpr int halt_held_frame = 158;  // the frame on which that pose holds
inline constexpr double ground_y = 475;
inline constexpr int idle = 2;  // the boss clip's frame between attacks

// The boss's animation `boss2`, or an empty handle.
Ref<MovieClip> animation(const Game& g);
bool animation_at(const Game& g, int frame);
bool animation_ended(const Game& g);
// Plays the boss's animation, where there is one.
void play_animation(const Game& g);
// The leader's figure shows the held frame of the halt pose.
bool leader_halted(const Game& g);

// Sets boss_status and traces {n, state}.
void set_state(Game& g, int state);
// Traces {kind} when an attack starts.
void trace_attack(std::string_view kind);

// A clip of that symbol on the top layer `up_all_zone` at (x, y) / taken off it again.
Ref<MovieClip> add_top(Game& g, std::string_view symbol, double x, double y);
void remove_top(Game& g, const Ref<MovieClip>& clip);

// The boss title banner with the boss number, shown once on the top layer.
void add_title(Game& g, int number);
// The boss music fading in from silence, with the title effect.
void fade_in_boss_music(Game& g);
// The title with the boss number, the jump input off, the boss music fading in.
void show_title(Game& g, int number);
// State 1 of bosses 1 to 3: past the title distance the title shows and state 2 begins.
void title_state(Game& g, int number);
// State 2 of bosses 1 and 2: past the stop distance, once the leader stands on the ground, the
// leader halts and state 3 begins. Answers true in that frame.
bool halt_at_stop(Game& g);
// The leader stops: the halt pose, dressed again.
void halt_leader(Game& g);
// The run loops stand still / come back (added again, they run after every other handler).
void remove_run_loops(Game& g);
void add_run_loops(Game& g);
// The jump input and the run loops come back: the squad runs on after an intro.
void resume_run(Game& g);
// The end of the intro of bosses 1 and 2: state 4 with the boss idle, the squad running on.
void end_intro(Game& g);
// Every music stopped and the boss music started again at full volume.
void restart_boss_music(Game& g);
// The squad and the world slide by the run speed while the run loops stand still.
void slide_view(Game& g);

// The battle panel in its boss form with the boss's icon, the full bar and its hit points.
void open_boss_panel(Game& g, int icon);
// Every living cat reloads from scratch in its reload pose; battle_mode goes on (traced as a
// battle start).
void arm_squad(Game& g);
// The panel and the arming: the start of the fight of bosses 1 and 3.
void start_fight(Game& g, int icon);

// One frame of the boss timer: answers true in the frame in which it drops below 0, so a value
// of n waits n + 1 frames.
bool timer_ran_out(Game& g);
// A waiting state of the fight: once the timer runs out, the boss shows `phase`, the state
// becomes `next` and the attack is traced as `kind`.
void attack_when_due(Game& g, int phase, std::string_view kind, int next);
// An attacking state: at the end of its animation the boss idles, waits `wait` frames and the
// state becomes `next`.
void idle_when_done(Game& g, int wait, int next);

// Strikes the cats for which `in_range(k)` holds, in index order, skipping dead cats and cats
// in knockback: each goes into knockback with the kick `kick()` (drawn per cat) and takes the
// damage. The attack stops after the first cat it kills.
void area_attack(Game& g, const std::function<bool(std::size_t)>& in_range, const std::function<double()>& kick,
                 double damage);

}  // namespace mw::boss

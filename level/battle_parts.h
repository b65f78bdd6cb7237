#pragma once
// What the battle's source files share: the battle panel slot of a fighter with its reload bar,
// poses set by frame number, and the one-shot effects of the top play layer.
//
// Slots are looked up afresh on every use (a slot's children change with its frame); a fighter
// without a slot in the current panel gets an empty handle, and callers skip it: a fox that
// never joined the battle, a fifth fox, a panel that is not there yet.
#include <string_view>

#include "level/game.h"
#include "platform/services/num.h"

namespace mw::battle {

// Effect ids of the battle.
inline constexpr int effect_battle_start = 3;
inline constexpr int effect_cat_death = 4;
inline constexpr int effect_fox_death = 5;
inline constexpr int effect_boss_death = 39;

// Pose frames of `cat1` used by the battle itself (the squad's pose setters hold the others).
inline constexpr int pose_run = 1;
inline constexpr int pose_dead = 5;
inline constexpr int pose_reload = 10;
inline constexpr int pose_fox_idle = 71;
inline constexpr int pose_victory = 64;

// The figure frame at which a shooter lets its shot go.
inline constexpr int release_frame = 14;

// Slot frames: present, cat gone (or no cat), fox gone (or no fox).
inline constexpr int slot_present = 1;
inline constexpr int slot_cat_gone = 2;
inline constexpr int slot_fox_gone = 3;
inline constexpr int panel_slots = 4;

inline bool running_right(const Game& g) { return g.direct_move == 1; }
inline double sign_of_run(const Game& g) { return running_right(g) ? 1 : -1; }
// The home of squad index i in the current run direction.
double home_x(const Game& g, int i);

// The panel side "p_<n>" of the current battle panel, or an empty handle.
Ref<MovieClip> panel_side(const Game& g, int side);
// The squad's side: p_1 in the boss layout, else the side numbered by the run direction.
int cat_side(const Game& g);
// Squad index i's slot, or an empty handle.
Ref<MovieClip> cat_slot(const Game& g, int i);
// Fox n's slot while the fox is in the battle list and the panel holds its slot, else empty.
Ref<MovieClip> fox_slot(const Game& g, int n);
// The index of a fox clip in the fox record, -1 when it is none of them.
int fox_index(const Game& g, const Ref<MovieClip>& fox);

// The reload bar `skala_reload` of a slot (empty slots are skipped).
void show_reload(const Ref<MovieClip>& slot, double reload, double start);
void show_full_reload(const Ref<MovieClip>& slot);
void hide_reload(const Ref<MovieClip>& slot);
// Writes a number into a slot's (or a side's) `hp_tx`.
void show_hp(const Ref<MovieClip>& holder, double hp);

// Jumps fox n's pose clip `cat1` to a frame and dresses the fresh figure.
void set_fox_pose(Game& g, int n, int frame);

// An effect clip of that symbol on `up_all_zone` at (x, y), on the one-shot effect list.
Ref<MovieClip> add_effect(Game& g, std::string_view symbol, double x, double y);
// The damage number `damage2_vaz` showing the amount.
void add_damage_number(Game& g, double x, double y, double amount);

// Steps of the battle that live in files of their own.
// The battle start, tried for the leader while no battle runs (battle_start.cpp).
void try_battle_start(Game& g);
// A ranged cat's shot, released at its figure's frame 14 (battle_shots.cpp).
void release_cat_shot(Game& g, int i);
// A ranged fox's shot, released the same way (battle_shots.cpp).
void release_fox_shot(Game& g, int n);
// A contact strike's damage: the attack, doubled on a critical hit (battle_cats.cpp).
double strike_damage(Game& g, double attack, bool& crit);

}  // namespace mw::battle

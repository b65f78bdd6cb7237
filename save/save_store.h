#pragma once
// The save record "SharedObject": its key names, the defaults a new game writes, and the
// reading rules every screen shares.
//
// Keys join a literal prefix with whole numbers, exactly so: "level_7", "chest_12_2",
// "head_12". Two cat prefixes live side by side: "cat<k>_" ("cat0_set") and "cat_<k>_"
// ("cat_0_head", "cat_0_attack_upg"), k being the cat index 0..3.
//
// An absent key is absent, not 0: it equals no number and a read never creates it. Adding to an
// absent key counts it as 0.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/store.h"

namespace mw {

inline constexpr std::string_view save_store_name = "SharedObject";

// Single keys.
inline constexpr std::string_view game_ex_key = "game_ex";  // 1 once Play has started a game
inline constexpr std::string_view ticket_general_key = "ticket_general";
inline constexpr std::string_view ticket_gold_key = "ticket_gold";
inline constexpr std::string_view map_pos_x_key = "map_pos_x";
inline constexpr std::string_view map_pos_y_key = "map_pos_y";
// Written during play and never read; a new game leaves them as they are.
inline constexpr std::string_view levels_passed_key = "levels_passed";
inline constexpr std::string_view killed_pirates_key = "killed_pirates";

// The three parts of an outfit, each owned separately.
enum class PartSlot { head, body, hand };
// The stats a cat trains and wears.
enum class CatStat { attack, hp, speed };
// Keys "cat<k>_<field>".
enum class CatField { points_exp, set, set_2, set_aby, set_2_type };
// Keys "cat_<k>_<stat>_<field>".
enum class CatStatField { upg, ex, next, wear, wear_ar };

// Key families.
std::string level_key(int level);                  // level_<L>: level open on the map
std::string level_collect_key(int level);          // level_collect_<L>
std::string level_boss_key(int boss);              // level_boss_<B>: boss shows on the map
std::string level_boss_dead_key(int boss);         // level_boss_dead_<B>
std::string chest_key(int level, int chest);       // chest_<L>_<c>: 1 closed, 2 opened
std::string gift_key(int gift);                    // gift_<n>: 1 waiting, 2 taken
std::string tuto_key(int step);                    // tuto<N>
std::string artifact_key(int artifact);            // artifact_<a>
std::string part_key(PartSlot slot, int outfit);   // head_<id>: part owned
std::string see_key(PartSlot slot, int outfit);    // see_head_<id>: new mark
std::string collect_key(PartSlot slot, int outfit);  // collect_head_<id>: times obtained
std::string cat_key(int cat, CatField field);        // cat<k>_set
std::string cat_wear_key(int cat, PartSlot slot);    // cat_<k>_head: outfit id worn
std::string cat_stat_key(int cat, CatStat stat, CatStatField field);  // cat_<k>_attack_upg

// Every key a new game writes with its value, in writing order; built once.
using SaveDefaults = std::vector<std::pair<std::string, double>>;
const SaveDefaults& new_game_defaults();

// Writes every default over whatever the store holds, then flushes once. Keys outside the
// defaults stay as they are.
void new_game(Store& store);
// What the menu's Play does to start a game: new_game, then `game_ex` = 1 and a second flush.
// When a new-game flag is damaged (see damaged_new_game_flag) it first keeps a copy of the save
// as it was, <file>.before-new-game (replacing an earlier one), with one log line: such a value
// is damage, not a tutorial the player left unfinished.
void start_new_game(Store& store);

// The suffix of the copy of the save that a new game over a damaged flag keeps.
inline constexpr std::string_view before_new_game_suffix = ".before-new-game";
// `tuto8` holding anything but 1, 2 or 3, or `game_ex` anything but 0 or 1 (absent is no
// damage): "tuto8 holds 0.5". Empty when neither flag is damaged.
std::string damaged_new_game_flag(const Store& store);
// The copy a store keeps before it drops rows of the wrong type: when a dropped key is a flag
// that decides whether Play starts anew, that copy is the one a new game keeps; otherwise empty
// (the store's own numbered copy).
std::string copy_for_dropped_save_rows(const std::vector<std::string>& dropped_keys);

// Reading with the absent-key rule.
bool save_equals(const Store& store, std::string_view key, double value);  // false when absent
double save_number_or(const Store& store, std::string_view key, double fallback);
// For values used as ids, counts or frames: truncated toward zero, NaN and infinities give 0.
int save_int_or(const Store& store, std::string_view key, int fallback);
// Absent counts as 0.
void save_add(Store& store, std::string_view key, double delta);

// Tutorial flags tuto1..tuto11.
inline constexpr int tuto_count = 11;
enum class TutoState { not_yet = 1, shown = 2, finished = 3 };
bool tuto_is(const Store& store, int step, TutoState state);  // false when absent
void set_tuto(Store& store, int step, TutoState state);

// A game was started by Play (`game_ex` is 1): the menu's Clear acts only then.
bool game_started(const Store& store);
// Play resumes the saved game only once the tutorial chain is finished; otherwise it starts anew.
bool can_resume(const Store& store);

}  // namespace mw

#pragma once
// What every level proof is played with, shared by the proof search and the replay tests: a
// strong squad without worn sets (so without skills), the first-run tips already seen, and a
// pinned seed and date (outside the holiday weeks), so that a stored proof replays exactly.
#include <array>
#include <string>

namespace mw::proof {

inline constexpr unsigned long long seed = 7;
inline constexpr const char* date = "2026-06-15T12:00:00";

// The edit-store assignments of the proof save, made on an empty data folder.
inline constexpr std::array<const char*, 10> save_assignments = {
    "cat_0_hp_upg=2000",     "cat_1_hp_upg=2000",     "cat_2_hp_upg=2000",     "cat_3_hp_upg=2000",
    "cat_0_attack_upg=300",  "cat_1_attack_upg=300",  "cat_2_attack_upg=300",  "cat_3_attack_upg=300",
    "tuto5=2",               "tuto6=2"};

// The level that ends at the final boss's zone instead of the victory table.
inline constexpr int boss_zone_level = 20;

// The trace line a proof of level L plays to: `run` with this op.
inline std::string goal_op(int level) { return level == boss_zone_level ? "boss_zone" : "victory"; }

}  // namespace mw::proof

#pragma once
// The sizes of the game that every screen counts with.
namespace mw {

inline constexpr int cat_count = 4;     // cats in the squad
inline constexpr int level_count = 20;  // ordinary levels
inline constexpr int boss_count = 4;    // boss levels
inline constexpr int outfit_count = 200;   // outfits 1..200; 0 is none
inline constexpr int artifact_count = 21;  // artifacts 1..21
inline constexpr int superset_count = 31;  // supersets 1..31

}  // namespace mw

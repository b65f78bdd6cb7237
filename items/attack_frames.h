#pragma once
// Attack frames (frames of a figure's pose clip `cat1`) and projectile pictures. Shooting
// poses lie in 11..35 (set 138 shoots in frame 2, the jump pose), blows in 74..92; blows 91
// and 92 also bring an effect clip.
#include <functional>

namespace mw::items {

inline constexpr int default_attack_frame = 74;
inline constexpr int default_projectile_frame = 33;
// A cat in superset s shoots with the projectile key 228 + s.
inline constexpr int superset_key_offset = 228;
// Blows that bring an effect clip when they land on a fox.
inline constexpr int sonic_wheels_frame = 91;  // `sonic_wheels_vaz`
inline constexpr int cross_frame = 92;         // `cross_vaz`

// The attack frame of a complete set or a fox's outfit; 74 for ids outside 1..200.
int got_frame_attack_set(double id);
// The attack frame of a cat without a set, by its hand part; 74 for hand 0 and outside 1..200.
int got_frame_attack_hand(double hand);
// The attack frame of a superset 1..31; 74 for any other value.
int got_frame_attack_superset(double s);

// The picture frame of a projectile key; 33 for keys without a row.
int projectile_frame(double key);

// Shows the key's picture on a projectile clip just created: `show_picture` sends the clip's
// picture child `arr_cl` to the given frame.
void set_arrow_skin_f(const std::function<void(int frame)>& show_picture, double key);

}  // namespace mw::items

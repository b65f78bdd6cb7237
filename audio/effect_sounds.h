#pragma once
// The sound effects by id (1..59): which sound each plays, at what volume, from where.
#include <string_view>

namespace mw {

inline constexpr int last_effect_id = 59;

struct EffectSound {
  std::string_view sound_class;
  double volume = 1;
  double start_ms = 0;
};

// The effect of that id, or nullptr for the ids that play nothing (25, 54, 55 and every id
// outside 1..59).
const EffectSound* effect_sound(int id);

}  // namespace mw

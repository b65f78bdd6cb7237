/*
 * Looks up sound effects in a constant table where the position is the id, so entries must keep
 * their places and an unused id needs an empty one. Fields an entry leaves out take the
 * EffectSound defaults. Going beyond the last id means raising last_effect_id too, since it sets
 * the table's size.
 */
#include "audio/effect_sounds.h"

#include <array>

namespace mw {
namespace {
// Index = effect id; an empty class name plays nothing.
constexpr std::array<EffectSound, last_effect_id + 1> effects = {{
    {},
    {"win_zvuk", 0.7},
    {"defeat_zvuk", 0.7},
    {"battle_zvuk", 0.7},
    {"cat_dead_zvuk"},
    {"fox_dead_zvuk"},
    {"got_key_zvuk"},
    {"open_door_zvuk"},
    {"open_chest_zvuk"},
    {"got_ticket_zvuk", 1, 150},
    {"back_up_zvuk"},  // 10
    {"trap1_zvuk"},
    {"trap2_zvuk"},
    {"trap3_zvuk"},
    {"trap4_zvuk"},
    {"trap5_zvuk"},
    {"teleport_zvuk"},
    {"teleport_out_zvuk"},
    {"got_wear_zvuk"},
    {"swim_zvuk"},
    {"crash_zvuk"},  // 20
    {"attack_magic_zvuk"},
    {"attack_pistol_zvuk"},
    {"attack_gun_zvuk"},
    {"attack_laser_zvuk", 0.6},
    {},
    {"attack_throw_zvuk"},
    {"attack_bow_zvuk"},
    {"eat_zvuk"},
    {"attack_sword_zvuk"},
    {"attack_fist_zvuk"},  // 30
    {"attack_blow_zvuk"},
    {"gladox_throw_zvuk"},
    {"gladox_down_zvuk"},
    {"gladox_call_zvuk"},
    {"box_on_head_zvuk"},
    {"to_robot_zvuk"},
    {"fall_foxser_zvuk"},
    {"Robot_crash_zvuk"},
    {"won_boss_zvuk"},
    {"superset_zvuk"},  // 40
    {"lever_zvuk"},
    {"set_zvuk", 0.5},
    {"jump_zvuk"},
    {"boss_zvuk"},
    {"fish_zvuk"},
    {"foxzilla_rocket_zvuk"},
    {"foxzilla_ray_zvuk", 0.6},
    {"bauzer_ball_zvuk", 0.6},
    {"mirror_zvuk"},
    {"Fox_big_zvuk"},  // 50
    {"comics1_zvuk"},
    {"comics2_zvuk"},
    {"submarine_zvuk"},
    {},
    {},
    {"power_zvuk"},
    {"robot_shot_zvuk"},
    {"raketa_zvuk"},
    {"hlop_zvuk"},
}};
}  // namespace

// The result points into the static table, so it stays valid for the whole run and is not the
// caller's to free. Id 9, for example, gives volume 1 and a start at 150 ms.
const EffectSound* effect_sound(int id) {
  // Must come before the cast below, which would turn a negative id into a huge index.
  if (id < 1 || id > last_effect_id) return nullptr;
  const EffectSound& e = effects[static_cast<std::size_t>(id)];
  return e.sound_class.empty() ? nullptr : &e;
}

}  // namespace mw

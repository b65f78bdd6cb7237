#pragma once
// The whole item catalogue as one JSON document: the answer of every lookup for every id
// it takes, one id past each end included, and every list. Object keys are ids as text.
//   outfits "0".."201": head_ex, body_ex, hand_ex, ch_without_weapon, head, body, hand
//     ([value, type, value2, type2], null where the part does not exist), skill, icon,
//     skill_text, set_name, attack_type_hand, attack_type_set, set_fly, sound_set,
//     sound_hand (null where there is none), frame_set, frame_hand;
//   supersets "1".."31": base, artifact, attack, hp, speed, name, attack_type, fly, sound,
//     frame;
//   projectile_frames "0".."260";
//   level_outfits "1".."20", genres (by genre name), families "1".."12", chests "1".."20",
//   map_totals "1".."20".
#include <nlohmann/json.hpp>

namespace mw::items {

nlohmann::json dump_catalogue();

}  // namespace mw::items

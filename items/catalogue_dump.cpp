/*
 * Calls the item lookups over fixed id ranges and gathers their answers into one JSON document.
 * by_id walks a range and stores each answer under the id as text; small converters shape the
 * rows, turning empty optionals into null and spans into arrays. dump_catalogue joins the sections
 * and keeps no state between calls, so its contents change only when a table or a lookup does.
 */
#include "items/catalogue_dump.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "items/artifacts.h"
#include "items/attack_frames.h"
#include "items/combat.h"
#include "items/level_items.h"
#include "items/names.h"
#include "items/outfit_lists.h"
#include "items/outfits.h"
#include "items/part_stats.h"
#include "items/skills.h"

namespace mw::items {
namespace {

using nlohmann::json;

// One id past the last outfit, to show the defaults.
constexpr int last_dumped_outfit = outfit_count + 1;
// The largest superset key is 228 + 31 = 259, so the dump runs to 260 and shows the answer for a
// key beyond it.
constexpr int last_dumped_key = superset_key_offset + superset_count + 1;

json or_null(std::optional<int> value) { return value ? json(*value) : json(nullptr); }

json part_json(Part part, int id) {
  // Null is kept for a part that does not exist. A part that exists without a stats row still
  // gives four values, taken from a default PartBonus.
  if (!part_ex(part, id)) return nullptr;
  PartBonus b = part_stats(part, id).value_or(PartBonus{});
  return json::array({b.value, b.type, b.value2, b.type2});
}

json outfit_json(int id) {
  // The skill found for the outfit also picks the icon and the text, so a changed skill row alters
  // all three members.
  int skill = got_set_id_skill(id);
  return {
      {"head_ex", head_ex(id)},
      {"body_ex", body_ex(id)},
      {"hand_ex", hand_ex(id)},
      {"ch_without_weapon", ch_without_weapon(id)},
      {"head", part_json(Part::head, id)},
      {"body", part_json(Part::body, id)},
      {"hand", part_json(Part::hand, id)},
      {"skill", skill},
      {"icon", load_icon_set(skill)},
      {"skill_text", skill_text(skill)},
      {"set_name", got_set_name(id)},
      {"attack_type_hand", got_attack_type(id)},
      {"attack_type_set", got_attack_type_from_set(id)},
      {"set_fly", check_on_set_fly(id)},
      {"sound_set", or_null(got_sounds_attack_set(id))},
      {"sound_hand", or_null(got_sounds_attack_hand(id))},
      {"frame_set", got_frame_attack_set(id)},
      {"frame_hand", got_frame_attack_hand(id)},
  };
}

json superset_json(int id) {
  Superset row = superset(id).value_or(Superset{});
  return {
      {"base", row.base_set},
      {"artifact", row.artifact},
      {"attack", row.attack},
      {"hp", row.hp},
      {"speed", row.speed},
      {"name", load_info_set_2(id)},
      {"attack_type", got_attack_type_from_superset(id)},
      {"fly", check_on_superset_fly(id)},
      {"sound", or_null(got_sounds_attack_superset(id))},
      {"frame", got_frame_attack_superset(id)},
  };
}

// {"first": f(first), ..., "last": f(last)}.
json by_id(int first, int last, auto f) {
  // Starts as an object so that an empty range gives {} and not null. nlohmann::json sorts object
  // keys as strings, so "10" comes before "2".
  json out = json::object();
  for (int id = first; id <= last; ++id) out[std::to_string(id)] = f(id);
  return out;
}

json list_json(std::span<const int> ids) { return json(std::vector<int>(ids.begin(), ids.end())); }

json genres_json() {
  json out = json::object();
  for (Genre genre : genres) out[std::string(genre_name(genre))] = list_json(genre_outfits(genre));
  return out;
}

}  // namespace

json dump_catalogue() {
  return {
      {"outfits", by_id(0, last_dumped_outfit, outfit_json)},
      {"supersets", by_id(1, superset_count, superset_json)},
      {"projectile_frames", by_id(0, last_dumped_key, [](int key) { return projectile_frame(key); })},
      {"level_outfits", by_id(1, level_count, [](int l) { return list_json(level_outfits(l)); })},
      {"genres", genres_json()},
      {"families", by_id(1, skill_family_count, [](int f) { return list_json(skill_family_outfits(f)); })},
      {"chests", by_id(1, level_count, [](int l) { return got_chest_on_level(l); })},
      {"map_totals", by_id(1, level_count, [](int l) { return level_collect_total(l); })},
  };
}

}  // namespace mw::items

/*
 * Builds the text keys of the save record, writes a new game's values under them and answers the
 * questions screens ask of the stored numbers. Defaults and tutorial checks get their keys from
 * the same builders, so both agree on spelling. The defaults form one ordered list that new_game
 * copies into the store; start_new_game checks for damaged flags before that and marks the game as
 * started after it. save_add and set_tuto do not flush themselves.
 */
#include "save/save_store.h"

#include <array>
#include <cstddef>

#include "platform/services/log.h"
#include "platform/services/num.h"
#include "save/game_counts.h"

namespace mw {
namespace {

// Ranges of the key families a new game writes.
constexpr int level_key_count = 21;  // levels 1..20, plus a level 21 that nothing reads
constexpr int chests_per_level = 4;  // scenes place chests 1..3; chest 4 is written, never read
constexpr int gift_count = 4;
constexpr int last_tuto_step = 8;  // the gym's flag: finished means the tutorial chain is done

// New-game values that are not 0.
constexpr double level_open = 1;
constexpr double chest_closed = 1;
constexpr double gift_waiting = 1;

constexpr std::array part_slots{PartSlot::head, PartSlot::body, PartSlot::hand};
constexpr std::array cat_stats{CatStat::attack, CatStat::hp, CatStat::speed};
constexpr std::array cat_fields{CatField::points_exp, CatField::set, CatField::set_2,
                                CatField::set_aby, CatField::set_2_type};

struct SingleDefault {
  std::string_view key;
  double value;
};
constexpr std::array single_defaults{
    SingleDefault{game_ex_key, 0},        SingleDefault{ticket_gold_key, 0},
    SingleDefault{ticket_general_key, 0}, SingleDefault{map_pos_x_key, -18},
    SingleDefault{map_pos_y_key, 2},
};

struct StatDefault {
  CatStatField field;
  double value;
};
constexpr std::array stat_defaults{
    StatDefault{CatStatField::next, 25}, StatDefault{CatStatField::ex, 0},
    StatDefault{CatStatField::upg, 10},  StatDefault{CatStatField::wear, 0},
    StatDefault{CatStatField::wear_ar, 0},
};

// The enum value is the index, so each name list must follow the declaration order of its enum:
// CatStatField::next is 2 and picks "next". A value past the list makes at() throw
// std::out_of_range instead of yielding a wrong key.
template <typename E, std::size_t N>
std::string_view name_of(E value, const std::array<std::string_view, N>& names) {
  return names.at(static_cast<std::size_t>(value));
}

std::string_view text(PartSlot slot) {
  return name_of(slot, std::array<std::string_view, 3>{"head", "body", "hand"});
}
std::string_view text(CatStat stat) {
  return name_of(stat, std::array<std::string_view, 3>{"attack", "hp", "speed"});
}
std::string_view text(CatField field) {
  return name_of(field, std::array<std::string_view, 5>{"points_exp", "set", "set_2", "set_aby",
                                                        "set_2_type"});
}
std::string_view text(CatStatField field) {
  return name_of(field, std::array<std::string_view, 5>{"upg", "ex", "next", "wear", "wear_ar"});
}

void append(std::string& key, std::string_view piece) { key += piece; }
void append(std::string& key, int number) { key += num_to_text(static_cast<double>(number)); }

// Every key is built here: literal pieces joined with whole numbers.
template <typename... Pieces>
std::string join_key(const Pieces&... pieces) {
  // The fold below appends from left to right, choosing the overload by piece type: "chest_", 12,
  // "_", 2 grows into "chest_12_2".
  std::string key;
  (append(key, pieces), ...);
  return key;
}

// The order of these blocks is the order in which new_game writes. Cats count from 0, while gifts,
// steps, levels, bosses, outfits and artifacts count from 1; shifting a range would leave a key
// without its default.
SaveDefaults build_defaults() {
  SaveDefaults d;
  auto put = [&d](std::string key, double value) { d.emplace_back(std::move(key), value); };

  for (int n = 1; n <= gift_count; ++n) put(gift_key(n), gift_waiting);
  for (const auto& single : single_defaults) put(std::string(single.key), single.value);
  for (int n = 1; n <= tuto_count; ++n)
    put(tuto_key(n), static_cast<double>(TutoState::not_yet));

  // Each cat gets 23 keys: 5 fields, 3 worn parts, and 3 stats with 5 numbers each.
  for (int k = 0; k < cat_count; ++k) {
    for (CatField field : cat_fields) put(cat_key(k, field), 0);
    for (PartSlot slot : part_slots) put(cat_wear_key(k, slot), 0);
    for (CatStat stat : cat_stats)
      for (const auto& sd : stat_defaults) put(cat_stat_key(k, stat, sd.field), sd.value);
  }

  for (int level = 1; level <= level_key_count; ++level) {
    // Level 1 alone starts open; the others get an explicit 0, which overwrites a 1 left from an
    // earlier game.
    put(level_key(level), level == 1 ? level_open : 0);
    put(level_collect_key(level), 0);
  }

  for (int boss = 1; boss <= boss_count; ++boss) {
    put(level_boss_key(boss), 0);
    put(level_boss_dead_key(boss), 0);
  }

  for (int id = 1; id <= outfit_count; ++id)
    for (PartSlot slot : part_slots) {
      put(part_key(slot, id), 0);
      put(see_key(slot, id), 0);
      put(collect_key(slot, id), 0);
    }

  for (int level = 1; level <= level_key_count; ++level)
    for (int chest = 1; chest <= chests_per_level; ++chest)
      put(chest_key(level, chest), chest_closed);

  for (int a = 1; a <= artifact_count; ++a) put(artifact_key(a), 0);
  return d;
}

}  // namespace

std::string level_key(int level) { return join_key("level_", level); }
std::string level_collect_key(int level) { return join_key("level_collect_", level); }
std::string level_boss_key(int boss) { return join_key("level_boss_", boss); }
std::string level_boss_dead_key(int boss) { return join_key("level_boss_dead_", boss); }
std::string chest_key(int level, int chest) { return join_key("chest_", level, "_", chest); }
std::string gift_key(int gift) { return join_key("gift_", gift); }
std::string tuto_key(int step) { return join_key("tuto", step); }
std::string artifact_key(int artifact) { return join_key("artifact_", artifact); }
std::string part_key(PartSlot slot, int outfit) { return join_key(text(slot), "_", outfit); }
std::string see_key(PartSlot slot, int outfit) {
  return join_key("see_", text(slot), "_", outfit);
}
std::string collect_key(PartSlot slot, int outfit) {
  return join_key("collect_", text(slot), "_", outfit);
}
std::string cat_key(int cat, CatField field) { return join_key("cat", cat, "_", text(field)); }
std::string cat_wear_key(int cat, PartSlot slot) {
  return join_key("cat_", cat, "_", text(slot));
}
std::string cat_stat_key(int cat, CatStat stat, CatStatField field) {
  return join_key("cat_", cat, "_", text(stat), "_", text(field));
}

const SaveDefaults& new_game_defaults() {
  // A function-local static is initialised on the first call, once even with several threads.
  static const SaveDefaults defaults = build_defaults();
  return defaults;
}

void new_game(Store& store) {
  for (const auto& [key, value] : new_game_defaults()) store.set(key, value);
  store.flush();
}

// tuto8 is tested first, so when both flags are damaged only it is named. NaN counts as damage in
// either flag, since it equals none of the accepted values. A 0 is accepted in game_ex but is
// damage in tuto8, whose states begin at 1.
std::string damaged_new_game_flag(const Store& store) {
  const auto holds = [](std::string_view key, double value) { return std::string(key) + " holds " + num_to_text(value); };
  const auto tuto_state = [](double v) {
    return v == static_cast<double>(TutoState::not_yet) || v == static_cast<double>(TutoState::shown) ||
           v == static_cast<double>(TutoState::finished);
  };
  const std::string tuto8 = tuto_key(last_tuto_step);
  if (auto v = store.get(tuto8); v && !tuto_state(*v)) return holds(tuto8, *v);
  if (auto v = store.get(game_ex_key); v && *v != 0 && *v != 1) return holds(game_ex_key, *v);
  return {};
}

// Once its row is dropped a flag is absent, which damaged_new_game_flag does not report, so
// start_new_game would keep no copy on its account. One such flag among the keys is enough to
// choose the suffix.
std::string copy_for_dropped_save_rows(const std::vector<std::string>& dropped_keys) {
  const std::string tuto8 = tuto_key(last_tuto_step);
  for (const std::string& key : dropped_keys)
    if (key == tuto8 || key == game_ex_key) return std::string(before_new_game_suffix);
  return {};
}

void start_new_game(Store& store) {
  // The check and the copy must precede new_game, which overwrites both flags and the progress the
  // copy is to preserve. A copy that cannot be kept is logged and does not stop the new game.
  if (std::string damage = damaged_new_game_flag(store); !damage.empty()) {
    std::string kept = store.keep_copy(before_new_game_suffix);
    std::string why = store.last_error();
    log_line("store " + store.name() + ": " + damage + ", a value no game writes; " +
             (kept.empty() ? "no copy of the save could be kept (" + (why.empty() ? "it lives in memory only" : why) + ")"
                           : "the save before this new game is kept as " + kept));
  }
  new_game(store);
  // new_game has just written 0 under this key, so the mark must come after it; set earlier, it
  // would be overwritten.
  store.set(game_ex_key, 1);
  store.flush();
}

bool save_equals(const Store& store, std::string_view key, double value) {
  auto stored = store.get(key);
  return stored && *stored == value;
}

double save_number_or(const Store& store, std::string_view key, double fallback) {
  return store.get(key).value_or(fallback);
}

// Only a stored number goes through to_int, so 2.9 reads as 2; the fallback is returned as given.
int save_int_or(const Store& store, std::string_view key, int fallback) {
  auto stored = store.get(key);
  return stored ? to_int(*stored) : fallback;
}

// Unlike the reads, this creates an absent key: adding 3 to one stores 3. The sum is not bounded
// here.
void save_add(Store& store, std::string_view key, double delta) {
  store.set(key, save_number_or(store, key, 0) + delta);
}

bool tuto_is(const Store& store, int step, TutoState state) {
  return save_equals(store, tuto_key(step), static_cast<double>(state));
}

void set_tuto(Store& store, int step, TutoState state) {
  store.set(tuto_key(step), static_cast<double>(state));
}

bool game_started(const Store& store) { return save_equals(store, game_ex_key, 1); }

// Both flags are needed: right after start_new_game game_ex is 1 but tuto8 is also 1 (not_yet), so
// this stays false until step 8 reaches 3.
bool can_resume(const Store& store) {
  return game_started(store) && tuto_is(store, last_tuto_step, TutoState::finished);
}

}  // namespace mw

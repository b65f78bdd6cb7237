/*
 * Compares one parsed level file with what the level is expected to hold, and returns the
 * differences as a list of failures. The level is built anew under each of the 16 condition
 * combinations, and every rule reads that build: counts, gates, roster, chests, build order,
 * floors, reachability and the dead zones that levers move. A few rules look at the file itself or
 * at all combinations together. The rules share no state except the Checker, which stamps each
 * failure with the conditions set last and drops repeats, so the conditions must be set before a
 * rule runs. Many rules hold pointers into the calls of a build, so that build has to outlive
 * them.
 */
#include "level/content/level_checks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "items/level_items.h"
#include "items/outfits.h"
#include "level/chest_rewards.h"
#include "level/content/level_build.h"
#include "level/content/reachability.h"
#include "level/game.h"
#include "platform/services/log.h"
#include "shell/map/level_preview_tables.h"

namespace mw::content {
namespace {

// Scenes overlap by one column: the ground tiles of a scene run over columns 0..17, and column 17
// of scene 1 is the same level column as column 0 of scene 2.
constexpr int scene_columns = 17;
// Foxes closer than this on one row fight as one group.
constexpr double battle_reach = 290;
constexpr std::size_t largest_battle_group = 4;

// Goes through a stream so that whole numbers read as in the level file: 3 gives "3", where
// std::to_string would give "3.000000".
std::string text_of(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// An argument holds either a name or a number; an empty name marks a number. The result reads like
// a call, for example add_platform(8, 15, 3).
std::string call_text(const SceneCall& c) {
  std::string text(form_of(c.call).name);
  text += '(';
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    if (i > 0) text += ", ";
    text += c.args[i].name.empty() ? text_of(c.args[i].number) : shortened(c.args[i].name);
  }
  return text + ')';
}

// A column of the whole level: scenes lie 17 columns apart, the lead-in one scene before the first.
double level_column(const BuiltCall& b, double c) { return scene_columns * (b.position - 1) + c; }

// A stretch of one row in columns of the whole level, both ends included. Ground and water use the
// same type.
struct Floor {
  double row, from, to;
};

// The floors a build stands on, and the columns of water that take the ground away.
struct FloorMap {
  std::vector<Floor> floors;
  std::vector<Floor> water;
  // Rows are compared exactly, which works because the grid uses whole rows. A position counts as
  // held when one floor covers it, so overlapping floors do no harm.
  bool holds(double row, double column) const {
    const auto covers = [&](const Floor& f) { return f.row == row && f.from <= column && column <= f.to; };
    // Water takes away row 0 only and wins over any ground laid there, whichever was built first.
    // A platform above the water still holds.
    if (row == 0 && std::any_of(water.begin(), water.end(), covers)) return false;
    return std::any_of(floors.begin(), floors.end(), covers);
  }
};

// The build already leaves out calls whose conditions fail, but magic and stone elements can be in
// it and still carry nobody. That is why the inputs are needed a second time here: magic floors
// count only with um_see, stones only without um_see_empty. Drawbridge decks lay no floor, so an
// element standing on nothing but a deck is reported.
FloorMap floors_of(const LevelBuild& b, const BuildInputs& in) {
  FloorMap map;
  for (const BuiltCall& bc : b.calls) {
    const SceneCall& c = *bc.call;
    const auto lay = [&](double row, double a, double e) {
      map.floors.push_back({row, level_column(bc, a), level_column(bc, e)});
    };
    switch (c.call) {
      case Call::load_down_full:
      // The ground reaches column 17, so two such scenes in a row leave no gap at the seam.
      case Call::load_down2_full: lay(0, 0, scene_columns); break;
      case Call::load_down_full2:
        if (in.um_see) lay(0, 0, scene_columns);
        break;
      case Call::load_down_except:
      // The two arguments are the columns that do get ground, not the ones left out.
      case Call::load_down2_except: lay(0, c.num(0), c.num(1)); break;
      case Call::load_down_except2:
        if (in.um_see) lay(0, c.num(0), c.num(1));
        break;
      case Call::add_platform:
      case Call::add_platform2:
      case Call::add_bridge: lay(c.num(2), c.num(0), c.num(1)); break;
      case Call::add_platform3:
        if (in.um_see) lay(c.num(2), c.num(0), c.num(1));
        break;
      case Call::add_stone_tiles:
        if (!in.um_see_empty) lay(c.num(2), c.num(0), c.num(1));
        break;
      // The second argument is a width, not an end column: a = 4 with w = 3 covers columns 4 to 6.
      case Call::add_up_zone: lay(c.num(2), c.num(0), c.num(0) + c.num(1) - 1); break;
      case Call::add_dead_zone:
        // The water row is fixed at 0; the call's two arguments are its first and last column.
        map.water.push_back({0, level_column(bc, c.num(0)), level_column(bc, c.num(1))});
        break;
      default: break;
    }
  }
  return map;
}

bool is_block(Call c) {
  return c == Call::add_block_cl || c == Call::add_block2_cl || c == Call::add_block3_cl || c == Call::add_block4_cl ||
         c == Call::add_block_castle;
}
bool is_drawbridge(Call c) { return c == Call::add_bridge_bt || c == Call::add_bridge2_bt; }

int count_of(const LevelBuild& b, const std::function<bool(const SceneCall&)>& wanted) {
  return static_cast<int>(std::count_if(b.calls.begin(), b.calls.end(), [&](const BuiltCall& c) { return wanted(*c.call); }));
}
int count_calls(const LevelBuild& b, Call call) {
  return count_of(b, [&](const SceneCall& c) { return c.call == call; });
}

// The first override that applies wins, so with both skills on and both overrides set the um_see
// count is the one expected. An override that is not set falls through to the next test and in the
// end to the base count. Looking at gift 1 alone is enough because all_combinations sets every
// gift together.
int expected_count(const Count& c, const BuildInputs& in) {
  if (in.um_see && c.with_um_see) return *c.with_um_see;
  if (in.um_see_empty && c.with_um_see_empty) return *c.with_um_see_empty;
  if (in.holiday && in.gift[1] && c.with_gift) return *c.with_gift;
  return c.base;
}

// Collects the failures of all rules over all combinations. It keeps references to the file and
// the expectation, so both must outlive it.
class Checker {
 public:
  Checker(const LevelFile& file, const LevelExpectation& e) : file_(file), e_(e) {}

  void fail_level(const std::string& rule, const std::string& detail) { add({file_.level, -1, 0, "", rule, detail}); }
  void fail_at(const BuiltCall& at, const std::string& rule, const std::string& detail) {
    add({file_.level, at.scene, at.call->line, call_text(*at.call), rule, detail});
  }
  void set_inputs(const BuildInputs& in) { inputs_ = describe(in); }
  void set_inputs_text(std::string text) { inputs_ = std::move(text); }
  // Moves the list out, so it is meant to be the last call on a Checker.
  std::vector<CheckFailure> take() { return std::move(failures_); }

 private:
  void add(CheckFailure f) {
    // The key is taken before the conditions are added to the detail. With them in it, the same
    // failure would show up once for every combination that has it; this way it is kept once,
    // under the first combination that showed it. The detail is part of the key, so a count that
    // is wrong by different amounts under two combinations is reported twice.
    const auto key = std::make_tuple(f.scene, f.line, f.rule, f.detail);
    if (!seen_.insert(key).second) return;
    f.detail += " (conditions: " + inputs_ + ")";
    failures_.push_back(std::move(f));
  }
  const LevelFile& file_;
  const LevelExpectation& e_;
  std::string inputs_ = "none";
  std::set<std::tuple<int, int, std::string, std::string>> seen_;
  std::vector<CheckFailure> failures_;
};

// Compares the number of elements built with the number expected, one rule per kind. Blocks,
// turn-back zones and dead zones have counts that vary with the conditions; most others must be
// the same under every combination.
void check_counts(Checker& ck, const LevelBuild& b, const LevelExpectation& e, const BuildInputs& in) {
  const auto expect = [&](const std::string& rule, int found, int wanted) {
    if (found != wanted) ck.fail_level(rule, "builds " + std::to_string(found) + ", the level holds " + std::to_string(wanted));
  };
  expect("block count", count_of(b, [](const SceneCall& c) { return is_block(c.call); }), expected_count(e.blocks, in));
  expect("turn-back zone count", count_calls(b, Call::add_back_zone), expected_count(e.zones, in));
  expect("dead zone count", count_calls(b, Call::add_dead_zone), expected_count(e.dead_zones, in));
  expect("wall count", count_calls(b, Call::add_wall), e.walls);
  expect("trap count", count_calls(b, Call::add_trap), e.traps);
  expect("teleport pair count", count_calls(b, Call::add_tele), e.teleport_pairs);
  expect("window count", count_calls(b, Call::add_window), e.windows);
  // Checked only for levels that state how many windows show frame 1.
  if (e.windows_frame_1) {
    expect("window frame 1 count", count_of(b, [](const SceneCall& c) { return c.call == Call::add_window && c.num(2) == 1; }),
           *e.windows_frame_1);
  }
  expect("lever count", count_calls(b, Call::add_bt), e.levers);
  // Measured against the number of levers, because each lever lowers one drawbridge.
  expect("drawbridge count", count_of(b, [](const SceneCall& c) { return is_drawbridge(c.call); }), e.levers);
  expect("door count", count_calls(b, Call::add_door), e.doors);
  expect("key count", count_calls(b, Call::add_key_door), e.keys_lying);
  expect("random fox count", count_calls(b, Call::add_ene_rnd), e.random_foxes);

  const FishTotal fish = fish_total(b);
  // A level that sets holiday_fish must set holiday_fish_score as well, since the score is read
  // without a test of its own.
  const bool holiday_fish = in.holiday && e.holiday_fish;
  expect("fish count", fish.count, holiday_fish ? *e.holiday_fish : e.fish);
  expect("fish score", fish.score, holiday_fish ? *e.holiday_fish_score : e.fish_score);
  // The vectors are compared in order. The build lists its types ascending, so the expected list
  // has to be ascending too.
  if (fish.types != e.fish_types) {
    std::string found, wanted;
    for (int t : fish.types) found += " " + std::to_string(t);
    for (int t : e.fish_types) wanted += " " + std::to_string(t);
    ck.fail_level("fish types", "builds types" + found + ", the level uses" + wanted);
  }
}

void check_gates(Checker& ck, const LevelBuild& b, const LevelExpectation& e) {
  // These point into b.calls and are valid only as long as the build is.
  std::vector<const BuiltCall*> starts, finishes;
  for (const BuiltCall& c : b.calls) {
    if (c.call->call == Call::add_start) starts.push_back(&c);
    if (c.call->call == Call::add_finish) finishes.push_back(&c);
  }
  // A gate's cell uses the scene's place in the build order, and the column within that scene.
  const auto cell_of = [](const BuiltCall& c) { return Cell{c.position, static_cast<int>(c.call->num(0)), static_cast<int>(c.call->num(1))}; };
  const auto cell_text = [](const Cell& c) {
    return "(" + std::to_string(c.column) + ", " + std::to_string(c.row) + ") of scene " + std::to_string(c.scene);
  };
  if (starts.size() != 1) ck.fail_level("one start gate", "builds " + std::to_string(starts.size()) + " start gates");
  for (const BuiltCall* s : starts) {
    if (!(cell_of(*s) == e.start)) ck.fail_at(*s, "start cell", "the start gate belongs at " + cell_text(e.start));
  }
  if (finishes.size() != 1) ck.fail_level("one finish gate", "builds " + std::to_string(finishes.size()) + " finish gates");
  for (const BuiltCall* f : finishes) {
    // The scene is tested first, so a gate in the wrong scene gives one failure and not a second
    // one for its cell. A level without an expected finish cell is checked for the scene alone.
    if (f->position != e.scenes) {
      ck.fail_at(*f, "finish in the last scene", "the finish gate belongs in scene " + std::to_string(e.scenes));
    } else if (e.finish && !(cell_of(*f) == *e.finish)) {
      ck.fail_at(*f, "finish cell", "the finish gate belongs at " + cell_text(*e.finish));
    }
  }
  // The cats' row: only as the first call of scene 1, and the start gate one row above it.
  int cats_row = 0;
  for (const BuiltCall& c : b.calls) {
    if (c.call->call != Call::cats_row) continue;
    // Compares addresses, not contents: the call has to be the very first element of the build. A
    // build that opens with a scene other than the first fails on the position.
    const bool first = &c == &b.calls.front() && c.position == 1;
    if (!first) ck.fail_at(c, "cats row first", "moving the cats is the first call of scene 1 only");
    cats_row = static_cast<int>(c.call->num(0));
  }
  // Without a cats_row call the cats stay on row 0 and the start gate must be on row 1. With
  // cats_row(4) it must be on row 5. The row tested is the expected one; the loop over the start
  // gates has already compared the built gate with it.
  if (e.start.row != cats_row + 1) {
    ck.fail_level("cats row", "the cats stand on row " + std::to_string(cats_row) + ", the start gate on row " +
                                  std::to_string(e.start.row) + " needs them on row " + std::to_string(e.start.row - 1));
  }
}

// Random foxes are left out, as their outfit is known only when they are drawn. The fixed ones
// must match the expected roster in build order, in both outfit and fox level.
void check_roster(Checker& ck, const LevelBuild& b, const LevelExpectation& e) {
  std::vector<Fox> fixed;
  for (const Fox& f : roster(b)) {
    if (!f.random) fixed.push_back(f);
  }
  // Runs to the longer of the two lists so that surplus and missing foxes are both reported. The
  // comparison is by position, so one fox left out shifts all later ones: with A, B, C expected
  // and A, C built, fox 2 is reported as wrong and fox 3 as missing.
  for (std::size_t i = 0; i < std::max(fixed.size(), e.roster.size()); ++i) {
    const std::string index = "fox " + std::to_string(i + 1) + " of the roster";
    if (i >= e.roster.size()) {
      ck.fail_at(*fixed[i].at, "roster", index + " is one fox too many");
    } else if (i >= fixed.size()) {
      ck.fail_level("roster", index + " (outfit " + std::to_string(e.roster[i].outfit) + ", fox level " +
                                  std::to_string(e.roster[i].fox_level) + ") is missing");
    } else if (fixed[i].outfit != e.roster[i].outfit || fixed[i].fox_level != e.roster[i].fox_level) {
      ck.fail_at(*fixed[i].at, "roster", index + " is outfit " + std::to_string(e.roster[i].outfit) + " of fox level " +
                                             std::to_string(e.roster[i].fox_level));
    }
  }
  // The roster as a set is the level's outfit list in the catalogue.
  std::multiset<int> built, listed;
  for (const Fox& f : fixed) built.insert(f.outfit);
  const int listed_count = items::got_enemy_on_level(b.level);
  for (int i = 0; i < listed_count; ++i) listed.insert(items::got_costumes_on_level(b.level, i));
  // Multisets ignore the order but count repeats, so an outfit worn twice does not pass for one
  // listed once.
  if (built != listed) ck.fail_level("outfit set", "the fixed foxes do not wear the level's outfit list each once");

  int droppable = 0;
  for (const Fox& f : fixed) droppable += items::head_ex(f.outfit) + items::body_ex(f.outfit) + items::hand_ex(f.outfit);
  if (droppable != e.droppable_parts) {
    ck.fail_level("droppable parts", "the roster drops " + std::to_string(droppable) + " parts, the level holds " +
                                         std::to_string(e.droppable_parts));
  }
}

// Sorts the built chests by id into key chests and one-time chests, then checks that each expected
// id is built exactly once and gives the right reward. The key list is asked first, so an id that
// stood in both lists would count as a key chest.
void check_chests(Checker& ck, const LevelBuild& b, const LevelExpectation& e) {
  std::vector<int> one_time_ids, key_ids;
  for (const Chest& c : chests(b)) {
    const bool key = std::find(e.key_chests.begin(), e.key_chests.end(), c.id) != e.key_chests.end();
    const bool one_time = std::any_of(e.one_time_chests.begin(), e.one_time_chests.end(), [&](const OneTimeChest& o) { return o.id == c.id; });
    if (key) {
      key_ids.push_back(c.id);
      if (c.type != 2) ck.fail_at(*c.at, "key chest chained", "key chest " + std::to_string(c.id) + " must be chained (type 2)");
    } else if (one_time) {
      one_time_ids.push_back(c.id);
      if (c.type != 1) ck.fail_at(*c.at, "one-time chest plain", "chest " + std::to_string(c.id) + " must be plain (type 1)");
    } else {
      ck.fail_at(*c.at, "chest id", "the level has no chest " + std::to_string(c.id));
    }
  }
  for (const OneTimeChest& o : e.one_time_chests) {
    // Catches both a chest that is missing and an id used twice. Because it runs for every
    // combination, a chest built only under some conditions fails under the others.
    if (std::count(one_time_ids.begin(), one_time_ids.end(), o.id) != 1) {
      ck.fail_level("chest id", "chest " + std::to_string(o.id) + " is built " +
                                    std::to_string(std::count(one_time_ids.begin(), one_time_ids.end(), o.id)) + " times, once wanted");
    }
  }
  for (int id : e.key_chests) {
    if (std::count(key_ids.begin(), key_ids.end(), id) != 1) ck.fail_level("chest id", "key chest " + std::to_string(id) + " is not built once");
  }
  // What the run gives on opening: the ticket kind of each one-time chest, a key from a key chest.
  for (const OneTimeChest& o : e.one_time_chests) {
    const chests::Reward wanted = o.ticket == Ticket::gold ? chests::gold : chests::general;
    if (chests::chest_reward(b.level, o.id) != wanted) {
      ck.fail_level("chest ticket", "chest " + std::to_string(o.id) + " must give a " + (o.ticket == Ticket::gold ? "gold" : "general") + " ticket");
    }
  }
  for (int id : e.key_chests) {
    if (chests::chest_reward(b.level, id) != chests::key) ck.fail_level("chest ticket", "key chest " + std::to_string(id) + " must give a key");
  }
  const int one_time = static_cast<int>(e.one_time_chests.size());
  if (items::got_chest_on_level(b.level) != one_time) {
    ck.fail_level("chest count", "the catalogue counts " + std::to_string(items::got_chest_on_level(b.level)) + " one-time chests");
  }
  // Three numbers have to agree: the parts and one-time chests added up, the total on the world
  // map and the total expected for the level. With 10 parts and 3 chests both totals must be 13.
  // Key chests are not counted.
  if (e.droppable_parts + one_time != e.collectibles || items::level_collect_total(b.level) != e.collectibles) {
    ck.fail_level("collectible count", "parts and one-time chests make " + std::to_string(e.droppable_parts + one_time) +
                                           ", the world map counts " + std::to_string(items::level_collect_total(b.level)) +
                                           ", the level holds " + std::to_string(e.collectibles));
  }
}

void check_order(Checker& ck, const LevelBuild& b) {
  // A turn-back zone belongs to the block built last, in its column, on its row or above. A
  // castle wall is built whole before its zones: they may stand in the column of any castle block
  // of the scene, on any row of the wall.
  const BuiltCall* block = nullptr;
  // Holds scene and column together, so a castle block of an earlier scene does not vouch for a
  // zone in the same column of a later one. It is filled as the loop goes, so only castle blocks
  // built before the zone count.
  std::set<std::pair<int, double>> castle_columns;
  for (const BuiltCall& c : b.calls) {
    if (is_block(c.call->call)) block = &c;
    if (c.call->call == Call::add_block_castle) castle_columns.insert({c.position, c.call->num(0)});
    if (c.call->call != Call::add_back_zone) continue;
    // The last block is remembered across scenes, so its scene must be compared too; otherwise the
    // first zone of a scene could lean on a block of the scene before.
    if (!block || block->position != c.position) {
      ck.fail_at(c, "zone after its block", "no block of this scene is built before the zone");
    } else if (block->call->call == Call::add_block_castle) {
      if (!castle_columns.contains({c.position, c.call->num(0)})) {
        ck.fail_at(c, "zone after its block", "the zone is in the column of no castle block of its scene");
      }
    } else if (block->call->num(0) != c.call->num(0) || c.call->num(1) < block->call->num(1)) {
      ck.fail_at(c, "zone after its block", "the zone is not in the column of its block " + call_text(*block->call) +
                                                " on its row or above");
    }
  }
  // Levers and drawbridges pair by their build index.
  std::vector<const BuiltCall*> levers, bridges;
  for (const BuiltCall& c : b.calls) {
    if (c.call->call == Call::add_bt) levers.push_back(&c);
    if (is_drawbridge(c.call->call)) bridges.push_back(&c);
  }
  // At most one of these two loops does anything. With three levers and two drawbridges, the third
  // lever is reported.
  for (std::size_t i = bridges.size(); i < levers.size(); ++i) ck.fail_at(*levers[i], "lever with drawbridge", "no drawbridge pairs with this lever");
  for (std::size_t i = levers.size(); i < bridges.size(); ++i) ck.fail_at(*bridges[i], "lever with drawbridge", "no lever lowers this drawbridge");
  int fireworks = 0, gifts = 0;
  for (const BuiltCall& c : b.calls) {
    // The counter goes up inside the test, so the first one passes and each later one is reported.
    // Having none at all is fine.
    if (c.call->call == Call::add_fireforks && ++fireworks > 1) ck.fail_at(c, "one fireworks", "a second fireworks");
    if (c.call->call == Call::add_gift && ++gifts > 1) ck.fail_at(c, "one gift", "a second gift");
  }
}

// Where an element stands: foxes and traps on their floor's row, every other element a row up.
std::optional<double> floor_row_of(const SceneCall& c) {
  // A gate on row 1 stands on the ground, row 0. Elements for which nothing is returned, such as
  // blocks and fish, may hang in the air and get no floor test here.
  switch (c.call) {
    case Call::add_ene:
    case Call::add_ene_rnd:
    case Call::add_trap: return c.num(1);
    case Call::add_start:
    case Call::add_finish:
    case Call::add_chest:
    case Call::add_chest2:
    case Call::add_key_door:
    case Call::add_bt:
    case Call::add_wall:
    case Call::add_door:
    case Call::add_gift:
    case Call::add_fireforks: return c.num(1) - 1;
    default: return std::nullopt;
  }
}

// The most foxes one battle may take in: four, the slots of the battle panel; in levels 13 to 19
// two (pairs at most); in level 20 four only in the random groups and three elsewhere.
std::size_t largest_battle_group_of(int level, bool random_fox) {
  if (level >= 13 && level <= 19) return 2;
  if (level == 20) return random_fox ? largest_battle_group : largest_battle_group - 1;
  return largest_battle_group;
}

// Levels whose teleport pads may hang or stand on stones that fade, by design of the level.
bool pads_may_hang(int level) { return level == 11 || level == 15 || level == 16 || level == 18; }

// Checks that elements have a floor under them, that a lowered drawbridge meets solid floor, and
// that no battle takes in too many foxes. The floors depend on the conditions, so a chest that
// stands on stones alone fails under um_see_empty.
void check_geometry(Checker& ck, const LevelBuild& b, const BuildInputs& in) {
  const FloorMap floors = floors_of(b, in);
  for (const BuiltCall& c : b.calls) {
    const SceneCall& s = *c.call;
    if (s.call == Call::add_finish && b.level == 20) continue;  // the run ends at the throne before it
    if (const auto row = floor_row_of(s)) {
      if (!floors.holds(*row, level_column(c, s.num(0)))) ck.fail_at(c, "standing on a floor", "no floor under it on row " + text_of(*row));
    } else if (s.call == Call::add_tele && !pads_may_hang(b.level)) {
      // The arguments are column and row of the first pad, then of the second. Both pads need a
      // floor one row below them.
      if (!floors.holds(s.num(1) - 1, level_column(c, s.num(0))) || !floors.holds(s.num(3) - 1, level_column(c, s.num(2)))) {
        ck.fail_at(c, "standing on a floor", "a teleport pad has no floor under it");
      }
    } else if (is_drawbridge(s.call) && !floors.holds(s.num(2), level_column(c, s.num(1)))) {
      ck.fail_at(c, "deck meets its floor", "the lowered deck ends at column " + text_of(s.num(1) - 1) + " with no floor on row " +
                                                text_of(s.num(2)) + " at column " + text_of(s.num(1)));
    }
  }
  // Battle groups: every fox fights with the foxes of its row within reach.
  const std::vector<Fox> foxes = roster(b);
  // In pixels, like battle_reach. The constant part of the column formula is dropped because only
  // differences are used. Foxes six columns apart are 270 px apart and fight together; at seven
  // columns, 315 px, they do not.
  const auto x_of = [](const Fox& f) { return 45 * level_column(*f.at, f.at->call->num(0)); };
  for (const Fox& f : foxes) {
    // The count includes the fox itself, so a limit of two allows one companion. It is taken
    // around each fox and does not chain: of foxes in columns 1, 6 and 11 of one row, the middle
    // one counts three and the outer ones two.
    const auto group = std::count_if(foxes.begin(), foxes.end(), [&](const Fox& o) {
      return o.at->call->num(1) == f.at->call->num(1) && std::abs(x_of(o) - x_of(f)) < battle_reach;
    });
    const std::size_t limit = largest_battle_group_of(b.level, f.random);
    if (static_cast<std::size_t>(group) > limit) {
      ck.fail_at(*f.at, "battle group size",
                 std::to_string(group) + " foxes fight together, " + std::to_string(limit) + " at most here");
    }
  }
}

// With no jump the squad keeps to the ground: from the start to the finish every column needs
// ground, and nothing on the ground may turn it back or stop it.
void check_ground_route(Checker& ck, const LevelBuild& b, const BuildInputs& in) {
  const BuiltCall* start = nullptr;
  const BuiltCall* finish = nullptr;
  for (const BuiltCall& c : b.calls) {
    if (c.call->call == Call::add_start) start = &c;
    if (c.call->call == Call::add_finish) finish = &c;
  }
  // Without both gates there is no route to check; check_gates reports the missing one.
  if (!start || !finish) return;
  const double from = level_column(*start, start->call->num(0)), to = level_column(*finish, finish->call->num(0));
  if (start->call->num(1) != 1 || finish->call->num(1) != 1) {
    ck.fail_at(*finish, "finish reachable with no jump", "the gates do not both stand on the ground");
    return;
  }
  const FloorMap floors = floors_of(b, in);
  // Tests every column including those of the two gates. Water counts as no ground through holds,
  // so its whole width is covered here.
  for (double col = from; col <= to; ++col) {
    if (!floors.holds(0, col)) {
      // Turns the level column back into a scene and its column. Subtracting 1 first assigns the
      // shared column to the earlier scene: 17 becomes column 17 of scene 1, and 18 becomes column
      // 1 of scene 2.
      ck.fail_at(*finish, "finish reachable with no jump", "no ground at column " + text_of(col - scene_columns * (std::floor((col - 1) / scene_columns))) +
                                                            " of scene " + text_of(std::floor((col - 1) / scene_columns) + 1));
      // Only the first gap is reported, since nothing behind it could be reached anyway.
      return;
    }
  }
  for (const BuiltCall& c : b.calls) {
    const SceneCall& s = *c.call;
    const bool stops = s.call == Call::add_wall || s.call == Call::add_door || s.call == Call::add_trap || is_block(s.call) ||
                       s.call == Call::add_back_zone || s.call == Call::add_dead_zone;
    if (!stops) continue;
    const double col = level_column(c, s.num(0));
    // The second argument of a dead zone is its last column, not a row, so the ground row is
    // filled in by hand.
    const double row = s.call == Call::add_dead_zone ? 0 : s.num(1);
    // Row 0 takes in traps, which sit on their floor's row, and row 1 the elements that stand on
    // the ground. From row 2 up an element counts as out of the way, and the columns of the gates
    // themselves are left out.
    if (row <= 1 && col > from && col < to) ck.fail_at(c, "finish reachable with no jump", "it stands on the ground route");
  }
}

// The skill family a call's element calls for on the level preview, 0 for none: lock (1) for a
// chained chest, see (3) for magic tiles and ground and the hidden block, see-empty (4) for
// stones and the obstacle block, teleport (5) for pads, wall (8) for walls.
int family_of(const SceneCall& c) {
  switch (c.call) {
    case Call::add_chest:
    case Call::add_chest2: return c.num(2) == 2 ? 1 : 0;
    case Call::add_platform3:
    case Call::load_down_full2:
    case Call::load_down_except2:
    case Call::add_block4_cl: return 3;
    case Call::add_stone_tiles:
    case Call::add_block3_cl: return 4;
    case Call::add_tele: return 5;
    case Call::add_wall: return 8;
    default: return 0;
  }
}

// A clip placed by name must exist in the pack; the game would otherwise place an empty clip
// that nothing shows. Checked on every call of the file, whatever its conditions.
void check_clip_symbols(Checker& ck, const LevelFile& file, const AssetPack& pack) {
  // This rule does not depend on a combination, so its failures say "any".
  ck.set_inputs_text("any");
  for (const Scene& s : file.scenes) {
    for (const SceneCall& c : s.calls) {
      if (c.call != Call::place_clip || pack.symbol(c.text(0))) continue;
      ck.fail_at({s.number, s.number, &c}, "clip in the pack", "the pack has no symbol " + quoted(c.text(0)));
    }
  }
}

// The preview lists exactly the families whose elements some build of the level holds.
void check_preview_families(Checker& ck, const LevelFile& file, const Scene* closing) {
  ck.set_inputs_text("any");
  std::set<int> held;
  std::map<int, const BuiltCall*> first_of;
  // All builds are kept until the end, because first_of points into their calls.
  std::vector<LevelBuild> builds;
  for (const BuildInputs& in : all_combinations()) builds.push_back(build_level(file, closing, in));
  for (const LevelBuild& b : builds) {
    for (const BuiltCall& c : b.calls) {
      const int family = family_of(*c.call);
      if (family == 0) continue;
      held.insert(family);
      // emplace keeps the entry already there, so a failure points to the first element in build
      // order that needs the family.
      first_of.emplace(family, &c);
    }
  }
  const std::span<const int> listed = arr_aby_level(file.level);
  const std::set<int> shown(listed.begin(), listed.end());
  // Both directions are tested. A family listed for no element has no call to point at and is
  // reported for the level; an element whose family is not listed is reported at its own call.
  for (int family : shown) {
    if (!held.contains(family)) ck.fail_level("preview abilities", "the preview calls for skill family " + std::to_string(family) + ", which no element needs");
  }
  for (int family : held) {
    if (!shown.contains(family)) {
      ck.fail_at(*first_of.at(family), "preview abilities", "needs skill family " + std::to_string(family) + ", which the preview does not list");
    }
  }
}


// The call where a run of the level ends: the finish gate, in level 20 the trigger zone of the
// final cut-scene (the run never reaches its finish gate).
const BuiltCall* goal_of(const LevelBuild& b) {
  // Level 20 is recognised by the fifth argument of place_clip. Null means the build has no goal;
  // the reachability check then skips its test of the goal.
  for (const BuiltCall& c : b.calls) {
    const SceneCall& s = *c.call;
    if (b.level != 20 && s.call == Call::add_finish) return &c;
    if (b.level == 20 && s.call == Call::place_clip && s.text(4) == "boss_zone2_cl") return &c;
  }
  return nullptr;
}
bool reaches_goal(const Reach& r, int level) { return level == 20 ? r.touches_trigger() : r.passes_finish(); }

std::string floor_text(const LevelCell& c) { return scene_column_text(c.column) + ", row " + std::to_string(c.row); }

// Looks at the two skills that change what is built. Holiday and gift may be on, so four of the 16
// combinations pass.
bool without_skills(const BuildInputs& in) { return !in.um_see && !in.um_see_empty; }

// The finish with no skill (and in level 1 with no jump), and every claim of the file that a
// floor cell is reached only through a skill: not with none, but with that one.
void check_reachability(Checker& ck, const LevelFile& file, const Scene* closing, const LevelBuild& b, const BuildInputs& in) {
  // Skills are switched on one at a time below, starting from a build without them, so
  // combinations that already have one would only blur the result.
  if (!without_skills(in)) return;
  const Reach plain(b, in, {});
  if (const BuiltCall* goal = goal_of(b)) {
    if (!reaches_goal(plain, b.level)) {
      ck.fail_at(*goal, "finish reachable with no skill",
                 "a squad with no skill gets no further than " + floor_text(plain.furthest()));
    }
    // The walk without a jump uses the same build and differs only in what the squad can do.
    if (b.level == 1) {
      Skills no_jump;
      no_jump.jump = false;
      const Reach walk(b, in, no_jump);
      if (!reaches_goal(walk, b.level)) {
        ck.fail_at(*goal, "finish reachable with no jump", "a squad that never jumps gets no further than " + floor_text(walk.furthest()));
      }
    }
  }
  for (const Scene& scene : file.scenes) {
    // A claim holds the skill's name, then the column and the row of the cell.
    for (const SceneCall& claim : scene.claims) {
      const BuiltCall at{scene.number, scene.number, &claim};
      const std::string rule = "reached only through " + claim.text(0);
      // The scene number doubles as the position below, which is right only for scenes 1..size:
      // the closing scene is built at size + 1 and the lead-in at 0.
      if (scene.number < 1 || scene.number > b.size) {
        ck.fail_at(at, rule, "the claim stands in a scene the level does not build in order");
        continue;
      }
      const LevelCell cell{level_column_of(at, claim.num(1)), static_cast<int>(claim.num(2))};
      // A claim can fail here and again below; the two tests are independent.
      if (plain.stands_on(cell)) ck.fail_at(at, rule, "a squad with no skill stands there");
      BuildInputs with = in;
      Skills skills;
      const std::string& skill = claim.text(0);
      // um_see and um_see_empty change the build inputs, while the other three change only what
      // the squad can do. A name that is none of the five switches nothing on.
      with.um_see = skill == "um_see";
      with.um_see_empty = skill == "um_see_empty";
      skills.teleport = skill == "um_teleport";
      skills.key = skill == "um_key";
      skills.wall = skill == "um_wall";
      // The level is built again only for the two skills that can change it. For the others the
      // inputs equal those of b, so b serves.
      const LevelBuild skilled = without_skills(with) ? b : build_level(file, closing, with);
      if (!Reach(skilled, with, skills).stands_on(cell)) ck.fail_at(at, rule, "a squad with " + skill + " does not get there either");
    }
  }
}

// In levels 9 and 18 a lever moves a dead zone out of the way of its lowered drawbridge: the
// zone it moves must lie under that drawbridge's deck on the ground.
void check_dead_zone_moves(Checker& ck, const LevelBuild& b, const BuildInputs& in) {
  std::vector<const BuiltCall*> levers, bridges, water;
  for (const BuiltCall& c : b.calls) {
    if (c.call->call == Call::add_bt) levers.push_back(&c);
    if (is_drawbridge(c.call->call)) bridges.push_back(&c);
    if (c.call->call == Call::add_dead_zone) water.push_back(&c);
  }
  // Levers and drawbridges pair by build index. Those left over have no partner to compare with
  // and are reported by check_order.
  for (std::size_t k = 0; k < levers.size() && k < bridges.size(); ++k) {
    // The index counts dead zones in build order from 0, and a negative one means that this lever
    // moves none. Adding a dead zone earlier in the level shifts the indices after it, which is
    // what the tests below are meant to catch.
    const int z = Game::dead_zone_moved_by_lever(b.level, k, in.um_see_empty);
    if (z < 0) continue;
    if (static_cast<std::size_t>(z) >= water.size()) {
      ck.fail_at(*levers[k], "dead-zone move", "pulling lever " + std::to_string(k) + " moves dead zone " + std::to_string(z) +
                                                   ", and the level builds " + std::to_string(water.size()));
      continue;
    }
    const BuiltCall& deck = *bridges[k];
    const BuiltCall& zone = *water[static_cast<std::size_t>(z)];
    // Converted to columns of the whole level, so a deck and a zone from different scenes can be
    // compared.
    const int deck_from = level_column_of(deck, deck.call->num(0)), deck_to = level_column_of(deck, deck.call->num(1));
    const int zone_from = level_column_of(zone, zone.call->num(0)), zone_to = level_column_of(zone, zone.call->num(1));
    // The zone may touch the ends of the deck but not pass them: a deck over columns 5 to 9 spans
    // a zone over 6 to 8 or 5 to 9, but not one over 4 to 8. A deck above row 0 fails whatever its
    // columns.
    if (deck.call->num(2) != 0 || zone_from < deck_from || zone_to > deck_to) {
      ck.fail_at(zone, "dead-zone move", "lever " + std::to_string(k) + " moves this dead zone " + std::to_string(z) +
                                             " out of the way, but its drawbridge " + call_text(*deck.call) +
                                             " does not span it on the ground");
    }
  }
}
}  // namespace

// Gives one line such as "path:12: level 3, scene 2, add_trap(4, 0): rule: detail". The line,
// scene and call are left out when the failure concerns the whole level. Scene 0 is a real scene
// and is printed.
std::string describe(const CheckFailure& f, const std::string& path) {
  std::string text = path;
  if (f.line > 0) text += ":" + std::to_string(f.line);
  text += ": level " + std::to_string(f.level);
  if (f.scene >= 0) text += ", scene " + std::to_string(f.scene);
  if (!f.call.empty()) text += ", " + f.call;
  return text + ": " + f.rule + ": " + f.detail;
}

std::vector<CheckFailure> check_level(const LevelFile& file, const Scene* closing, const LevelExpectation& e,
                                      const AssetPack& pack) {
  Checker ck(file, e);
  // Runs first and leaves the conditions at "any", which the scene count and theme failures below
  // then carry as well.
  check_clip_symbols(ck, file, pack);
  if (DataGame::level_size_of(file.level) != e.scenes) {
    ck.fail_level("scene count", "the level screen builds " + std::to_string(DataGame::level_size_of(file.level)) + " scenes, the level has " +
                                     std::to_string(e.scenes));
  }
  for (const Scene& s : file.scenes) {
    if (s.number > e.scenes && !(file.level == 1 && s.number == 0)) {
      ck.fail_level("scene count", "scene " + std::to_string(s.number) + " is beyond the level's " + std::to_string(e.scenes) + " scenes");
    }
  }
  if (Game::theme_of(file.level, false) != e.theme) {
    ck.fail_level("world theme", "the level screen draws theme " + std::to_string(Game::theme_of(file.level, false)) + ", the level has " +
                                     std::to_string(e.theme));
  }
  check_preview_families(ck, file, closing);
  // From here on each rule sees one combination at a time. A failure that several share is
  // reported with the first of them in the order of all_combinations.
  for (const BuildInputs& in : all_combinations()) {
    ck.set_inputs(in);
    const LevelBuild b = build_level(file, closing, in);
    // Number 0 stands for the closing scene, which every level borrows from level 1, so its
    // message differs.
    for (int missing : b.missing_scenes) {
      ck.fail_level("scene count", missing == 0 ? "there is no closing scene (level 1's scene 0)" : "scene " + std::to_string(missing) + " is missing");
    }
    check_counts(ck, b, e, in);
    check_gates(ck, b, e);
    check_roster(ck, b, e);
    check_chests(ck, b, e);
    check_order(ck, b);
    check_geometry(ck, b, in);
    // Level 1 has to be passable without a jump; this names the column or the element in the way,
    // while the reachability check tells how far such a squad gets.
    if (file.level == 1) check_ground_route(ck, b, in);
    check_reachability(ck, file, closing, b, in);
    check_dead_zone_moves(ck, b, in);
  }
  return ck.take();
}

}  // namespace mw::content

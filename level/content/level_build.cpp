/*
 * Lists the calls a level makes under one set of conditions and derives its foxes, chests and fish
 * from that list. `build_level` filters the scenes through `call_wanted`, and the other queries
 * read the resulting `LevelBuild`. Nothing is copied from the scenes: a build points into the
 * level file and the closing scene, and foxes and chests point into the build, so each source must
 * outlive what was made from it.
 */
#include "level/content/level_build.h"

#include <algorithm>
#include <set>

#include "level/content/grid.h"
#include "level/data_game.h"

namespace mw::content {

bool condition_holds(const Condition& c, const BuildInputs& in) {
  bool value = false;
  switch (c.kind) {
    case Condition::Kind::holiday: value = in.holiday; break;
    case Condition::Kind::gift:
      // A waiting gift counts on a holiday only. The range test keeps out the unused index 0 and
      // numbers from 5 up, which would read past the array.
      value = in.holiday && c.gift >= 1 && c.gift < static_cast<int>(in.gift.size()) &&
              in.gift[static_cast<std::size_t>(c.gift)];
      break;
    case Condition::Kind::um_see: value = in.um_see; break;
    case Condition::Kind::um_see_empty: value = in.um_see_empty; break;
  }
  // Negation comes last, so a negated gift condition holds whenever there is no holiday.
  return value != c.negated;
}

// The conditions are joined by "and"; a call without conditions is wanted in every build.
bool call_wanted(const SceneCall& call, const BuildInputs& in) {
  return std::all_of(call.when.begin(), call.when.end(), [&](const Condition& c) { return condition_holds(c, in); });
}

namespace {
void add_scene(LevelBuild& b, const Scene* scene, int number, int position, const BuildInputs& in) {
  // A scene that is not there is noted by number and the build goes on, so one pass can report
  // several gaps.
  if (!scene) {
    b.missing_scenes.push_back(number);
    return;
  }
  for (const SceneCall& call : scene->calls) {
    if (call_wanted(call, in)) b.calls.push_back({scene->number, position, &call});
  }
}
}  // namespace

LevelBuild build_level(const LevelFile& file, const Scene* closing, const BuildInputs& in) {
  // The same order as the level screen's start: scenes 1..size, the closing scene, the lead-in.
  LevelBuild b;
  b.level = file.level;
  b.size = DataGame::level_size_of(file.level);
  for (int n = 1; n <= b.size; ++n) add_scene(b, file.scene(n), n, n, in);
  // The same closing scene is built twice, at positions size + 1 and 0. Its calls therefore appear
  // twice in the list, told apart by position alone.
  add_scene(b, closing, 0, b.size + 1, in);
  add_scene(b, closing, 0, 0, in);
  return b;
}

std::vector<Fox> roster(const LevelBuild& b) {
  std::vector<Fox> foxes;
  for (const BuiltCall& c : b.calls) {
    if (c.call->call == Call::add_ene) {
      foxes.push_back({&c, false, static_cast<int>(c.call->num(2)), static_cast<int>(c.call->num(3))});
    } else if (c.call->call == Call::add_ene_rnd) {
      foxes.push_back({&c, true, static_cast<int>(c.call->num(2)), 0});
    }
  }
  return foxes;
}

std::vector<Chest> chests(const LevelBuild& b) {
  std::vector<Chest> found;
  for (const BuiltCall& c : b.calls) {
    if (c.call->call == Call::add_chest || c.call->call == Call::add_chest2) {
      found.push_back({&c, static_cast<int>(c.call->num(3)), static_cast<int>(c.call->num(2))});
    }
  }
  return found;
}

FishTotal fish_total(const LevelBuild& b) {
  FishTotal t;
  std::set<int> types;
  for (const BuiltCall& c : b.calls) {
    const SceneCall& s = *c.call;
    int n = 0;
    double type = 0;
    if (s.call == Call::add_fish_line) {
      const double a = s.num(0), e = s.num(1);
      // Both end columns carry a fish: 3..7 gives 5, and a line with a > e gives none.
      n = a <= e ? static_cast<int>(e - a) + 1 : 0;
      type = s.num(3);
    } else if (s.call == Call::add_fish_sprite) {
      n = 1;
      type = s.num(2);
    }
    // A type without a score is left out of the count and the type list as well as the score.
    if (n == 0 || fish_score(type) == 0) continue;
    t.count += n;
    t.score += n * fish_score(type);
    types.insert(static_cast<int>(type));
  }
  t.types.assign(types.begin(), types.end());
  return t;
}

std::string describe(const BuildInputs& in) {
  std::string text;
  const auto add = [&](const char* word) { text += text.empty() ? word : std::string(" ") + word; };
  if (in.holiday) add("holiday");
  if (std::any_of(in.gift.begin(), in.gift.end(), [](bool g) { return g; })) add("gift");
  if (in.um_see) add("um_see");
  if (in.um_see_empty) add("um_see_empty");
  return text.empty() ? "none" : text;
}

std::vector<BuildInputs> all_combinations() {
  std::vector<BuildInputs> all;
  // Each bit switches one input: 6 is gift and um_see without a holiday, a build in which the gift
  // conditions still fail.
  for (int bits = 0; bits < 16; ++bits) {
    BuildInputs in;
    in.holiday = (bits & 1) != 0;
    if ((bits & 2) != 0) in.gift = {false, true, true, true, true};
    in.um_see = (bits & 4) != 0;
    in.um_see_empty = (bits & 8) != 0;
    all.push_back(in);
  }
  return all;
}

}  // namespace mw::content

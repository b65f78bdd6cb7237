#pragma once
// What a level builds under one set of conditions: the calls of its scenes in the order the
// level screen runs them (scenes 1..size, the closing scene, the lead-in), with the calls whose
// conditions fail left out. The scene registry builds through the same condition test, so what
// this lists is what the game builds; the dump and the content checks read it.
#include <array>
#include <string>
#include <vector>

#include "level/content/level_file.h"

namespace mw::content {

// The inputs the conditions of a call read.
struct BuildInputs {
  bool holiday = false;
  std::array<bool, 5> gift{};  // gift_<n> waiting, by n 1..4 (index 0 unused)
  bool um_see = false;
  bool um_see_empty = false;
};
bool condition_holds(const Condition& c, const BuildInputs& in);
bool call_wanted(const SceneCall& call, const BuildInputs& in);

struct BuiltCall {
  int scene = 0;       // the scene number in the file (0 for the closing and lead-in scenes)
  int position = 0;    // where the scene is built: 1..size, size + 1 closing, 0 the lead-in
  const SceneCall* call = nullptr;
};

struct LevelBuild {
  int level = 0;
  int size = 0;                     // the scenes 1..size the level screen builds
  std::vector<int> missing_scenes;  // scenes it asks for that the file lacks
  std::vector<BuiltCall> calls;     // in build order
};

// The level as the level screen builds it from `file` (whose closing and lead-in scene is
// `closing`, level 1's scene 0; nullptr when there is none).
LevelBuild build_level(const LevelFile& file, const Scene* closing, const BuildInputs& in);

// A fox of the roster, a chest and the fish of a build, in build order.
struct Fox {
  const BuiltCall* at = nullptr;
  bool random = false;
  int fox_level = 0;
  int outfit = 0;  // 0 for a random fox (drawn from the pool as it is built)
};
struct Chest {
  const BuiltCall* at = nullptr;
  int id = 0;
  int type = 0;  // 1 plain, 2 chained
};
std::vector<Fox> roster(const LevelBuild& b);
std::vector<Chest> chests(const LevelBuild& b);
struct FishTotal {
  int count = 0;
  int score = 0;
  std::vector<int> types;  // the types used, ascending
};
FishTotal fish_total(const LevelBuild& b);

// The conditions as one text ("holiday gift um_see", "none") for messages.
std::string describe(const BuildInputs& in);
// Every one of the 16 combinations of holiday, gift (every gift_<n> waiting), um_see and
// um_see_empty.
std::vector<BuildInputs> all_combinations();

}  // namespace mw::content

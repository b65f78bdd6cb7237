#pragma once
// The content checks of a level file: what it builds under every combination of conditions,
// compared with the level's expectations and with the rules that the level screen relies on
// (one start and one finish, zones after their block, levers paired with drawbridges, every
// standing element on a floor, small battle groups, decks that meet their floor, and an open
// ground route where a level must be finished without a jump), and every clip a scene places
// found in the asset pack.
#include <string>
#include <vector>

#include "level/content/level_expectations.h"
#include "level/content/level_file.h"
#include "platform/pack/asset_pack.h"

namespace mw::content {

struct CheckFailure {
  int level = 0;
  int scene = -1;        // -1: the level as a whole
  int line = 0;          // the call's line in the file, 0 for none
  std::string call;      // the call's name, empty for none
  std::string rule;      // the rule's short name
  std::string detail;    // what was found, with the conditions it was built under
};
// "level_01.txt:12: level 1, scene 2, add_ene: roster: ..." (the parts that apply).
std::string describe(const CheckFailure& f, const std::string& path);

// Checks one level against its record and the asset pack the game would build it from.
// `closing` is the closing and lead-in scene (level 1's scene 0), nullptr when there is none.
// A failure found under several conditions is reported once, under the first.
std::vector<CheckFailure> check_level(const LevelFile& file, const Scene* closing, const LevelExpectation& expected,
                                      const AssetPack& pack);

}  // namespace mw::content

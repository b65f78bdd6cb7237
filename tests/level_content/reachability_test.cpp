// The floor graph of the content checks, on small levels of ground and one obstacle: how high
// and how far a jump reaches, and what turns the squad back.
#include "level/content/reachability.h"

#include <gtest/gtest.h>

#include <string>

#include "level/content/level_file.h"

namespace mw::content {
namespace {

// Level 2 (six scenes of ground) with `extra` in scene 2 and the finish at 6:8.
LevelFile level_with(const std::string& extra) {
  std::string text = "level 2\nscene 1\nload_down_full(0)\nadd_start(1, 1)\nscene 2\nload_down_full(0)\n" + extra + "\n";
  for (int s = 3; s <= 6; ++s) text += "scene " + std::to_string(s) + "\nload_down_full(0)\n";
  text += "add_finish(8, 1)\n";
  return parse_level_file(text, "level_02.txt");
}

struct Case {
  const char* name;
  const char* extra;  // calls of scene 2
  LevelCell cell;     // a floor cell of the level
  bool stands;        // whether a squad with no skill stands on it
};

class ReachCase : public ::testing::TestWithParam<Case> {};

TEST_P(ReachCase, StandsWhereTheJumpLeads) {
  const Case& c = GetParam();
  const LevelFile file = level_with(c.extra);
  const BuildInputs none;
  const Reach reach(build_level(file, nullptr, none), none, {});
  EXPECT_EQ(reach.stands_on(c.cell), c.stands);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, ReachCase,
    ::testing::Values(
        Case{"TwoRowsUp", "add_platform(5, 9, 2)", {17 + 7, 2}, true},
        Case{"ThreeRowsUpIsTooHigh", "add_platform(5, 9, 3)", {17 + 7, 3}, false},
        Case{"StepByStepToRowFour", "add_platform(5, 9, 2)\nadd_platform(11, 14, 4)", {17 + 12, 4}, true},
        Case{"WaterThreeColumnsWideIsJumped", "add_dead_zone(6, 8)", {17 + 12, 0}, true},
        Case{"WaterSixColumnsWideIsNot", "add_dead_zone(6, 11)", {17 + 13, 0}, false},
        // Turn-back zones on the ground: one row is jumped over, three rows are not.
        Case{"AZoneOneRowHighIsJumped", "add_block_cl(8, 1)\nadd_back_zone(8, 1)", {17 + 12, 0}, true},
        Case{"ZonesThreeRowsHighAreNot", "add_block_cl(8, 1)\nadd_back_zone(8, 1)\nadd_back_zone(8, 2)\nadd_back_zone(8, 3)",
             {17 + 12, 0}, false},
        // A door (two rows high) without a key turns the squad back; no jump clears it.
        Case{"ADoorWithoutAKey", "add_door(8, 1)", {17 + 12, 0}, false},
        Case{"ADoorWithTheKeyOfTheGround", "add_key_door(3, 1)\nadd_door(8, 1)", {17 + 12, 0}, true}),
    [](const ::testing::TestParamInfo<Case>& param_info) { return std::string(param_info.param.name); });

TEST(Reach, ATeleportFliesOnlyWithItsSkill) {
  const LevelFile file = level_with("add_platform(12, 16, 8)\nadd_tele(3, 1, 14, 9)");
  const BuildInputs none;
  const LevelBuild b = build_level(file, nullptr, none);
  Skills teleport;
  teleport.teleport = true;
  EXPECT_FALSE(Reach(b, none, {}).stands_on({17 + 14, 8}));
  EXPECT_TRUE(Reach(b, none, teleport).stands_on({17 + 14, 8}));
}

TEST(Reach, WithoutAJumpTheSquadKeepsToTheGround) {
  const LevelFile file = level_with("add_platform(5, 9, 1)");
  const BuildInputs none;
  Skills no_jump;
  no_jump.jump = false;
  const Reach walk(build_level(file, nullptr, none), none, no_jump);
  EXPECT_FALSE(walk.stands_on({17 + 7, 1}));
  EXPECT_TRUE(walk.passes_finish());
}

}  // namespace
}  // namespace mw::content

// check-levels and dump-level on the shipped level files and on broken copies of level 1.
#include "app/level_commands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/commands.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Resolved from the source folder set at build time, so the tests don't depend on the working
// directory.
const fs::path shipped = fs::path(MEWRANCE_SOURCE_DIR) / "level/content/levels";

// What one command left behind. In these tests code 0 means no faults, 1 means faults found and 2
// means the command refused its arguments, a level file or the assets.
struct CommandRun {
  int code = 0;
  std::string out, err;
};

// Runs a command inside the test process through run_command, with string streams in place of the
// console. Empty args make check-levels go through the levels without being asked for one by
// number.
CommandRun run(const std::string& command, std::vector<std::string> args, const fs::path& levels, bool holiday = false,
               const std::string& assets = MEWRANCE_GAME_PACK) {
  Options o;
  o.command = command;
  o.args = std::move(args);
  o.levels_dir = levels.string();
  o.assets_dir = assets;
  o.holiday = holiday;
  std::ostringstream out, err;
  const int code = run_command(o, out, err);
  return {code, out.str(), err.str()};
}

// A file that can't be opened gives an empty string, which BrokenCopy then reports because its
// search text is missing.
std::string shipped_level_1() {
  std::ifstream in(shipped / "level_01.txt");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of its own holding level 1 with one edit: `from` replaced by `to`.
class BrokenCopy {
 public:
  // Only the first occurrence of the search text is replaced, so it must be long enough to hit the
  // intended line. Passing the same text twice gives an unchanged level 1 alone in its folder.
  BrokenCopy(const std::string& from, const std::string& to) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterized tests contain a slash, which would otherwise be read as a nested
    // folder.
    std::replace(name.begin(), name.end(), '/', '-');
    // Process id and test name keep tests running in parallel apart. Two copies within one test
    // would share the folder, and the second would wipe the first.
    dir_ = fs::temp_directory_path() / ("mewrance-levels-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::string text = shipped_level_1();
    const auto at = text.find(from);
    // A constructor can't use ASSERT, which returns a value-less result, so a missing text is
    // recorded as a failure and the file is written unedited.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // command reads it.
    std::ofstream(dir_ / "level_01.txt") << text;
  }
  ~BrokenCopy() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

TEST(CheckLevels, TheShippedLevelsPass) {
  const CommandRun r = run("check-levels", {}, shipped);
  EXPECT_EQ(r.code, 0) << r.out;
  // The comma and space before the 0 matter: a summary with 10 faults would not match.
  EXPECT_NE(r.out.find(" checked, 0 faults"), std::string::npos) << r.out;
}

// Without level numbers, a missing file is reported in the output but is not counted as a fault.
TEST(CheckLevels, LevelsWithoutAFileAreListed) {
  const BrokenCopy only_level_1("level 1", "level 1");
  const CommandRun r = run("check-levels", {}, only_level_1.dir());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level 20: no level file (level_20.txt)"), std::string::npos);
  EXPECT_NE(r.out.find(" checked, 0 faults"), std::string::npos) << r.out;
}

// Naming a level makes its file required: level 7 is a fault with exit 1. Number 21 lies outside
// the levels and is refused with exit 2, even on the shipped folder.
TEST(CheckLevels, ALevelAskedForByNumberWithoutAFileIsAFault) {
  const BrokenCopy only_level_1("level 1", "level 1");
  const CommandRun r = run("check-levels", {"1", "7"}, only_level_1.dir());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("level 7: no level file"), std::string::npos);
  EXPECT_EQ(run("check-levels", {"21"}, shipped).code, 2);
}

// One edit of level 1 and the fault line it must cause.
struct Breakage {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  const char* from;
  const char* to;
  std::vector<const char*> message;  // the parts of one output line
};

// GoogleTest finds this by its name and namespace; without it a failing case would be printed as
// raw bytes of the struct.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class CheckLevelsBreakage : public ::testing::TestWithParam<Breakage> {};

// Each case breaks one rule and expects exit 1. Other fault lines may appear as well, since one
// edit can upset several rules.
TEST_P(CheckLevelsBreakage, NamesTheLevelSceneCallAndRule) {
  const Breakage& b = GetParam();
  BrokenCopy copy(b.from, b.to);
  const CommandRun r = run("check-levels", {"1"}, copy.dir());
  EXPECT_EQ(r.code, 1) << r.out;
  std::istringstream lines(r.out);
  bool found = false;
  for (std::string line; std::getline(lines, line);) {
    bool all = true;
    // The parts must stand together on a single line; matches spread over different lines don't
    // count. Splitting a message lets a case leave out text it does not want to fix.
    for (const char* part : b.message) all = all && line.find(part) != std::string::npos;
    found = found || all;
  }
  EXPECT_TRUE(found) << "no line holds every part of the expected message in:\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    LevelOne, CheckLevelsBreakage,
    ::testing::Values(
        // The second fox gone: the roster in build order slips from there on.
        Breakage{"FoxRemoved", "add_ene(3, 0, 1, 3)\n", "",
                 {"level 1, scene 2, add_ene(8, 2, 2, 117): roster: fox 2 of the roster is outfit 3 of fox level 1"}},
        Breakage{"ChestOffItsFloor", "add_chest(9, 6, 1, 2)", "add_chest(9, 8, 1, 2)",
                 {"level 1, scene 4, add_chest(9, 8, 1, 2): standing on a floor: no floor under it on row 7"}},
        Breakage{"LeverWithoutDrawbridge", "scene 3\nload_down_full(0)\n", "scene 3\nload_down_full(0)\nadd_bt(3, 1)\n",
                 {"level 1, scene 3, add_bt(3, 1): lever with drawbridge: no drawbridge pairs with this lever"}},
        Breakage{"FinishBehindWater", "add_finish(11, 1)", "add_dead_zone(4, 6)\nadd_finish(11, 1)",
                 {"level 1, scene 5, add_finish(11, 1): finish reachable with no jump: no ground at column 4 of scene 5"}},
        Breakage{"WallOnTheGroundRoute", "scene 3\nload_down_full(0)\n", "scene 3\nload_down_full(0)\nadd_wall(8, 1, 1)\n",
                 {"level 1, scene 3, add_wall(8, 1, 1): finish reachable with no jump"}},
        Breakage{"ChestIdChanged", "add_chest(9, 6, 1, 2)", "add_chest(9, 6, 1, 3)",
                 {"level 1, scene 4, add_chest(9, 6, 1, 3): chest id: the level has no chest 3"}},
        Breakage{"ChestChained", "add_chest(9, 6, 1, 2)", "add_chest(9, 6, 2, 2)",
                 {"level 1, scene 4, add_chest(9, 6, 2, 2): one-time chest plain"}},
        Breakage{"ZoneAwayFromItsBlock", "add_back_zone(12, 6)", "add_back_zone(13, 6)",
                 {"level 1, scene 4, add_back_zone(13, 6): zone after its block"}},
        Breakage{"StartMoved", "add_start(1, 1)", "add_start(2, 1)",
                 {"level 1, scene 1, add_start(2, 1): start cell"}},
        Breakage{"HolidayFishChanged", "[holiday] add_fish_line(17, 22, 1, 1)", "[holiday] add_fish_line(17, 21, 1, 1)",
                 {"level 1: fish count: builds 97, the level holds 98 (conditions: holiday"}},
        Breakage{"StonesThePreviewDoesNotCallFor", "scene 3\nload_down_full(0)\n", "scene 3\nload_down_full(0)\nadd_stone_tiles(3, 4, 2)\n",
                 {"level 1, scene 3, add_stone_tiles(3, 4, 2): preview abilities: needs skill family 4"}},
        Breakage{"WallRemoved", "add_wall(5, 6, 1)\n", "",
                 {"level 1: preview abilities: the preview calls for skill family 8, which no element needs (conditions: any)"}},
        // Water wider than any jump before the finish: the floor graph finds no way on.
        Breakage{"FinishBeyondAnyJump", "add_finish(11, 1)", "add_dead_zone(3, 9)\nadd_finish(11, 1)",
                 {"level 1, scene 5, add_finish(11, 1): finish reachable with no skill: a squad with no skill gets no "
                  "further than scene 5, column 3, row 0"}},
        // A ledge under the row 5 walkway makes the claim that only the teleport leads there false.
        Breakage{"TeleportWalkwayReachedOnFoot", "add_platform(6, 9, 2)\n", "add_platform(6, 9, 2)\nadd_platform(10, 11, 4)\n",
                 {"level 1, scene 1, reached_only_through(um_teleport, 11, 5): reached only through um_teleport: a squad "
                  "with no skill stands there"}},
        Breakage{"ClaimOfTheWrongSkill", "reached_only_through(um_teleport, 11, 5)", "reached_only_through(um_wall, 11, 5)",
                 {"level 1, scene 1, reached_only_through(um_wall, 11, 5): reached only through um_wall: a squad with "
                  "um_wall does not get there either"}},
        Breakage{"ClipThePackLacks", "scene 3\nload_down_full(0)\n",
                 "scene 3\nload_down_full(0)\nplace_clip(no_such_clip_vaz, world_zone, 10, 20)\n",
                 {"level_01.txt:74: level 1, scene 3, place_clip(no_such_clip_vaz, world_zone, 10, 20): clip in the pack: "
                  "the pack has no symbol 'no_such_clip_vaz' (conditions: any)"}},
        Breakage{"CrowdedBattle", "add_ene(3, 0, 1, 3)\n", "add_ene(3, 0, 1, 3)\nadd_ene(4, 0, 1, 3)\nadd_ene(5, 0, 1, 3)\nadd_ene(6, 0, 1, 3)\n",
                 {"level 1, scene 2, add_ene(", "battle group size: 5 foxes fight together"}}),
    [](const ::testing::TestParamInfo<Breakage>& param_info) { return std::string(param_info.param.name); });

// A file the reader refuses stops check-levels with exit 2 and the file and line, as it stops the game.
struct Refusal {
  const char* name;
  // These are std::string, unlike in Breakage, because one case builds its replacement and its
  // message at run time.
  std::string from;
  std::string to;
  // Follows the file's path directly, so it starts with a colon and the line number.
  std::string message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class CheckLevelsRefusal : public ::testing::TestWithParam<Refusal> {};

// The full path is part of the expected text, which proves that the file named is the edited copy.
TEST_P(CheckLevelsRefusal, ExitsTwoNamingTheFileAndLine) {
  const Refusal& c = GetParam();
  BrokenCopy copy(c.from, c.to);
  const CommandRun r = run("check-levels", {"1"}, copy.dir());
  EXPECT_EQ(r.code, 2) << r.out << r.err;
  EXPECT_NE(r.err.find("check-levels: " + (copy.dir() / "level_01.txt").string() + c.message), std::string::npos) << r.err;
}

// Each line covers columns 1 to 50 of one row, which makes 50 cells.
std::string fish_lines(int count) {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += "add_fish_line(1, 50, 12, 1)\n";
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    LevelOne, CheckLevelsRefusal,
    ::testing::Values(
        Refusal{"PlatformFarPastTheLevel", "add_platform(9, 28, 5)", "add_platform(0, 10000, 3)",
                ":20: argument 2 of add_platform is 10000, a column of scene 1 lies in 0..119"},
        // Level 1 names 323 cells; fish lines of 50 cells each pass the cap on the 147th.
        Refusal{"TooManyCells", "scene 5\n", "scene 5\n" + fish_lines(150),
                ":" + std::to_string(100 + 147) + ": the level names more than 7630 cells"}),
    [](const ::testing::TestParamInfo<Refusal>& param_info) { return std::string(param_info.param.name); });

// The levels are the shipped ones, so the empty asset folder is the one thing that can stop the
// command.
TEST(CheckLevels, AnAssetFolderWithoutAPackIsExitTwo) {
  const fs::path empty = fs::temp_directory_path() / ("mewrance-no-pack-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  const CommandRun r = run("check-levels", {"1"}, shipped, false, empty.string());
  // Removed before the checks, so the folder goes away whether or not they pass.
  fs::remove_all(empty);
  EXPECT_EQ(r.code, 2);
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // the command's name.
  EXPECT_EQ(r.err.rfind("check-levels: ", 0), 0u) << r.err;
}

// Level 9's lever moves dead zone 2 out of the way of its drawbridge: a level 9 whose third
// dead zone lies beside the drawbridge is a fault named at that zone.
TEST(CheckLevels, ADeadZoneTheLeverMovesMustLieUnderItsDrawbridge) {
  // BrokenCopy edits only level 1, so this test writes its own small level 9 and cleans up itself.
  const fs::path dir = fs::temp_directory_path() / ("mewrance-levels-" + std::to_string(::getpid()) + "-level-9");
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "level_09.txt") << "level 9\n"
                                         "scene 1\nload_down_full(0)\nadd_start(1, 1)\n"
                                         "scene 2\nload_down_full(0)\nadd_dead_zone(1, 3)\n"
                                         "scene 3\nload_down_full(0)\nadd_platform(8, 10, 4)\nadd_bt(9, 5)\nadd_dead_zone(10, 12)\n"
                                         "scene 4\nload_down_full(0)\nadd_bridge_bt(13, 17, 0)\nadd_dead_zone(8, 12)\n"
                                         "scene 5\nload_down_full(0)\nadd_finish(17, 1)\n";
  const CommandRun r = run("check-levels", {"9"}, dir);
  fs::remove_all(dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("level_09.txt:16: level 9, scene 4, add_dead_zone(8, 12): dead-zone move: lever 0 moves this dead "
                       "zone 2 out of the way, but its drawbridge add_bridge_bt(13, 17, 0) does not span it on the ground"),
            std::string::npos)
      << r.out;
}

// Fixes the numbers of the shipped level 1, so an intended change to that level has to be carried
// over here.
TEST(DumpLevel, LevelOneAsBuiltWithItsRosterChestsAndFish) {
  const CommandRun plain = run("dump-level", {"1"}, shipped);
  // Stops the test on failure, because parsing output that is not JSON would throw and hide the
  // command's own error text.
  ASSERT_EQ(plain.code, 0) << plain.err;
  const auto j = nlohmann::json::parse(plain.out);
  EXPECT_EQ(j["scenes"], 5);
  EXPECT_EQ(j["theme"], 1);
  EXPECT_EQ(j["fish"]["count"], 105);
  EXPECT_EQ(j["fish"]["score"], 105);
  // The size is asserted before the first fox is read, since indexing a missing entry of a const
  // JSON array is undefined.
  ASSERT_EQ(j["foxes"].size(), 8u);
  EXPECT_EQ(j["foxes"][0], (nlohmann::json{{"scene", 2}, {"column", 1}, {"row", 0}, {"fox_level", 1}, {"outfit", 67}}));
  ASSERT_EQ(j["chests"].size(), 2u);
  EXPECT_EQ(j["chests"][0]["id"], 1);
  EXPECT_EQ(j["chests"][1]["scene"], 4);
  // Build order: scene 1 first, its ground first of all; then the closing scene and the lead-in.
  const auto& e = j["elements"];
  EXPECT_EQ(e.front()["builder"], "load_down_full");
  EXPECT_EQ(e.front()["scene"], 1);
  // The first element after the ground is the platform over columns 9 to 28 on row 5.
  EXPECT_EQ(e[1]["cell"], (nlohmann::json{{"column", 9}, {"to_column", 28}, {"row", 5}}));
  // The level has five scenes; what follows them is built as scene 6, and the very last element as
  // scene 0.
  EXPECT_EQ(e.back()["built_as"], 0);
  EXPECT_EQ(e[e.size() - 2]["built_as"], 6);

  const CommandRun holiday = run("dump-level", {"1"}, shipped, true);
  const auto h = nlohmann::json::parse(holiday.out);
  // The holiday build holds 98 fish against 105 in the plain one; the HolidayFishChanged case
  // above relies on the same 98.
  EXPECT_EQ(h["fish"]["count"], 98);
  EXPECT_TRUE(h["conditions"]["holiday"]);
  bool fireworks = false;
  // The condition is looked at only once the builder matches, so elements of other builders are
  // not indexed here.
  for (const auto& el : h["elements"]) fireworks = fireworks || (el["builder"] == "add_fireforks" && el["when"][0] == "holiday");
  EXPECT_TRUE(fireworks);
}

// Unlike check-levels, which counts a missing file as a fault with exit 1, dump-level has nothing
// to print and exits with 2. Number 0 and a missing number are refused the same way.
TEST(DumpLevel, RefusesALevelWithoutAFileAndABadNumber) {
  const BrokenCopy only_level_1("level 1", "level 1");
  const CommandRun none = run("dump-level", {"3"}, only_level_1.dir());
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("level 3 has no level file (level_03.txt"), std::string::npos);
  EXPECT_EQ(run("dump-level", {"0"}, shipped).code, 2);
  EXPECT_EQ(run("dump-level", {}, shipped).code, 2);
}

// Dropping the third argument makes the line unreadable. The line number is left open, so this
// test survives lines moving in the shipped file.
TEST(DumpLevel, ABadLevelFileNamesItsFileAndLine) {
  BrokenCopy copy("add_wall(5, 6, 1)", "add_wall(5, 6)");
  const CommandRun r = run("dump-level", {"1"}, copy.dir());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("level_01.txt:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace mw

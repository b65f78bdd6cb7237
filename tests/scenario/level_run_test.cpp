// The first run of level 1, played headless on an empty data folder: a new game, the map, level 1
// from its preview, the start with a tap, and taps only to close the tutorial's three tips (the
// first run has no jump input of its own). Then the trace and the save store are checked.
#include <gtest/gtest.h>

#include <string>

#include "run_binary.h"
#include "scripts.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

// The game is played once for the whole suite, and each test reads the same trace and save. The
// tests must not change them, or the result would depend on the order in which they run.
class FirstLevelRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir();
    write_file(dir->path() + "/script.txt", first_level_run(10));
    // Date and seed are fixed so that each run of the suite plays under the same conditions.
    auto r = run_binary({"--headless", "--script", dir->path() + "/script.txt", "--trace", dir->path() + "/trace",
                         "--data-dir", dir->path() + "/data", "--date", "2026-06-01T12:00:00", "--seed", "7"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    trace = new TraceLines(parse_trace(read_file(dir->path() + "/trace")));
    // A second process reads the store after the game has ended, so the tests see what reached the
    // disk and not what the game held in memory.
    auto store = run_binary({"dump-store", "SharedObject", "--data-dir", dir->path() + "/data"});
    ASSERT_EQ(store.exit_code, 0) << store.err;
    save = new nlohmann::json(nlohmann::json::parse(store.out));
  }
  static void TearDownTestSuite() {
    // The pointers are null if the setup stopped early, and deleting null does nothing. Deleting
    // dir also removes the folder with the script, trace and save.
    delete save;
    delete trace;
    delete dir;
  }
  // Gives the tick of the first matching line, or -1 if there is none. The tests use -1 both ways:
  // a bound of 0 demands the event, and a comparison with -1 proves its absence. The field must
  // hold text where it is present, since value() with a text default throws on a number.
  static long long first_tick(const std::string& kind, const std::string& field, const std::string& value) {
    for (const auto& line : of_kind(*trace, kind))
      if (line.value(field, "") == value) return line["f"];
    return -1;
  }
  static inline TempDir* dir = nullptr;
  static inline TraceLines* trace = nullptr;
  static inline nlohmann::json* save = nullptr;
};

TEST_F(FirstLevelRun, TheStartWalkRuns76FramesBeforeTheRunHandlers) {
  ASSERT_GE(first_tick("screen", "label", "loc1"), 0);
  const long long walk = first_tick("run", "op", "walk");
  ASSERT_GE(walk, 0);
  // The tick of "walk" is itself the first of the 76 frames, so the last one is 75 later: a walk
  // at tick 200 gives "go" at 275.
  EXPECT_EQ(first_tick("run", "op", "go"), walk + 75);
  EXPECT_EQ(of_kind(*trace, "squad").size(), 4u);
}

TEST_F(FirstLevelRun, TheThreeTipsHoldTheRunAndTapsCloseThem) {
  const TraceLines tips = of_kind(*trace, "tip");
  ASSERT_EQ(tips.size(), 6u);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(tips[static_cast<std::size_t>(2 * n - 2)]["op"], "show");
    EXPECT_EQ(tips[static_cast<std::size_t>(2 * n - 1)]["op"], "close");
    EXPECT_EQ(tips[static_cast<std::size_t>(2 * n - 1)]["n"], n);
  }
}

TEST_F(FirstLevelRun, TheSquadFightsReachesTheFinishAndWins) {
  EXPECT_FALSE(of_kind(*trace, "battle").empty());
  const long long finish = first_tick("run", "op", "finish");
  const long long victory = first_tick("run", "op", "victory");
  ASSERT_GE(finish, 0);
  // A missing victory gives -1 and fails here too, because finish is at least 0.
  EXPECT_GT(victory, finish);
  EXPECT_EQ(first_tick("run", "op", "defeat"), -1);
  const TraceLines stage = of_kind(*trace, "stage");
  ASSERT_EQ(stage.size(), 1u);
  EXPECT_EQ(stage[0]["name"], "Show_Inter");
}

TEST_F(FirstLevelRun, TheVictoryOpensLevelTwoAndPaysTheFishIntoEveryPool) {
  EXPECT_EQ((*save)["level_2"], 1);
  EXPECT_EQ((*save)["tuto5"], 2);
  const double pool = (*save)["cat0_points_exp"];
  EXPECT_GT(pool, 0);
  // The first pool is the measure for the other three, so the test holds for whatever amount the
  // run pays, as long as it is above zero and equal for all.
  for (int k = 1; k < 4; ++k) EXPECT_EQ((*save)["cat" + std::to_string(k) + "_points_exp"], pool);
  EXPECT_EQ((*save)["tuto6"], 2);
}

TEST_F(FirstLevelRun, TheVictoryTableFlushesItsUnlockTipAndPayoutOnce) {
  const long long victory = first_tick("run", "op", "victory");
  ASSERT_GE(victory, 0);
  int flushes = 0;
  // Only saves on the victory tick count; the game may save at other moments of the run.
  for (const auto& line : of_kind(*trace, "save")) flushes += line["f"] == victory ? 1 : 0;
  EXPECT_EQ(flushes, 1);
}

TEST_F(FirstLevelRun, NoEmptyHandleWasUsed) {
  // Reports each miss line and goes on, so one failing run lists them all.
  for (const auto& m : of_kind(*trace, "miss")) ADD_FAILURE() << m.dump();
}

}  // namespace
}  // namespace mw::test

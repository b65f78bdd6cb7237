// The command-line seams of the level run with the real binary: edit-store to make a save,
// --level and --boss to start a run straight from the loaded pack, and scripts that wait
// for trace lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "run_binary.h"
#include "tests/support/case_name.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {
namespace fs = std::filesystem;

TEST(EditStore, AnEmptySaveFirstGetsANewGameAsPlayWouldStartIt) {
  TempDir dir;
  // The three assignments replace values of keys that a new game already has, so the number of
  // keys stays at 2067. The checks below pair changed keys with untouched neighbours: cat_0_hp_upg
  // is 1 while cat_1_hp_upg keeps 10.
  edit_store(dir.path(), {"cat_0_hp_upg=1", "tuto5=2", "tuto6=2"});
  auto save = dump_store(dir.path());
  EXPECT_EQ(save.size(), 2067u) << "every new-game key";
  EXPECT_EQ(save["game_ex"], 1);
  EXPECT_EQ(save["level_1"], 1);
  EXPECT_EQ(save["cat_0_hp_upg"], 1);
  EXPECT_EQ(save["cat_1_hp_upg"], 10);
  EXPECT_EQ(save["tuto5"], 2);
  EXPECT_EQ(save["tuto6"], 2);
  EXPECT_EQ(save["tuto7"], 1);
}

TEST(EditStore, AStartedGameKeepsEverythingButTheKeysNamed) {
  TempDir dir;
  edit_store(dir.path(), {"cat_0_hp_upg=1"});
  // Only my_own_key is new to the save, which gives 2067 + 1 = 2068 keys. The values also cover a
  // fraction and a negative number.
  edit_store(dir.path(), {"level_2=1", "cat_0_attack_upg=12.5", "my_own_key=-3"});
  auto save = dump_store(dir.path());
  EXPECT_EQ(save.size(), 2068u);
  // A second new game would have put this key back to its starting value.
  EXPECT_EQ(save["cat_0_hp_upg"], 1) << "no second new game";
  EXPECT_EQ(save["level_2"], 1);
  EXPECT_EQ(save["cat_0_attack_upg"], 12.5);
  EXPECT_EQ(save["my_own_key"], -3);
}

// Only SharedObject is filled with a new game. Another store holds just the key that was assigned,
// and editing it must not create the SharedObject file as a side effect.
TEST(EditStore, OtherStoresGetOnlyTheirKeys) {
  TempDir dir;
  edit_store(dir.path(), {"volume=0.25"}, "soundMgr");
  EXPECT_EQ(dump_store(dir.path(), "soundMgr"), nlohmann::json::parse(R"({"volume": 0.25})"));
  EXPECT_FALSE(fs::exists(dir.path() + "/SharedObject.sqlite"));
}

// One command line that the game must refuse, with the exit code and a piece of the error text it
// must give.
struct Refusal {
  // label_name turns this free text into the test's name, so it may hold spaces and signs.
  const char* name;
  std::vector<std::string> args;  // --data-dir DIR is added; EMPTY becomes an empty folder
  int exit_code;
  const char* message;
  // Prepares the data folder before the run. Rows without it start from an empty folder, and the
  // "no game" rows depend on that.
  std::function<void(const std::string& dir)> setup = {};
};

// A data folder with a started game, for the refusals that need one.
void with_game(const std::string& dir) { edit_store(dir, {"tuto5=2"}); }

// The rows are built on the first call, so they are ready when the registration below asks for
// their number and names. Both the tests and their names refer to a row by its index. Bad
// arguments expect exit code 2, while a store that cannot be read expects 1.
const std::vector<Refusal>& refusals() {
  static const std::vector<Refusal> rows = {
      {"edit-store without an assignment", {"edit-store", "SharedObject"}, 2, "usage: mewrance edit-store"},
      {"edit-store without '='", {"edit-store", "SharedObject", "tuto5"}, 2, "bad argument 'tuto5': not KEY=VALUE"},
      {"edit-store with a word for a number", {"edit-store", "SharedObject", "tuto5=two"}, 2,
       "bad argument 'tuto5=two': 'two' is not a number"},
      {"edit-store with NaN", {"edit-store", "SharedObject", "level_1=1", "tuto5=nan"}, 2,
       "bad argument 'tuto5=nan': 'nan' is not a finite number"},
      {"edit-store with infinity", {"edit-store", "SharedObject", "tuto5=-inf"}, 2, "bad argument 'tuto5=-inf'"},
      {"edit-store with an empty value", {"edit-store", "SharedObject", "tuto5="}, 2, "bad argument 'tuto5='"},
      {"edit-store with an empty key", {"edit-store", "SharedObject", "=1"}, 2, "bad argument '=1'"},
      {"edit-store with a key of other characters", {"edit-store", "SharedObject", "level.1=1"}, 2,
       "bad argument 'level.1=1': a key holds only letters, digits and _"},
      {"edit-store of a damaged store", {"edit-store", "SharedObject", "tuto5=2"}, 1, "is damaged",
       [](const std::string& dir) { write_file(dir + "/SharedObject.sqlite", "scrambled"); }},
      {"--level 0", {"--headless", "--level", "0"}, 2, "--level needs a number from 1 to 20"},
      {"--level 21", {"--headless", "--level", "21"}, 2, "--level needs a number from 1 to 20"},
      {"--level x", {"--headless", "--level", "x"}, 2, "--level needs a number from 1 to 20"},
      {"--boss 5", {"--headless", "--boss", "5"}, 2, "--boss needs a number from 1 to 4"},
      {"--level and --boss", {"--headless", "--level", "1", "--boss", "1"}, 2, "--level and --boss exclude each other"},
      {"--level without a game", {"--headless", "--level", "1"}, 2, "--level 1: no game: use edit-store"},
      {"--level without a level file", {"--headless", "--level", "1", "--levels-dir", "EMPTY"}, 2,
       "level 1 has no level file (level_01.txt", with_game},
      {"--boss without a game", {"--headless", "--boss", "2"}, 2, "--boss 2: no game: use edit-store"},
      {"--boss 4 without level 20", {"--headless", "--boss", "4", "--levels-dir", "EMPTY"}, 2,
       "--boss 4: the final boss's run plays the end of level 20, and level 20 has no level file (level_20.txt",
       with_game},
      {"--boss 1 without level 1", {"--headless", "--boss", "1", "--levels-dir", "EMPTY"}, 2,
       "--boss 1: level 1 has no level file (level_01.txt", with_game},
  };
  return rows;
}

class LevelSeamRefusal : public ::testing::TestWithParam<std::size_t> {};

// A missing file gives an empty string, so "no store before, no store after" compares as equal.
std::string store_bytes(const std::string& dir) {
  const std::string file = dir + "/SharedObject.sqlite";
  return fs::exists(file) ? read_file(file) : std::string();
}

TEST_P(LevelSeamRefusal, ExitsWithItsCodeAndMessageAndWritesNothing) {
  const Refusal& row = refusals()[GetParam()];
  TempDir dir;
  if (row.setup) row.setup(dir.path());
  // Taken after the setup, so that a store the setup wrote counts as the state to be kept.
  const std::string before = store_bytes(dir.path());
  // A copy, because the rows are shared and constant while the EMPTY marker has to be replaced by
  // a path of this test's own folder.
  std::vector<std::string> args = row.args;
  for (auto& a : args)
    if (a == "EMPTY") {
      // The folder exists but holds no level files, which is a different case from a folder that
      // is not there.
      fs::create_directory(dir.path() + "/no_levels");
      a = dir.path() + "/no_levels";
    }
  args.insert(args.end(), {"--data-dir", dir.path()});
  auto r = run_binary(args);
  EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
  EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
  if (row.args[0] == "edit-store") {
    // An edit is all or nothing. In the NaN row level_1=1 is a good assignment and comes first,
    // yet it must not be written because tuto5=nan is refused. The rows that start the game are
    // not compared.
    EXPECT_EQ(store_bytes(dir.path()), before);
  }
}

// The end of the range is exclusive, so the indexes run from 0 to size - 1 and a new row is picked
// up without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, LevelSeamRefusal, ::testing::Range<std::size_t>(0, refusals().size()),
                         [](const auto& param_info) { return label_name(refusals()[param_info.param].name); });

// Level 1 started straight from the command line on the save in `dir`, playing `script`; with
// `traced` its trace goes to stdout.
RunResult play_level_one(const TempDir& dir, const std::string& script, bool traced) {
  // The script is overwritten at each call, so a test can play several times on one save folder.
  write_file(dir.path() + "/s.txt", script);
  std::vector<std::string> args = {"--headless", "--level", "1", "--script", dir.path() + "/s.txt"};
  // The trace goes to stdout for the caller to parse from RunResult::out. Without it the waits in
  // the script must still work.
  if (traced) args.insert(args.end(), {"--trace", "-"});
  args.insert(args.end(), {"--data-dir", dir.path()});
  return run_binary(args);
}

TEST(LevelStart, SkipsPreloaderAndMenuAndWaitsOnTraceLinesWithoutATraceFile) {
  TempDir dir;
  with_game(dir.path());
  // The walk begins with the tap; the run handlers go in 75 ticks later.
  const std::string script =
      "0 wait-trace screen label=loc1 600\n+30 tap 400 300\n+1 wait-trace run op=walk 60\n"
      "+0 wait-trace run op=go 100\n";
  // Without --trace, exit code 0 is the proof that the waits were met: a wait that runs out ends
  // the game with 3, as the last test of this file shows.
  auto quiet = play_level_one(dir, script, false);
  ASSERT_EQ(quiet.exit_code, 0) << quiet.err;

  auto traced = play_level_one(dir, script, true);
  ASSERT_EQ(traced.exit_code, 0) << traced.err;
  auto lines = parse_trace(traced.out);
  auto screens = of_kind(lines, "screen");
  // One screen line and no more: a preloader or menu on the way would have added its own.
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0]["label"], "loc1");
  auto runs = of_kind(lines, "run");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]["op"], "walk");
  EXPECT_EQ(runs[1]["op"], "go");
  // This is the exact form of the script's wait, which only asks for "go" within 100 frames.
  EXPECT_EQ(runs[1]["f"].get<long long>(), runs[0]["f"].get<long long>() + 75);
}

// Taps only: the pause before the start, Resume, then a tap on the start card's prompt, which
// the script finds only while the card is visible.
TEST(LevelStart, AResumeBeforeTheStartShowsTheCardAgainAndOnlyALaterTapStartsTheRun) {
  TempDir dir;
  with_game(dir.path());
  auto r = play_level_one(dir,
                          "0 wait-screen loc1 600\n+30 tap-name pausa_bt\n+1 wait-trace pause op=open 10\n"
                          "+20 tap-name resume_bt\n+1 wait-trace pause op=close 10\n"
                          "+40 tap-name start_prompt\n+1 wait-trace run op=walk 10\n+5 quit\n",
                          true);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto lines = parse_trace(r.out);
  auto pauses = of_kind(lines, "pause");
  // One "open" and one "close". The count matters because the checks below read the closing tick
  // from index 1.
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[1]["op"], "close");
  auto runs = of_kind(lines, "run");
  ASSERT_EQ(runs.size(), 1u) << "the run starts once, on the later tap";
  EXPECT_EQ(runs[0]["op"], "walk");
  // The script waits 40 frames after it has seen the pause close before it taps the prompt. If the
  // close is at tick 500, the walk may begin at 540 at the earliest; a start caused by the Resume
  // tap would come sooner.
  const long long closed = pauses[1]["f"].get<long long>();
  EXPECT_GE(runs[0]["f"].get<long long>(), closed + 40) << "the Resume tap itself started the run";
}

// While the pause panel covers it, the start card is hidden: the script cannot find its prompt.
TEST(LevelStart, ThePausePanelHidesTheStartCard) {
  TempDir dir;
  with_game(dir.path());
  auto r = play_level_one(
      dir, "0 wait-screen loc1 600\n+30 tap-name pausa_bt\n+1 wait-trace pause op=open 10\n+1 tap-name start_prompt\n",
      false);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.err.find("script line 4: no visible object named start_prompt"), std::string::npos) << r.err;
}

TEST(LevelStart, AWaitForATraceLineThatNeverComesExitsWithThree) {
  TempDir dir;
  with_game(dir.path());
  // The level screen is reached but nothing taps, so the walk cannot begin and the second wait
  // runs through its 40 frames. The error must name that line and repeat its condition and limit.
  auto r = play_level_one(dir, "0 wait-screen loc1 600\n+1 wait-trace run op=walk 40\n", false);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.err.find("script line 2: no trace line run op=walk within 40 frames"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace mw::test

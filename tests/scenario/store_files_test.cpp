// The store files under the real binary: Play's new game over a damaged flag keeps the save
// before it, a row of the wrong type is dropped alone, dump-store says what it sees and changes
// nothing, and a session whose store cannot be written says so in every save line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_binary.h"
#include "scripts.h"
#include "tests/platform/store_test_util.h"
#include "tests/support/case_name.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

namespace fs = std::filesystem;

// Prepares store files in a temp folder, runs the binary on them and judges it by its exit code,
// its trace and the files it leaves. The damage rows play a save and then read two dumps: the live
// store, which must be a new game, and the copy set aside, which must still hold the old values.
// The dump-store rows compare the folder before and after the command. Both tables are reached by
// index.
constexpr const char* play_from_a_saved_menu = R"(40 tap-name play_cl
+1 wait-screen mem
+10 tap-name play_bt
+1 wait-screen comics_frame
+5 quit
)";

std::string save_file(const std::string& dir) { return dir + "/SharedObject.sqlite"; }

// The store in `file`, as dump-store reads it from a folder of its own.
nlohmann::json dump_of(const std::string& file) {
  // Only the one file is copied, under the name dump-store looks for, so a set-aside copy with a
  // longer name can be read too. A write-ahead log beside the original stays behind.
  TempDir other;
  fs::copy_file(file, save_file(other.path()));
  RunResult r = run_binary({"dump-store", "SharedObject", "--data-dir", other.path()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Parsing empty text would throw, so no output is read as null. The failure recorded above then
  // stands, and the caller's at() throws on the null.
  return nlohmann::json::parse(r.out.empty() ? "null" : r.out);
}

// The script and the trace lie in the data folder itself. Call this before logs_of, which reads
// the trace it leaves.
RunResult play(const std::string& dir) {
  write_file(dir + "/s.txt", play_from_a_saved_menu);
  return run_binary({"--headless", "--script", dir + "/s.txt", "--trace", dir + "/trace", "--data-dir", dir});
}

std::vector<std::string> logs_of(const std::string& dir) {
  std::vector<std::string> texts;
  for (const auto& line : of_kind(parse_trace(read_file(dir + "/trace")), "log")) texts.push_back(line.at("text"));
  return texts;
}

int count_containing(const std::vector<std::string>& texts, const std::string& part) {
  int n = 0;
  for (const auto& t : texts) n += t.find(part) != std::string::npos;
  return n;
}

struct PlayCase {
  const char* label;
  std::function<void(const std::string& dir)> make;  // a saved game with level 5 open
  const char* logged;                                // the one line that names the damage
  std::function<void(const nlohmann::json& copy)> copy_holds;
};

// The table is built on the first call and lives to the end of the program, so the range, the row
// names and the tests index the same rows.
const std::vector<PlayCase>& play_cases() {
  static const std::vector<PlayCase> cases = {
      {"tuto8 holds a value no game writes",
       [](const std::string& dir) { edit_store(dir, {"game_ex=1", "tuto8=0.5", "level_5=1"}); }, "tuto8 holds 0.5",
       [](const nlohmann::json& copy) {
         EXPECT_EQ(copy.at("tuto8"), 0.5);
         EXPECT_EQ(copy.at("level_5"), 1);
       }},
      {"game_ex holds a value no game writes",
       [](const std::string& dir) { edit_store(dir, {"game_ex=-1", "tuto8=3", "level_5=1"}); }, "game_ex holds -1",
       [](const nlohmann::json& copy) {
         EXPECT_EQ(copy.at("game_ex"), -1);
         EXPECT_EQ(copy.at("level_5"), 1);
       }},
      {"tuto8 is a row of text",
       [](const std::string& dir) {
         // The UPDATE below needs an existing row, so tuto8 is first stored as a number and then
         // turned into text.
         edit_store(dir, {"game_ex=1", "tuto8=3", "level_5=1"});
         store_test::raw_sql(save_file(dir), "UPDATE kv SET bits = 'three' WHERE key = 'tuto8'");
       },
       "the row \"tuto8\" holds text",
       [](const nlohmann::json& copy) {
         EXPECT_FALSE(copy.contains("tuto8")) << "dump-store shows the good rows";
         EXPECT_EQ(copy.at("level_5"), 1);
       }},
  };
  return cases;
}

class PlayOverADamagedFlag : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PlayOverADamagedFlag, StartsANewGameAndKeepsTheSaveBeforeItOnce) {
  const PlayCase& c = play_cases()[GetParam()];
  TempDir dir;
  c.make(dir.path());
  RunResult r = play(dir.path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto logs = logs_of(dir.path());
  EXPECT_EQ(count_containing(logs, "SharedObject.sqlite.before-new-game"), 1) << r.err;
  EXPECT_EQ(count_containing(logs, c.logged), 1) << r.err;
  // level_5 was 1 in the save, so 0 here shows the reset, while the copy checked below still has
  // the 1.
  const nlohmann::json now = dump_of(save_file(dir.path()));
  EXPECT_EQ(now.at("level_5"), 0) << "a new game";
  EXPECT_EQ(now.at("tuto8"), 1);
  EXPECT_EQ(now.at("game_ex"), 1);
  c.copy_holds(dump_of(dir.path() + "/SharedObject.sqlite.before-new-game"));
  EXPECT_FALSE(fs::exists(dir.path() + "/SharedObject.sqlite.bad-rows-1")) << "one copy, not two";
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayOverADamagedFlag, ::testing::Range<std::size_t>(0, play_cases().size()),
                         [](const auto& param_info) { return label_name(play_cases()[param_info.param].label); });

// This save differs from the first row above only in its tuto8, 2 instead of 0.5. Play starts over
// here too, level_5 going from 1 to 0, but sets no copy aside.
TEST(PlayOverAnUnfinishedChain, ResetsWithoutACopy) {
  TempDir dir;
  edit_store(dir.path(), {"game_ex=1", "tuto8=2", "level_5=1"});
  ASSERT_EQ(play(dir.path()).exit_code, 0);
  EXPECT_FALSE(fs::exists(dir.path() + "/SharedObject.sqlite.before-new-game"));
  EXPECT_EQ(dump_of(save_file(dir.path())).at("level_5"), 0);
}

// ---- dump-store and the save lines ---------------------------------------------------------

struct ToolCase {
  const char* label;
  std::function<std::vector<std::string>(const std::string& dir)> setup;  // the command line
  int exit_code;
  const char* out;  // a part of stdout
  const char* err;  // a part of stderr
};

// Maps each file's name to its whole contents, so comparing two of these finds a changed, a new
// and a missing file alike. Subfolders are not entered.
std::map<std::string, std::string> files_in(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().filename().string()] = read_file(e.path().string());
  return files;
}

const std::vector<ToolCase>& tool_cases() {
  static const std::vector<ToolCase> cases = {
      {"dump-store of NaN and the infinities",
       [](const std::string& dir) {
         // The store is a local of the setup, so it is gone before the test lists the folder, and
         // nothing its closing does can look like a change made by dump-store. JSON has no number
         // for these three values, hence the strings in the expected output.
         Store s("SharedObject", make_sqlite_store_backend(dir, "SharedObject"));
         s.set("nan", std::numeric_limits<double>::quiet_NaN());
         s.set("inf", std::numeric_limits<double>::infinity());
         s.set("minus_inf", -std::numeric_limits<double>::infinity());
         EXPECT_TRUE(s.flush());
         return std::vector<std::string>{"dump-store", "SharedObject", "--data-dir", dir};
       },
       0, R"({"inf":"Infinity","minus_inf":"-Infinity","nan":"NaN"})", ""},
      {"dump-store of a store whose last flush was cut short",
       [](const std::string& dir) {
         store_test::killed_after(dir, "SharedObject", [](Store& s) {
           // Both rounds set the same 60 keys, about 6350 characters of key text, and the key
           // "round" tells them apart. With the second flush damaged, the dump must fall back to
           // round 1.
           for (int round = 1; round <= 2; ++round) {
             for (int i = 0; i < 60; ++i) s.set("key_" + std::to_string(i) + std::string(100, 'x'), round);
             s.set("round", round);
             if (!s.flush()) return false;
           }
           return true;
         });
         // SQLite keeps committed changes in the -wal file until a checkpoint, and a last
         // connection that closes cleanly checkpoints and removes that file. A writer that closed
         // its store, as in the row above, would leave no commit to cut.
         store_test::cut_the_last_commit(save_file(dir) + "-wal");
         return std::vector<std::string>{"dump-store", "SharedObject", "--data-dir", dir};
       },
       0, R"("round":1)", "its last flush was cut short"},
      {"dump-store of a store with a row of the wrong type",
       [](const std::string& dir) {
         edit_store(dir, {"level_5=1"});
         store_test::raw_sql(save_file(dir), "INSERT INTO kv VALUES('bad_flag', 'text')");
         return std::vector<std::string>{"dump-store", "SharedObject", "--data-dir", dir};
       },
       0, R"("level_5":1)", "the row \"bad_flag\" holds text, not a number"},
  };
  return cases;
}

class StoreTool : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StoreTool, SaysWhatItSeesAndChangesNothing) {
  const ToolCase& c = tool_cases()[GetParam()];
  TempDir dir;
  store_test::TraceCapture quiet;
  std::vector<std::string> args = c.setup(dir.path());
  // Taken after the setup, which makes files itself, and before the command, which gets this same
  // folder as its data folder.
  const auto before = files_in(dir.path());
  RunResult r = run_binary(args);
  EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
  EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  EXPECT_EQ(files_in(dir.path()), before) << "no file changed, none created";
}

INSTANTIATE_TEST_SUITE_P(Rows, StoreTool, ::testing::Range<std::size_t>(0, tool_cases().size()),
                         [](const auto& param_info) { return label_name(tool_cases()[param_info.param].label); });

TEST(StoreCannotBeWritten, EverySaveLineOfTheSessionSaysNotOk) {
  TempDir dir;
  // A path below a regular file cannot be created by anyone, root included, so the test needs no
  // file permissions.
  write_file(dir.path() + "/not-a-folder", "a file where the data folder should be");
  write_file(dir.path() + "/s.txt", std::string(newcomer_to_map) + "+5 quit\n");
  RunResult r = run_binary({"--headless", "--script", dir.path() + "/s.txt", "--trace", dir.path() + "/trace",
                            "--data-dir", dir.path() + "/not-a-folder/data"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const TraceLines saves = of_kind(parse_trace(read_file(dir.path() + "/trace")), "save");
  // With no save lines the loop below would pass without checking anything.
  ASSERT_FALSE(saves.empty());
  // A line without an ok field reads as true and so fails as well.
  for (const auto& line : saves) EXPECT_EQ(line.value("ok", true), false) << line.dump();
}

}  // namespace
}  // namespace mw::test

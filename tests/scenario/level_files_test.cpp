// The game reads its level files at start: a bad file stops it before anything runs, with
// exit code 2 and the file and line named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/run_binary.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {
namespace fs = std::filesystem;

// Tests that need a changed level file work on a copy of this folder and never write into it. A
// test that needs the levels as they are passes it directly as --levels-dir.
const std::string levels_source = std::string(MEWRANCE_SOURCE_DIR) + "/level/content/levels";

TEST(LevelFiles, TheBuiltLevelsLoadAndTheGameRuns) {
  TempDir data;
  auto r = run_binary({"--headless", "--frames", "5", "--data-dir", data.path(), "--levels-dir", levels_source});
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(LevelFiles, ABadFileIsRefusedWithExitTwoNamingFileAndLine) {
  TempDir dir;
  const std::string levels = dir.path() + "/levels";
  // The whole folder is copied first and then one file is replaced, so level_02.txt is the only
  // file that differs from the levels that load in the test above.
  fs::copy(levels_source, levels, fs::copy_options::recursive);
  write_file(levels + "/level_02.txt", "level 2\nscene 1\nload_down_full(0)\nadd_platfrom(1, 4, 2)\n");
  auto r = run_binary({"--headless", "--frames", "5", "--data-dir", dir.path(), "--levels-dir", levels});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("level_02.txt:4: unknown builder 'add_platfrom'"), std::string::npos) << r.err;
}

TEST(LevelFiles, AFileNamedForAnotherLevelOrAMissingFolderIsRefused) {
  TempDir dir;
  write_file(dir.path() + "/level_03.txt", "level 4\nscene 1\n");
  auto misnamed = run_binary({"--headless", "--frames", "5", "--data-dir", dir.path(), "--levels-dir", dir.path()});
  EXPECT_EQ(misnamed.exit_code, 2);
  EXPECT_NE(misnamed.err.find("level_03.txt:1: the file says level 4"), std::string::npos) << misnamed.err;

  // The folder "nothing" is never created. The check below looks only for that last part of the
  // path, because the wording around it does not matter here.
  auto missing = run_binary({"--headless", "--frames", "5", "--data-dir", dir.path(), "--levels-dir",
                             dir.path() + "/nothing"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.err.find("nothing"), std::string::npos) << missing.err;
}

// The same reader rules hold when the game reads the files at start, for a plain start and for a
// run started straight at a level from the command line.
struct HostileFile {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must differ from row to row.
  std::string name;
  std::string level_02;              // the text of level_02.txt
  std::vector<std::string> args;     // added to --headless --frames 5 --data-dir --levels-dir
  // A piece of the expected error output, not the whole of it. A row may stop early, as the direct
  // start does after "is 10000".
  std::string message;
};

// GoogleTest finds this by argument lookup and prints a row by its name. A row's level text can be
// thousands of lines long.
void PrintTo(const HostileFile& c, std::ostream* os) { *os << c.name; }

std::string many_traps(int count) {
  std::string text = "level 2\nscene 1\n";
  for (int k = 0; k < count; ++k) text += "add_trap(3, 0)\n";
  return text;
}

class HostileLevelFileAtStart : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileLevelFileAtStart, StopsTheGameWithExitTwoNamingFileAndLine) {
  const HostileFile& c = GetParam();
  TempDir dir;
  const std::string levels = dir.path() + "/levels";
  fs::copy(levels_source, levels, fs::copy_options::recursive);
  write_file(levels + "/level_02.txt", c.level_02);
  std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", dir.path(), "--levels-dir", levels};
  args.insert(args.end(), c.args.begin(), c.args.end());
  auto r = run_binary(args);
  EXPECT_EQ(r.exit_code, 2) << r.err;
  // The output shown on a failure is cut to 2000 characters; the search itself covers all of it.
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 2000);
}

const std::string far_platform = "level 2\nscene 1\nload_down_full(0)\nadd_platform(0, 10000, 3)\n";

INSTANTIATE_TEST_SUITE_P(
    Table, HostileLevelFileAtStart,
    ::testing::Values(
        HostileFile{"PlatformFarPastTheLevel", far_platform, {},
                    "level_02.txt:4: argument 2 of add_platform is 10000, a column of scene 1 lies in 0..136"},
        HostileFile{"PlatformFarPastTheLevelOnADirectStart", far_platform, {"--level", "2"},
                    "level_02.txt:4: argument 2 of add_platform is 10000"},
        HostileFile{"TooManyCells", many_traps(8000), {}, "level_02.txt:7633: the level names more than 7630 cells"}),
    [](const ::testing::TestParamInfo<HostileFile>& param_info) { return param_info.param.name; });

// Files saved on other systems: a byte order mark, CRLF line ends, and CR alone (level 1).
TEST(LevelFiles, FilesWithAByteOrderMarkAndOtherLineEndsArePlayed) {
  TempDir dir;
  const std::string levels = dir.path() + "/levels";
  fs::create_directories(levels);
  for (const auto& entry : fs::directory_iterator(levels_source)) {
    const std::string name = entry.path().filename().string();
    // The three bytes are the UTF-8 byte order mark and come before the first character of the
    // level text. read_file and write_file work in binary mode, so no line end is translated on
    // the way.
    std::string text = read_file(entry.path().string()), rewritten = "\xEF\xBB\xBF";
    // Level 1 is the level this test plays, so the file with CR alone is not only read at start
    // but also run.
    const std::string line_end = name == "level_01.txt" ? "\r" : "\r\n";
    for (char ch : text) rewritten += ch == '\n' ? line_end : std::string(1, ch);
    write_file(levels + "/" + name, rewritten);
  }
  // --level refuses to start without a game in the save, and edit_store makes one. Its ASSERT
  // leaves only the helper, so the wrapper is needed to end this test as well.
  ASSERT_NO_FATAL_FAILURE(edit_store(dir.path(), {"tuto5=2", "tuto6=2"}));
  // The script gives the level screen up to 600 frames to appear and quits 5 frames later.
  write_file(dir.path() + "/s.txt", "0 wait-trace screen label=loc1 600\n+5 quit\n");
  auto r = run_binary({"--headless", "--level", "1", "--script", dir.path() + "/s.txt", "--trace", "-", "--data-dir",
                       dir.path(), "--levels-dir", levels});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  bool level_screen = false;
  for (const auto& l : of_kind(parse_trace(r.out), "screen")) level_screen = level_screen || l.value("label", "") == "loc1";
  EXPECT_TRUE(level_screen) << r.out.substr(0, 2000);
}

}  // namespace
}  // namespace mw::test

// The game reads its level files at start: a bad file stops it before anything runs, with
// exit code 2 and the file and line named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenario/run_binary.h"

namespace mw::test {
namespace {
namespace fs = std::filesystem;

// Runs the real binary against level folders and judges it from outside, by exit code and stderr.
// The first test passes the project's own levels as they are. The other two work on folders inside
// a TempDir, so the source tree is not written to, and expect exit code 2 with the culprit named.
const std::string levels_source = std::string(MEWRANCE_SOURCE_DIR) + "/level/content/levels";

TEST(LevelFiles, TheBuiltLevelsLoadAndTheGameRuns) {
  TempDir data;
  auto r = run_binary({"--headless", "--frames", "5", "--data-dir", data.path(), "--levels-dir", levels_source});
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(LevelFiles, ABadFileIsRefusedWithExitTwoNamingFileAndLine) {
  TempDir dir;
  const std::string levels = dir.path() + "/levels";
  fs::copy(levels_source, levels, fs::copy_options::recursive);
  write_file(levels + "/level_02.txt", "level 2\nscene 1\nload_down_full(0)\nadd_platfrom(1, 4, 2)\n");
  auto r = run_binary({"--headless", "--frames", "5", "--data-dir", dir.path(), "--levels-dir", levels});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("level_02.txt:4: unknown builder 'add_platfrom'"), std::string::npos) << r.err;
}

TEST(LevelFiles, AFileNamedForAnotherLevelOrAMissingFolderIsRefused) {
  TempDir dir;
  // The file name says 3 but its first line says 4, hence the :1 in the expected message.
  write_file(dir.path() + "/level_03.txt", "level 4\nscene 1\n");
  auto misnamed = run_binary({"--headless", "--frames", "5", "--data-dir", dir.path(), "--levels-dir", dir.path()});
  EXPECT_EQ(misnamed.exit_code, 2);
  EXPECT_NE(misnamed.err.find("level_03.txt:1: the file says level 4"), std::string::npos) << misnamed.err;

  auto missing = run_binary({"--headless", "--frames", "5", "--data-dir", dir.path(), "--levels-dir",
                             dir.path() + "/nothing"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.err.find("nothing"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace mw::test

// Headless screenshots: the software renderer draws the stage without a display.
#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/png_io.h"
#include "run_binary.h"

namespace mw::test {
namespace {

// Takes pictures in headless runs, by the --screenshot option and by a script step, and loads the
// PNG files back to check them. The option's argument is a tick and a path joined by a colon. Both
// ways must give the same pixels for the same tick, and both must turn a failed write into exit
// code 1 with the file named.
TEST(Screenshot, HeadlessRunWritesAPictureOfTheStage) {
  TempDir dir;
  std::string file = dir.path() + "/out.png";
  auto r = run_binary({"--headless", "--screenshot", "30:" + file, "--data-dir", dir.path()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string error;
  auto image = load_png(file, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 765);
  EXPECT_EQ(image->height, 510);
  std::set<std::uint32_t> colours(image->pixels.begin(), image->pixels.end());
  // A blank stage would have one colour, so at least nine different pixel values are asked for.
  EXPECT_GT(colours.size(), 8u) << "the picture looks blank";
}

TEST(Screenshot, UnwritableFileFailsTheRun) {
  TempDir dir;
  // The folders in this path are never created, so the file cannot be opened.
  auto r = run_binary({"--headless", "--screenshot", "5:" + dir.path() + "/no/such/folder/out.png", "--data-dir",
                       dir.path()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("out.png"), std::string::npos) << r.err;
}

TEST(Screenshot, AScriptStepTakesThePictureOfItsTickLikeTheOption) {
  TempDir dir;
  write_file(dir.path() + "/script.txt", "30 screenshot " + dir.path() + "/step.png\n+1 quit\n");
  // One run takes both pictures at tick 30, so any difference comes from the way they were
  // requested.
  auto r = run_binary({"--headless", "--script", dir.path() + "/script.txt", "--screenshot", "30:" + dir.path() + "/option.png",
                       "--data-dir", dir.path()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string error;
  auto step = load_png(dir.path() + "/step.png", error);
  auto option = load_png(dir.path() + "/option.png", error);
  ASSERT_TRUE(step && option) << error;
  EXPECT_EQ(step->pixels, option->pixels);
}

TEST(Screenshot, AScriptPictureThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  write_file(dir.path() + "/script.txt", "5 screenshot " + dir.path() + "/no/such/folder/step.png\n");
  auto r = run_binary({"--headless", "--script", dir.path() + "/script.txt", "--data-dir", dir.path()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("step.png"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace mw::test

/*
 * Checks a reader that loads a pack folder in byte-limited steps. Callers repeat step() until it
 * returns true, watching loaded_bytes() climb to total_bytes(), and then take_pack() hands over
 * the result. The tests compare that result with a one-call load, and show that take_pack() may be
 * called early and that faults arrive as AssetPackError.
 */
#include "platform/pack/pack_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/asset_test_util.h"

namespace mw {
namespace {

std::uint64_t folder_bytes(const std::string& dir) {
  std::uint64_t total = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

TEST(PackReader, ProgressIsMonotoneBoundedAndComplete) {
  for (std::size_t step : {std::size_t{1} << 12, std::size_t{1} << 16, std::size_t{1} << 30}) {
    SCOPED_TRACE(step);
    PackReader reader(MEWRANCE_TEST_PACK);
    EXPECT_EQ(reader.total_bytes(), folder_bytes(MEWRANCE_TEST_PACK));
    EXPECT_EQ(reader.loaded_bytes(), 0u);
    std::uint64_t last = 0;
    int steps = 0;
    while (!reader.step(step)) {
      // An unfinished step must gain at least one byte and at most `step`; a stalled reader fails
      // here instead of looping.
      ASSERT_GT(reader.loaded_bytes(), last);
      ASSERT_LE(reader.loaded_bytes() - last, step);
      last = reader.loaded_bytes();
      ASSERT_LT(++steps, 100000);
    }
    EXPECT_EQ(reader.loaded_bytes(), reader.total_bytes());
    EXPECT_EQ(test::describe(reader.take_pack()), test::describe(load_asset_pack(MEWRANCE_TEST_PACK)));
  }
}

TEST(PackReader, SmallStepsSpreadTheLoadingOverManyFrames) {
  PackReader reader(MEWRANCE_TEST_PACK);
  int frames = 0;
  while (!reader.step(1024)) ++frames;
  // The finishing step returns true and is not counted, hence the minus one: 10240 bytes take at
  // least 10 steps, 9 of them counted.
  EXPECT_GE(frames, static_cast<int>(reader.total_bytes() / 1024) - 1);
}

TEST(PackReader, TakePackReadsWhatIsLeft) {
  PackReader reader(MEWRANCE_TEST_PACK);
  reader.step(10);
  EXPECT_EQ(reader.take_pack().symbol("Main")->total_frames, 8);
}

TEST(PackReader, FaultsAreAssetPackErrors) {
  EXPECT_THROW(PackReader("/nonexistent/mewrance-pack"), AssetPackError);
  test::TempDir empty;
  empty.write("readme.txt", "not a pack");
  PackReader reader(empty.str());
  // Construction succeeds on a folder that is no pack: the 10 bytes are the text just written, and
  // the fault waits until take_pack().
  EXPECT_EQ(reader.total_bytes(), 10u);
  try {
    reader.take_pack();
    ADD_FAILURE() << "no error";
  } catch (const AssetPackError& e) {
    EXPECT_NE(std::string(e.what()).find("Animation.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace mw

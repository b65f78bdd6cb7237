// A cat trains in the gym, played headless: a new game reaches the map, its save gets an
// experience pool and a finished tutorial chain, then the next run goes map -> gym, chooses
// cat 1, holds the punching bag, releases and goes back to the map. The store holds the pool
// spent, the progress, the level-ups and the grown threshold, all flushed; numbers damaged in
// the save are stored within their bounds by the release's flush.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"
#include "run_binary.h"
#include "scripts.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

constexpr double pool = 1000;  // trains at 8 a frame

// A new game played to the map, then its save given an experience pool and a finished tutorial chain.
void prepare_save(const std::string& data_dir) {
  write_file(data_dir + "-new.txt", std::string(newcomer_to_map) + "+5 quit\n");
  auto first = run_binary({"--headless", "--script", data_dir + "-new.txt", "--data-dir", data_dir});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  Store sav("SharedObject", make_sqlite_store_backend(data_dir, "SharedObject"));
  for (int step = 1; step <= 11; ++step) sav.set("tuto" + std::to_string(step), 3);
  sav.set("cat0_points_exp", pool);
  ASSERT_TRUE(sav.flush());
}

// Map -> gym: cat 1 chosen, the punching bag held for `hold_ticks`, released, back to the map.
TraceLines hold_attack(const TempDir& dir, const std::string& data, int hold_ticks) {
  write_file(dir.path() + "/gym.txt", std::string(saved_game_to_map) + R"(+10 tap-name gym_bt
+1 wait-screen gym_frame
+10 tap 599 462
+20 down 100 290
+)" + std::to_string(hold_ticks) + R"( up 100 290
+10 tap-name menu_bt
+1 wait-screen map_frame
+5 quit
)");
  auto r = run_binary({"--headless", "--script", dir.path() + "/gym.txt", "--trace", dir.path() + "/trace",
                       "--data-dir", data});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  auto trace = parse_trace(read_file(dir.path() + "/trace"));
  for (auto& m : of_kind(trace, "miss")) ADD_FAILURE() << m.dump();
  return trace;
}

TEST(GymTraining, AHeldMachineSpendsThePoolAndTheUpgradesReachTheStore) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  ASSERT_NO_FATAL_FAILURE(prepare_save(data));

  const TraceLines trace = hold_attack(dir, data, 120);
  auto gym = of_kind(trace, "gym");
  ASSERT_EQ(gym.size(), 2u);
  EXPECT_EQ(gym[0]["op"], "hold");
  EXPECT_EQ(gym[0]["cat"], 1);
  EXPECT_EQ(gym[0]["stat"], "attack");
  EXPECT_EQ(gym[1]["op"], "release");
  // The release flushed in its own frame, before the door started.
  bool flushed_at_release = false;
  for (auto& s : of_kind(trace, "save"))
    if (s["f"] == gym[1]["f"]) flushed_at_release = true;
  EXPECT_TRUE(flushed_at_release);

  auto store = dump_store(data);
  const double left = store["cat0_points_exp"];
  const int frames = static_cast<int>((pool - left) / 8);
  EXPECT_EQ(frames, 120);
  // The same hold, frame by frame: a level-up whenever the progress passes the threshold.
  double progress = 0, threshold = 25;
  int level = 10;
  for (int i = 0; i < frames; ++i) {
    progress += 8;
    if (progress > threshold) {
      threshold *= 1.2;
      progress = 0;
      ++level;
    }
  }
  EXPECT_EQ(store["cat_0_attack_upg"], level);
  EXPECT_EQ(store["cat_0_attack_ex"], progress);
  EXPECT_EQ(store["cat_0_attack_next"].get<double>(), threshold);
  EXPECT_EQ(store["cat_0_hp_upg"], 10);
  EXPECT_EQ(static_cast<int>(of_kind(trace, "train").size()), level - 10);
  EXPECT_GT(level, 10);
}

// A save damaged outside the game: cat 1's hp at a level past the int range with progress 10 over
// a threshold of 0, cat 2's pool negative and cat 3's infinite. Cat 1 trains its attack briefly:
// its hp gains no level for free, and the release's flush stores every damaged number bounded.
TEST(GymTraining, TheReleaseStoresDamagedNumbersWithinTheirBounds) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  ASSERT_NO_FATAL_FAILURE(prepare_save(data));
  {
    Store sav("SharedObject", make_sqlite_store_backend(data, "SharedObject"));
    sav.set("cat_0_hp_upg", 2147483647);
    sav.set("cat_0_hp_next", 0);
    sav.set("cat_0_hp_ex", 10);
    sav.set("cat1_points_exp", -1);
    sav.set("cat2_points_exp", std::numeric_limits<double>::infinity());
    ASSERT_TRUE(sav.flush());
  }
  const TraceLines trace = hold_attack(dir, data, 2);
  EXPECT_EQ(of_kind(trace, "gym").size(), 2u);
  EXPECT_TRUE(of_kind(trace, "train").empty()) << "a threshold of 0 reads as 25: no level-up for free";

  auto store = dump_store(data);
  // A short hold: less progress than a new game's threshold.
  const double trained = pool - store["cat0_points_exp"].get<double>();
  EXPECT_GT(trained, 0);
  EXPECT_LE(trained, 25);
  EXPECT_EQ(store["cat_0_attack_ex"], trained);
  EXPECT_EQ(store["cat_0_hp_upg"], 2147483646);
  EXPECT_EQ(store["cat_0_hp_next"], 25);
  EXPECT_EQ(store["cat_0_hp_ex"], 10);
  EXPECT_EQ(store["cat1_points_exp"], 0);
  EXPECT_EQ(store["cat2_points_exp"], 0);
}

// A hold whose release never comes (the press cancelled, the app sent to the background) ends
// as a release does: flushed at once, and the pool stops flowing.
TEST(GymTraining, ALostReleaseEndsTheHoldWithItsFlush) {
  for (const char* lose : {"cancel", "deactivate"}) {
    SCOPED_TRACE(lose);
    TempDir dir;
    const std::string data = dir.path() + "/data";
    write_file(dir.path() + "/new.txt", std::string(newcomer_to_map) + "+5 quit\n");
    auto first = run_binary({"--headless", "--script", dir.path() + "/new.txt", "--data-dir", data});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    prepare_save(data);
    write_file(dir.path() + "/gym.txt", std::string(saved_game_to_map) + std::string(R"(+10 tap-name gym_bt
+1 wait-screen gym_frame
+10 tap 599 462
+20 down 660 330
+30 )") + lose + "\n+60 quit\n");
    auto r = run_binary({"--headless", "--script", dir.path() + "/gym.txt", "--trace", dir.path() + "/trace",
                         "--data-dir", data});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto trace = parse_trace(read_file(dir.path() + "/trace"));
    auto gym = of_kind(trace, "gym");
    ASSERT_EQ(gym.size(), 2u);
    EXPECT_EQ(gym[0]["stat"], "speed");
    EXPECT_EQ(gym[1]["op"], "release");
    EXPECT_EQ(gym[1]["f"].get<long long>() - gym[0]["f"].get<long long>(), 30);
    auto store = dump_store(data);
    EXPECT_EQ(store["cat0_points_exp"], gym[1]["pool"]);
    EXPECT_GT(store["cat0_points_exp"].get<double>(), pool - 40 * 8);
    EXPECT_GT(store["cat_0_speed_upg"].get<double>(), 10);
  }
}

}  // namespace
}  // namespace mw::test

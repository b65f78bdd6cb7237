// A newcomer's first minute, played headless on an empty data folder: preloader, menu, both
// comics, the map; then the trace and the save store are checked.
#include <gtest/gtest.h>

#include "run_binary.h"
#include "scripts.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {


class Newcomer : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir.path() + "/script.txt", std::string(newcomer_to_map) + "+5 quit\n");
    auto r = run_binary({"--headless", "--script", dir.path() + "/script.txt", "--trace", dir.path() + "/trace",
                         "--data-dir", dir.path() + "/data", "--date", "2026-06-01T12:00:00"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    trace = parse_trace(read_file(dir.path() + "/trace"));
  }
  TempDir dir;
  TraceLines trace;
};

TEST_F(Newcomer, ScreensChangeBehindTheClosedDoor) {
  auto screens = of_kind(trace, "screen");
  std::vector<std::string> labels;
  for (auto& s : screens) labels.push_back(s["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"mem", "comics_frame", "comics2_frame", "map_frame"}));
  // Each change happens in the frame in which the door shows its frame 6.
  for (auto& s : screens) {
    bool door_closed = false;
    for (auto& d : of_kind(trace, "door"))
      if (d["f"] == s["f"] && d["frame"] == 6) door_closed = true;
    EXPECT_TRUE(door_closed) << s.dump();
  }
}

TEST_F(Newcomer, MenuPlaysTrackSevenAndTheComicsRunWithoutMusic) {
  long long menu_at = -1, comics_at = -1, map_at = -1;
  for (auto& s : of_kind(trace, "screen")) {
    if (s["label"] == "mem") menu_at = s["f"];
    if (s["label"] == "comics_frame") comics_at = s["f"];
    if (s["label"] == "map_frame") map_at = s["f"];
  }
  ASSERT_GE(menu_at, 0);
  ASSERT_GT(comics_at, menu_at);
  ASSERT_GT(map_at, comics_at);
  std::map<int, bool> playing;
  bool seven_on_menu = false;
  for (auto& m : of_kind(trace, "music")) {
    long long f = m["f"];
    int track = m["track"];
    std::string op = m["op"];
    if (f >= map_at) break;  // the map has music of its own
    if (op == "start" || op == "continue" || op == "loop") playing[track] = true;
    if (op == "stop" || op == "delete" || op == "end") playing[track] = false;
    if (f == menu_at && op == "start" && track == 7) seven_on_menu = true;
    if (f > comics_at) ADD_FAILURE() << "music during the comics: " << m.dump();
  }
  EXPECT_TRUE(seven_on_menu);
  for (auto& [track, on] : playing) EXPECT_FALSE(on) << "track " << track << " still playing at the comics";
}

TEST_F(Newcomer, NoEmptyHandleWasUsed) {
  for (auto& m : of_kind(trace, "miss")) ADD_FAILURE() << m.dump();
}

TEST_F(Newcomer, PlayWroteANewGame) {
  auto r = run_binary({"dump-store", "SharedObject", "--data-dir", dir.path() + "/data"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto store = nlohmann::json::parse(r.out);
  EXPECT_EQ(store.size(), 2067u);
  EXPECT_EQ(store["game_ex"], 1);
  // A few defaults of a new game that the first map visit leaves alone: the first level open,
  // the wardrobe and gym steps of the tutorial pending, no tickets, no parts.
  EXPECT_EQ(store["level_1"], 1);
  EXPECT_EQ(store["level_2"], 0);
  EXPECT_EQ(store["tuto8"], 1);
  EXPECT_EQ(store["ticket_general"], 0);
  EXPECT_EQ(store["head_1"], 0);
}

}  // namespace
}  // namespace mw::test

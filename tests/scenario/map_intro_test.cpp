// A new game's first map visit, played headless: the intro pans the map to its rest, the first
// level icon appears, and a tap on it opens the level preview and saves the map's position.
#include <gtest/gtest.h>

#include "run_binary.h"
#include "scripts.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

TEST(MapIntro, EndsAtItsRestAndTheFirstPreviewOpens) {
  TempDir dir;
  write_file(dir.path() + "/script.txt", std::string(newcomer_to_map) + "+600 tap-name icon_1\n+20 quit\n");
  auto r = run_binary({"--headless", "--script", dir.path() + "/script.txt", "--trace", dir.path() + "/trace",
                       "--data-dir", dir.path() + "/data"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto trace = parse_trace(read_file(dir.path() + "/trace"));

  long long map_at = -1;
  for (auto& s : of_kind(trace, "screen"))
    if (s["label"] == "map_frame") map_at = s["f"];
  ASSERT_GE(map_at, 0);

  auto map_lines = of_kind(trace, "map");
  bool intro_end = false, preview = false;
  for (auto& m : map_lines) {
    if (m["op"] == "intro_end") {
      intro_end = true;
      // The map is built by the door's handler, so its intro handler first runs in the next
      // frame: the intro's 423rd frame is 423 frames after the screen change.
      EXPECT_EQ(m["f"].get<long long>(), map_at + 423);
      EXPECT_EQ(m["x"], -20);
      EXPECT_EQ(m["y"], 5);
    }
    if (m["op"] == "preview") {
      preview = true;
      EXPECT_EQ(m["level"], 1);
    }
  }
  EXPECT_TRUE(intro_end);
  EXPECT_TRUE(preview);
  for (auto& m : of_kind(trace, "miss")) ADD_FAILURE() << m.dump();

  auto dump = run_binary({"dump-store", "SharedObject", "--data-dir", dir.path() + "/data"});
  ASSERT_EQ(dump.exit_code, 0) << dump.err;
  auto store = nlohmann::json::parse(dump.out);
  EXPECT_EQ(store["map_pos_x"], -20);
  EXPECT_EQ(store["map_pos_y"], 5);
}

}  // namespace
}  // namespace mw::test

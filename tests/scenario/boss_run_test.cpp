// The boss runs, played headless with --boss on the strong squad's save, a pinned seed and a date
// outside the holiday season: runs 1 to 3 open with the boss's intro, fight, and end in the
// victory table with the boss saved as beaten; the final boss's run goes through its cut-scene
// and fight to the ending screens. The scripts and the save lie in boss_runs/, where
// scripts/screens takes its pictures from too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <map>
#include <sstream>
#include <string>

#include "run_binary.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

struct Outcome {
  TraceLines trace;
  nlohmann::json save;
};

const Outcome& play(int boss) {
  static std::map<int, Outcome> played;
  if (auto it = played.find(boss); it != played.end()) return it->second;
  TempDir dir;
  const std::string runs = std::string(MEWRANCE_SOURCE_DIR) + "/tests/scenario/boss_runs/";
  std::vector<std::string> edit = {"edit-store", "SharedObject"};
  std::istringstream squad(read_file(runs + "strong_squad.txt"));
  for (std::string line; std::getline(squad, line);)
    if (!line.empty() && line[0] != '#') edit.push_back(line);
  edit.insert(edit.end(), {"--data-dir", dir.path()});
  EXPECT_EQ(run_binary(edit).exit_code, 0);
  auto r = run_binary({"--headless", "--boss", std::to_string(boss), "--script",
                       runs + "boss_" + std::to_string(boss) + ".txt", "--trace",
                       dir.path() + "/trace", "--data-dir", dir.path(), "--seed", "3", "--date", "2026-06-01T12:00:00"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  Outcome& out = played[boss];
  out.trace = parse_trace(read_file(dir.path() + "/trace"));
  auto store = run_binary({"dump-store", "SharedObject", "--data-dir", dir.path()});
  EXPECT_EQ(store.exit_code, 0) << store.err;
  out.save = nlohmann::json::parse(store.out);
  return out;
}

long long first(const TraceLines& trace, const std::string& kind, const std::string& field, const nlohmann::json& value) {
  for (const auto& line : of_kind(trace, kind))
    if (line.contains(field) && line[field] == value) return line["f"];
  return -1;
}

class BossRun : public ::testing::TestWithParam<int> {};

TEST_P(BossRun, EndsInVictoryWithTheBossSavedAsBeaten) {
  const Outcome& out = play(GetParam());
  const std::string boss = std::to_string(GetParam());
  EXPECT_EQ(out.save["level_boss_dead_" + boss], 1);
  const long long death = first(out.trace, "death", "who", "boss");
  const long long victory = first(out.trace, "run", "op", "victory");
  ASSERT_GE(death, 0);
  EXPECT_GT(victory, death);
  EXPECT_EQ(first(out.trace, "run", "op", "defeat"), -1);
  for (const auto& m : of_kind(out.trace, "miss")) ADD_FAILURE() << m.dump();
}

TEST_P(BossRun, TheIntroStepsComeInOrderAndTheFightCycleStarts) {
  const Outcome& out = play(GetParam());
  long long last = -1;
  for (int state = 1; state <= 4; ++state) {
    const long long at = first(out.trace, "boss", "state", state);
    EXPECT_GT(at, last) << "state " << state;
    last = at;
  }
  EXPECT_FALSE(of_kind(out.trace, "attack").empty());
  // The title's music: every music stopped, then track 3 fades in.
  EXPECT_GE(first(out.trace, "music", "track", 3), 0);
  // The fight starts in the intro's last steps (boss 3) or after it.
  EXPECT_GT(first(out.trace, "battle", "op", "start"), first(out.trace, "boss", "state", 3));
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossRun, ::testing::Values(1, 2, 3));

TEST(FinalBossRun, GoesThroughTheCutSceneAndTheFightToTheEndingScreens) {
  const Outcome& out = play(4);
  EXPECT_EQ(out.save["level_boss_dead_4"], 1);
  // The cut-scene from the throne hall on: states 7 to 11, then the fight from its state 1.
  long long last = -1;
  for (int state : {7, 8, 9, 10, 11}) {
    const long long at = first(out.trace, "boss", "state", state);
    EXPECT_GT(at, last) << "state " << state;
    last = at;
  }
  const long long fight = first(out.trace, "battle", "op", "start");
  EXPECT_GT(fight, last);
  const long long death = first(out.trace, "death", "who", "boss");
  EXPECT_GT(death, fight);
  const long long end_pause = first(out.trace, "screen", "label", "to_frame");
  EXPECT_GT(end_pause, death);
  EXPECT_GT(first(out.trace, "screen", "label", "art_frame"), end_pause);
  EXPECT_EQ(first(out.trace, "run", "op", "defeat"), -1);
  for (const auto& m : of_kind(out.trace, "miss")) ADD_FAILURE() << m.dump();
}

}  // namespace
}  // namespace mw::test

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

const std::string runs_dir = std::string(MEWRANCE_SOURCE_DIR) + "/tests/scenario/boss_runs/";

// Plays the script with the start option (--boss B or --level L) on a fresh strong squad's save.
Outcome play_on_strong_squad(const std::vector<std::string>& start, const std::string& script,
                             const std::vector<std::string>& pins) {
  TempDir dir;
  std::vector<std::string> edit = {"edit-store", "SharedObject"};
  std::istringstream squad(read_file(runs_dir + "strong_squad.txt"));
  for (std::string line; std::getline(squad, line);)
    if (!line.empty() && line[0] != '#') edit.push_back(line);
  edit.insert(edit.end(), {"--data-dir", dir.path()});
  EXPECT_EQ(run_binary(edit).exit_code, 0);
  std::vector<std::string> args = {"--headless", "--script", script, "--trace", dir.path() + "/trace", "--data-dir",
                                   dir.path()};
  args.insert(args.end(), start.begin(), start.end());
  args.insert(args.end(), pins.begin(), pins.end());
  auto r = run_binary(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  Outcome out;
  out.trace = parse_trace(read_file(dir.path() + "/trace"));
  auto store = run_binary({"dump-store", "SharedObject", "--data-dir", dir.path()});
  EXPECT_EQ(store.exit_code, 0) << store.err;
  out.save = nlohmann::json::parse(store.out);
  return out;
}

const Outcome& play(int boss) {
  static std::map<int, Outcome> played;
  if (auto it = played.find(boss); it != played.end()) return it->second;
  return played[boss] = play_on_strong_squad({"--boss", std::to_string(boss)},
                                             runs_dir + "boss_" + std::to_string(boss) + ".txt",
                                             {"--seed", "3", "--date", "2026-06-01T12:00:00"});
}

// The tick of the first line of that kind and field value after tick `after`, or -1.
long long first(const TraceLines& trace, const std::string& kind, const std::string& field, const nlohmann::json& value,
                long long after = -1) {
  for (const auto& line : of_kind(trace, kind))
    if (line.contains(field) && line[field] == value && line["f"].get<long long>() > after) return line["f"];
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

// The cut-scene's states, then the fight from its first state, each after the one before.
void expect_cut_scene_then_fight(const TraceLines& trace, const std::vector<int>& states) {
  long long last = -1;
  for (int state : states) {
    const long long at = first(trace, "boss", "state", state);
    EXPECT_GT(at, last) << "state " << state;
    last = at;
  }
  const long long fight = first(trace, "battle", "op", "start", last);
  EXPECT_GT(fight, last);
  const long long death = first(trace, "death", "who", "boss");
  EXPECT_GT(death, fight);
  const long long end_pause = first(trace, "screen", "label", "to_frame");
  EXPECT_GT(end_pause, death);
  EXPECT_GT(first(trace, "screen", "label", "art_frame"), end_pause);
  EXPECT_EQ(first(trace, "run", "op", "defeat"), -1);
  for (const auto& m : of_kind(trace, "miss")) ADD_FAILURE() << m.dump();
}

// Level 20 played by its stored proof up to the trigger of the cut-scene, and then without
// input through the cut-scene and the fight to the ending screens.
TEST(FinalBossRun, Level20EndsThroughTheCutSceneAndTheFight) {
  TempDir dir;
  const std::string script = dir.path() + "/level_20.txt";
  write_file(script, read_file(std::string(MEWRANCE_SOURCE_DIR) + "/tests/proofs/level_20.script") +
                         "+1 wait-screen to_frame 20000\n+1 wait-screen art_frame 600\n+30 quit\n");
  const Outcome out = play_on_strong_squad({"--level", "20"}, script, {"--seed", "7", "--date", "2026-06-15T12:00:00"});
  EXPECT_EQ(out.save["level_boss_4"], 1);
  EXPECT_EQ(out.save["level_boss_dead_4"], 1);
  expect_cut_scene_then_fight(out.trace, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

TEST(FinalBossRun, GoesThroughTheCutSceneAndTheFightToTheEndingScreens) {
  const Outcome& out = play(4);
  EXPECT_EQ(out.save["level_boss_dead_4"], 1);
  // The cut-scene from the throne hall on: states 7 to 11.
  expect_cut_scene_then_fight(out.trace, {7, 8, 9, 10, 11});
}

}  // namespace
}  // namespace mw::test

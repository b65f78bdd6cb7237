// Replays one stored level proof (tests/proofs/level_NN.script, named by MEWRANCE_PROOF_SCRIPT)
// in the real game, headless, on the proof save with the pinned seed and date: the level must
// reach its goal, and a victory must write the unlock of its result table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/scenario/run_binary.h"
#include "tests/support/trace_capture.h"
#include "tools/prove/proof_settings.h"

namespace mw::test {
namespace {

// The save key the victory table of level L sets: the boss run after levels 4, 8 and 12, else
// the next level.
std::string unlock_key(int level) {
  if (level % 4 == 0 && level <= 12) return "level_boss_" + std::to_string(level / 4);
  return "level_" + std::to_string(level + 1);
}

nlohmann::json save_of(const std::string& dir) {
  RunResult r = run_binary({"dump-store", "SharedObject", "--data-dir", dir});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return r.exit_code == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

TEST(Proof, ReplaysToItsGoal) {
  const char* script = std::getenv("MEWRANCE_PROOF_SCRIPT");
  ASSERT_NE(script, nullptr) << "MEWRANCE_PROOF_SCRIPT names the proof to replay";
  std::smatch m;
  const std::string name = std::filesystem::path(script).filename().string();
  ASSERT_TRUE(std::regex_match(name, m, std::regex(R"(level_(\d\d)\.script)"))) << name;
  const int level = std::stoi(m[1]);

  TempDir dir;
  std::vector<std::string> edit = {"edit-store", "SharedObject"};
  for (const char* a : proof::save_assignments) edit.push_back(a);
  edit.insert(edit.end(), {"--data-dir", dir.path()});
  RunResult made = run_binary(edit);
  ASSERT_EQ(made.exit_code, 0) << made.err;
  const std::string key = unlock_key(level);
  if (level != proof::boss_zone_level) {
    ASSERT_NE(save_of(dir.path()).value(key, 0.0), 1.0) << key << " before the run";
  }

  const std::string trace = dir.path() + "/trace.jsonl";
  RunResult run = run_binary({"--headless", "--level", std::to_string(level), "--seed", std::to_string(proof::seed),
                              "--date", proof::date, "--script", script, "--trace", trace, "--data-dir", dir.path()});
  ASSERT_EQ(run.exit_code, 0) << run.err;

  const TraceLines lines = parse_trace(read_file(trace));
  bool goal = false;
  for (const auto& l : of_kind(lines, "run"))
    goal = goal || (l.value("op", "") == proof::goal_op(level) && l.value("level", 0) == level);
  EXPECT_TRUE(goal) << "no run line op=" << proof::goal_op(level) << " for level " << level;
  EXPECT_TRUE(of_kind(lines, "fall").empty()) << "the proof's squad fell";
  if (level != proof::boss_zone_level) {
    EXPECT_EQ(save_of(dir.path()).value(key, 0.0), 1.0) << key;
  }
}

}  // namespace
}  // namespace mw::test

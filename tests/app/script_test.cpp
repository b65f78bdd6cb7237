#include "app/script.h"

#include <gtest/gtest.h>

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/main_queue.h"

namespace mw {
namespace {

TEST(Script, ParsesStepsCommentsAndRelativeTimes) {
  std::string error;
  auto steps = parse_script("# start\n10 tap 1 2\n\n+5 key-down 38 # jump\n+0 wait-screen mem 30\n", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 3u);
  EXPECT_EQ((*steps)[0].when, 10);
  EXPECT_FALSE((*steps)[0].relative);
  EXPECT_TRUE((*steps)[1].relative);
  EXPECT_EQ((*steps)[1].args, std::vector<std::string>{"38"});
  EXPECT_EQ((*steps)[2].line, 5);
}

TEST(Script, MalformedLinesNameTheirLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x tap 1 2", "line 1"},        {"5", "line 1"},           {"5 fly", "line 1"},
      {"1 tap\n", "line 1"},          {"1 tap 1 2\n2 tap a b", "line 2"}, {"1 wait-screen mem x", "line 1"},
      {"-3 tap 1 2", "line 1"},       {"1 quit now", "line 1"}};
  for (const auto& [text, where] : cases) {
    std::string error;
    EXPECT_FALSE(parse_script(text, error)) << text;
    EXPECT_NE(error.find(where), std::string::npos) << text << ": " << error;
  }
}

TEST(Script, StepsRunOnTheirTicksAndWaitsHold) {
  std::string error;
  auto steps = parse_script("2 key-down 38\n+1 wait-screen mem 5\n+2 key-up 38\n", error);
  ASSERT_TRUE(steps);
  Stage& stage = runtime::stage();
  std::vector<std::pair<std::string, int>> keys;
  stage.add_event_callback(event::key_down, [&](Event& e) { keys.emplace_back("down", e.key_code); });
  stage.add_event_callback(event::key_up, [&](Event& e) { keys.emplace_back("up", e.key_code); });
  std::string screen = "";
  ScriptRunner::Hooks hooks;
  hooks.stage = &stage;
  hooks.current_screen = [&] { return screen; };
  ScriptRunner runner(std::move(*steps), hooks);
  std::vector<ScriptRunner::Status> status;
  for (long long tick = 1; tick <= 8; ++tick) {
    if (tick == 5) screen = "mem";  // the wait began at tick 3 and ends here
    status.push_back(runner.on_tick(tick));
    main_queue().drain();
    if (tick == 6) {
      EXPECT_EQ(keys.size(), 1u);
    }
  }
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{{"down", 38}, {"up", 38}}));
  EXPECT_EQ(status.back(), ScriptRunner::Status::done);
  runtime::reset();
}

TEST(Script, AWaitPastItsLimitFails) {
  std::string error;
  auto steps = parse_script("1 wait-screen map_frame 3\n", error);
  ASSERT_TRUE(steps);
  ScriptRunner::Hooks hooks;
  hooks.current_screen = [] { return std::string("mem"); };
  ScriptRunner runner(std::move(*steps), hooks);
  ScriptRunner::Status s = ScriptRunner::Status::running;
  for (long long tick = 1; tick <= 10 && s == ScriptRunner::Status::running; ++tick) s = runner.on_tick(tick);
  EXPECT_EQ(s, ScriptRunner::Status::failed);
  EXPECT_NE(runner.error().find("map_frame"), std::string::npos);
}

}  // namespace
}  // namespace mw

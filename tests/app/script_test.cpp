/*
 * Covers a script's whole path: parse_script turns text into steps or an error naming the line,
 * and ScriptRunner carries the steps out as on_tick is called with rising ticks. Waits end through
 * the current_screen hook or through trace lines handed to observe. Cases with key steps share the
 * runtime's stage, so they reset the runtime when done, and they drain the main queue after each
 * tick.
 */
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
  // Among the rows, 1 + 9223372036854775807 does not fit a 64-bit tick and must be refused, not
  // wrapped round. In the last row the relative step lands on 10 + 20 = 30, so the absolute tick
  // 25 after it goes backwards. Ticks must not fall, whichever way they are written.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x tap 1 2", "line 1"},        {"5", "line 1"},           {"5 fly", "line 1"},
      {"1 tap\n", "line 1"},          {"1 tap 1 2\n2 tap a b", "line 2"}, {"1 wait-screen mem x", "line 1"},
      {"-3 tap 1 2", "line 1"},       {"1 quit now", "line 1"},
      {"1 tap 1 1\n+9223372036854775807 quit", "line 2"},  {"1 wait-screen mem 9223372036854775807", "line 1"},
      {"1 wait-trace", "line 1"},     {"1 wait-trace run =go", "line 1"}, {"1 wait-trace run op=go soon", "line 1"},
      {"1 wait-trace run 5 6", "line 1"}, {"1 wait-trace run op=go 5 6", "line 1"},
      {"10 tap 1 1\n5 tap 1 1", "line 2: tick 5 is before tick 10"},
      {"10 tap 1 1\n+20 tap 1 1\n25 tap 1 1", "line 3: tick 25 is before tick 30"}};
  for (const auto& [text, where] : cases) {
    std::string error;
    EXPECT_FALSE(parse_script(text, error)) << text;
    EXPECT_NE(error.find(where), std::string::npos) << text << ": " << error;
  }
}

TEST(Script, StepsRunOnTheirTicksAndWaitsHold) {
  std::string error;
  // A relative step after a wait counts from the tick the wait ended. The wait starts at 2 + 1 = 3
  // and ends at 5, so key-up is due at 5 + 2 = 7.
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
    // Counted from the start of the wait, key-up would have come at 3 + 2 = 5, and two keys would
    // be here by now.
    if (tick == 6) {
      EXPECT_EQ(keys.size(), 1u);
    }
  }
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{{"down", 38}, {"up", 38}}));
  EXPECT_EQ(status.back(), ScriptRunner::Status::done);
  runtime::reset();
}

TEST(Script, AStepWhoseTickPassedDuringAWaitRunsAtOnce) {
  std::string error;
  auto steps = parse_script("1 wait-screen mem 50\n10 key-down 38\n10 key-up 38\n", error);
  ASSERT_TRUE(steps) << error;
  Stage& stage = runtime::stage();
  // Pairs of tick and key code; a release is stored as the negative code, so one list shows both
  // the order and the time.
  std::vector<std::pair<long long, int>> keys;
  // The callbacks and the screen hook capture this variable by reference, so the loop below must
  // advance this one and not declare its own.
  long long tick = 0;
  stage.add_event_callback(event::key_down, [&](Event& e) { keys.emplace_back(tick, e.key_code); });
  stage.add_event_callback(event::key_up, [&](Event& e) { keys.emplace_back(tick, -e.key_code); });
  ScriptRunner::Hooks hooks;
  hooks.stage = &stage;
  hooks.current_screen = [&] { return std::string(tick >= 20 ? "mem" : "preloader"); };
  ScriptRunner runner(std::move(*steps), hooks);
  for (tick = 1; tick <= 25; ++tick) {
    runner.on_tick(tick);
    main_queue().drain();
  }
  // The wait holds until tick 20, when both steps due at 10 are overdue. They run in that same
  // tick, in script order, and are neither dropped nor spread over later ticks.
  EXPECT_EQ(keys, (std::vector<std::pair<long long, int>>{{20, 38}, {20, -38}}));
  runtime::reset();
}

// The error of a script: its parse error, or the one it fails with when run on a stage where
// nothing is named and the screen stays "mem".
std::string error_of(const std::string& script) {
  std::string error;
  auto steps = parse_script(script, error);
  if (!steps) return error;
  ScriptRunner::Hooks hooks;
  hooks.stage = &runtime::stage();
  hooks.current_screen = [] { return std::string("mem"); };
  ScriptRunner runner(std::move(*steps), hooks);
  // Ten ticks are enough for the waits passed in, whose limit is 3. The loop stops as soon as the
  // runner is no longer running, so the error is the first one met.
  for (long long tick = 1; tick <= 10 && runner.on_tick(tick) == ScriptRunner::Status::running; ++tick) main_queue().drain();
  runtime::reset();
  return runner.error();
}

TEST(Script, ErrorsQuoteAtMost200CharactersOfAName) {
  const std::string name(100'000, 'n');
  const std::string shown = name.substr(0, 200) + "...";
  std::string accented;
  // Each letter takes two bytes, so 200 characters are 400 bytes. A cut counted in bytes would
  // show only half as many.
  for (int i = 0; i < 300; ++i) accented += "\u00e9";
  const std::string accented_shown = accented.substr(0, 400) + "...";
  struct Row {
    const char* what;
    std::string script;
    std::string quoted;  // the part of the name the error shows
  };
  // In the time row the unreadable word starts with the digit 1, which takes one of the 200 places
  // and leaves 199 for the name.
  const std::vector<Row> rows = {
      {"time", "1" + name + " tap 1 1", "1" + name.substr(0, 199) + "..."},
      {"event", "1 " + name, shown},
      {"event of two-byte characters", "1 " + accented, accented_shown},
      {"coordinate", "1 tap 1 " + name, shown},
      {"wait limit", "1 wait-screen mem " + name, shown},
      {"trace wait argument", "1 wait-trace run " + name + " 5", shown},
      {"object to tap", "1 tap-name " + name, shown},
      {"screen to wait for", "1 wait-screen " + name + " 3", shown},
      {"trace line to wait for", "1 wait-trace " + name + " 3", shown},
  };
  for (const Row& row : rows) {
    const std::string error = error_of(row.script);
    EXPECT_NE(error.find("script line 1: "), std::string::npos) << row.what << ": " << error.substr(0, 300);
    EXPECT_NE(error.find(row.quoted), std::string::npos) << row.what << ": " << error.substr(0, 300);
    // The bound catches an error that shows the shortened name and also repeats it in full. The
    // accented name has 600 bytes, above the bound of 403 + 100.
    EXPECT_LT(error.size(), row.quoted.size() + 100) << row.what << ": " << error.substr(0, 300);
  }
}

TEST(Script, AWaitPastItsLimitFails) {
  std::string error;
  auto steps = parse_script("1 wait-screen map_frame 3\n", error);
  ASSERT_TRUE(steps);
  ScriptRunner::Hooks hooks;
  hooks.current_screen = [] { return std::string("mem"); };
  ScriptRunner runner(std::move(*steps), hooks);
  ScriptRunner::Status s = ScriptRunner::Status::running;
  // The screen stays "mem", so only the limit of 3 can end the wait; ten ticks bound the loop
  // should it never fail.
  for (long long tick = 1; tick <= 10 && s == ScriptRunner::Status::running; ++tick) s = runner.on_tick(tick);
  EXPECT_EQ(s, ScriptRunner::Status::failed);
  EXPECT_NE(runner.error().find("map_frame"), std::string::npos);
}

TEST(Script, AWaitForATraceLineHoldsUntilAMatchingLineTracedAfterTheStepBefore) {
  std::string error;
  // The wait begins in tick 1 with the first key. The match is observed after tick 3, so the
  // runner first sees it in tick 4, and +1 puts the second key on tick 5.
  auto steps = parse_script("1 key-down 40\n+0 wait-trace tip n=2 20\n+1 key-down 38\n", error);
  ASSERT_TRUE(steps) << error;
  Stage& stage = runtime::stage();
  std::vector<std::pair<long long, int>> keys;
  long long tick = 0;
  stage.add_event_callback(event::key_down, [&](Event& e) { keys.emplace_back(tick, e.key_code); });
  ScriptRunner::Hooks hooks;
  hooks.stage = &stage;
  ScriptRunner runner(std::move(*steps), hooks);
  auto line = [](const char* text) { return nlohmann::ordered_json::parse(text); };
  runner.observe(line(R"({"f":0,"ev":"tip","n":2})"));  // before the step before it: too early
  for (tick = 1; tick <= 6; ++tick) {
    runner.on_tick(tick);
    main_queue().drain();
    if (tick == 2) {
      // Neither line may end the wait: the first has the right event with another value, the
      // second the right value with another event.
      runner.observe(line(R"({"f":2,"ev":"tip","n":1})"));
      runner.observe(line(R"({"f":2,"ev":"sound","n":2})"));
    }
    // Numbers match by value, so 2.0 satisfies n=2, and fields the script does not mention, such
    // as op, do no harm.
    if (tick == 3) runner.observe(line(R"({"f":3,"ev":"tip","n":2.0,"op":"show"})"));
  }
  EXPECT_EQ(keys, (std::vector<std::pair<long long, int>>{{1, 40}, {5, 38}}));
  runtime::reset();
}

TEST(Script, AWaitForATraceLinePastItsLimitFailsNamingIt) {
  std::string error;
  auto steps = parse_script("1 wait-trace run op=victory 3\n", error);
  ASSERT_TRUE(steps) << error;
  ScriptRunner runner(std::move(*steps), ScriptRunner::Hooks{});
  ScriptRunner::Status s = ScriptRunner::Status::running;
  long long tick = 1;
  for (; tick <= 10 && s == ScriptRunner::Status::running; ++tick) {
    // A line of the awaited event arrives before every tick, but with another op, so it must
    // neither end the wait nor extend its limit.
    runner.observe(nlohmann::ordered_json::parse(R"({"ev":"run","op":"defeat"})"));
    s = runner.on_tick(tick);
  }
  EXPECT_EQ(s, ScriptRunner::Status::failed);
  // The loop raises tick once more after the failing call, hence the subtraction. A wait begun in
  // tick 1 with a limit of 3 fails in tick 1 + 3 = 4.
  EXPECT_EQ(tick - 1, 4);
  EXPECT_EQ(runner.error(), "script line 1: no trace line run op=victory within 3 frames");
}

}  // namespace
}  // namespace mw

/*
 * Feeds command lines to parse_options and checks the fields or the refusal that comes back. The
 * cases go through parse, which supplies the program name, so they list only the words after it.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

std::optional<Options> parse(std::vector<std::string> args, std::string* error_out = nullptr) {
  // The arguments are taken by value, so the insertion leaves the caller's list untouched; the
  // refusal cases still print c[0] afterwards.
  args.insert(args.begin(), "mewrance");
  std::string error;
  auto o = parse_options(args, error);
  if (error_out) *error_out = error;
  return o;
}

TEST(Options, EveryOptionLandsInItsField) {
  auto o = parse({"--headless", "--frames", "120", "--script", "s.txt", "--seed", "7", "--date", "2026-12-25T08:00:00",
                  "--platform", "IOS", "--data-dir", "/tmp/d", "--config-url", "https://c.example/x", "--trace", "-",
                  "--assets", "/p", "--screenshot", "30:a.png", "--screenshot", "60:b.png"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->script_file, "s.txt");
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->date, "2026-12-25T08:00:00");
  EXPECT_EQ(o->platform, "IOS");
  EXPECT_EQ(o->data_dir, "/tmp/d");
  EXPECT_EQ(o->config_url, "https://c.example/x");
  EXPECT_EQ(o->trace_file, "-");
  EXPECT_EQ(o->assets_dir, "/p");
  ASSERT_EQ(o->screenshots.size(), 2u);
  // A repeated --screenshot adds an entry in the order given: "60:b.png" is split at the colon
  // into frame 60 and file b.png.
  EXPECT_EQ(o->screenshots[1].frame, 60);
  EXPECT_EQ(o->screenshots[1].file, "b.png");
}

TEST(Options, CommandsTakeTheirArguments) {
  auto o = parse({"dump-store", "SharedObject", "--data-dir", "/d"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->command, "dump-store");
  EXPECT_EQ(o->args, std::vector<std::string>{"SharedObject"});
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
  // The screenshot rows fail for different reasons: a frame that is no number, an empty file name
  // and a missing colon. "12x" shows that digits followed by other characters are no number.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--seed", "abc"}, {"--screenshot", "x:y.png"},
      {"--screenshot", "30:"}, {"--screenshot", "30"}, {"--nope"}, {"fly"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c, &error)) << c[0];
    EXPECT_FALSE(error.empty()) << c[0];
  }
}

TEST(Options, ARunIsChosenOnce) {
  // The repetition itself is refused, even when both values agree, as in the --boss row.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--headless", "--level", "3", "--level", "4"}, "--level may be given only once"},
      {{"--headless", "--boss", "2", "--boss", "2"}, "--boss may be given only once"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << message;
    EXPECT_EQ(error, message);
  }
}

}  // namespace
}  // namespace mw

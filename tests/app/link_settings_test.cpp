/*
 * Loads links.json from a temporary folder and compares the links before and after. The link
 * settings outlive a single load, so the fixture resets them after each case; otherwise an
 * override would leak into the next test. Expected defaults are read at run time, not written out
 * here.
 */
#include "app/link_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/services/log.h"
#include "shell/links.h"
#include "tests/support/trace_capture.h"

namespace mw {
namespace {
namespace fs = std::filesystem;

class LinkSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name together keep the folders of different cases apart.
    dir_ = fs::temp_directory_path() / ("mewrance-links-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    set_log_quiet(true);
  }
  void TearDown() override {
    reset_link_settings();
    set_log_quiet(false);
    fs::remove_all(dir_);
  }
  void write(const std::string& text) { std::ofstream(dir_ / "links.json") << text; }
  fs::path dir_;
};

TEST_F(LinkSettings, NoFileKeepsTheDefaults) {
  std::string before = link_setting(Link::portal);
  load_link_settings(dir_.string());
  EXPECT_EQ(link_setting(Link::portal), before);
}

TEST_F(LinkSettings, KnownNamesOverrideAndOthersAreSkipped) {
  // Only portal is a known name with a string value. The number 5 must leave the developer link as
  // it was, and the unknown name must not stop the load.
  write(R"({"portal": "https://games.example.org/", "developer": 5, "nonsense": "x"})");
  std::string developer = link_setting(Link::developer);
  load_link_settings(dir_.string());
  EXPECT_EQ(link_setting(Link::portal), "https://games.example.org/");
  EXPECT_EQ(link_setting(Link::developer), developer);
}

TEST_F(LinkSettings, AFileThatIsNotAnObjectIsIgnoredWithOneLogLine) {
  const std::string portal = link_setting(Link::portal);
  struct Row {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Row> rows = {
      {"an array", [this] { write("[1, 2]"); }},
      {"half an object", [this] { write("{\"portal\": "); }},
      {"a string", [this] { write("\"just text\""); }},
      {"nothing", [this] { write(""); }},
      {"a folder", [this] { fs::create_directory(dir_ / "links.json"); }},
  };
  for (const Row& row : rows) {
    // Each row needs the name free: the last row creates a folder where the row before left a
    // file.
    fs::remove_all(dir_ / "links.json");
    row.make();
    // A new capture for each row makes the count of one log line apply to that row alone.
    test::TraceCapture trace;
    trace.start();
    load_link_settings(dir_.string());
    trace.stop();
    auto logs = test::of_kind(trace.lines(), "log");
    ASSERT_EQ(logs.size(), 1u) << row.what;
    EXPECT_NE(logs[0]["text"].get<std::string>().find("links.json: not a JSON object of link settings"),
              std::string::npos)
        << row.what;
    EXPECT_EQ(link_setting(Link::portal), portal) << row.what;
  }
}

}  // namespace
}  // namespace mw

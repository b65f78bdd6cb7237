// The host's settings file of the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/host_settings.h"
#include "platform/services/log.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

// Each case has a folder of its own, created only when load is called and removed with the
// fixture.
class HostSettingsTest : public ::testing::Test {
 protected:
  // Quiet logging does not keep log lines from the trace, which the last test relies on.
  HostSettingsTest() { set_log_quiet(true); }
  ~HostSettingsTest() override {
    set_log_quiet(false);
    std::filesystem::remove_all(dir);
  }
  host::HostSettings load(const std::string& text) {
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read. A second call in one test overwrites the first file.
    std::ofstream(dir / "host.json") << text;
    return host::load_host_settings(dir.string());
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mewrance_host_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(HostSettingsTest, DefaultsContactNoAddress) {
  const host::HostSettings s = host::load_host_settings("");
  EXPECT_EQ(s.urlJson(host::OsFlags{true, false}), "");
  EXPECT_EQ(s.urlJson(host::OsFlags{false, true}), "");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the port open.
  EXPECT_EQ(s.store_address.rfind("http://127.0.0.1", 0), 0u);
}

TEST_F(HostSettingsTest, ReadsEachSettingAndTheSystemsAddressesApart) {
  const host::HostSettings s = load(R"({"configUrlAndroid":"http://127.0.0.1:9/a.json","configUrlIOS":"http://127.0.0.1:9/i.json",
    "storeAddress":"https://store.invalid/","httpTimeoutMs":200,"adverts":"fail","advertLoadMs":10,"advertShowMs":20,
    "videoSupported":false})");
  EXPECT_EQ(s.urlJson(host::OsFlags{true, false}), "http://127.0.0.1:9/a.json");
  EXPECT_EQ(s.urlJson(host::OsFlags{false, true}), "http://127.0.0.1:9/i.json");
  // With neither system flag set, the choice falls to the Android address.
  EXPECT_EQ(s.urlJson(host::OsFlags{}), "http://127.0.0.1:9/a.json") << "the desktop asks for the Android address";
  EXPECT_EQ(s.store_address, "https://store.invalid/");
  EXPECT_EQ(s.http_timeout_ms, 200);
  EXPECT_EQ(s.stand_ins.answer, host::StandInAnswer::fail);
  EXPECT_EQ(s.stand_ins.load_ms, 10);
  EXPECT_EQ(s.stand_ins.show_ms, 20);
  EXPECT_FALSE(s.stand_ins.video_supported);
}

TEST_F(HostSettingsTest, WrongValuesAreSkippedAndABrokenFileIgnored) {
  // Each known setting fails in its own way: a timeout of zero, a number far beyond any integer
  // type, a word that is no answer, and a number where text is needed. Each keeps its default
  // without affecting the others.
  const host::HostSettings s = load(R"({"httpTimeoutMs":0,"advertShowMs":1e300,"adverts":"maybe","configUrlIOS":7,"other":1})");
  const host::HostSettings defaults;
  EXPECT_EQ(s.http_timeout_ms, defaults.http_timeout_ms);
  EXPECT_EQ(s.stand_ins.show_ms, defaults.stand_ins.show_ms);
  EXPECT_EQ(s.stand_ins.answer, defaults.stand_ins.answer);
  EXPECT_EQ(s.urlJsonIOS, "");
  // The text stops in the middle of the object, so nothing can be taken from it.
  EXPECT_EQ(load("{\"adverts\":").stand_ins.answer, defaults.stand_ins.answer);
}

TEST_F(HostSettingsTest, ASkippedNameIsLoggedAsPlainTextOnItsLine) {
  TraceCapture trace;
  trace.start();
  // The raw string passes the escapes on to the JSON parser, so the name really holds a line break
  // and an escape character. Both must come out as visible \x codes; written as they are, the
  // break would start a second log line.
  load(R"({"x\n[host] forged\u001b[2J":1})");
  const auto lines = trace.of_kind("log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["text"], (dir / "host.json").string() + R"(: skipped the setting 'x\x0A[host] forged\x1B[2J')");
}

}  // namespace
}  // namespace mw::test

// The opener passes only http and https addresses on, as one argument of the desktop
// opener, and never through a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/log.h"
#include "platform/services/trace.h"
#include "platform/services/url_opener.h"

namespace mw {
namespace {

using namespace std::string_literals;

// Records what open_url hands on and what it traces; restores the defaults afterwards.
class UrlOpenerTest : public ::testing::Test {
 protected:
  // Both hooks are process-wide and hold this, so TearDown() must remove them before the fixture
  // is destroyed.
  void SetUp() override {
    set_log_quiet(true);
    trace::set_sink([this](const std::string& line) {
      const auto event = nlohmann::json::parse(line);
      if (event["ev"] == "url") traced_.push_back(event["address"]);
    });
    set_url_launcher([this](const std::vector<std::string>& argv) {
      // Reports success without starting a process, so no test using this launcher opens a
      // browser.
      launched_.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // Puts the real launcher back, since a test may have replaced the recording one.
    set_url_launcher(spawn_detached);
    trace::set_sink({});
    set_log_quiet(false);
  }

  // One argument list per launch, in call order.
  std::vector<std::vector<std::string>> launched_;
  std::vector<std::string> traced_;
};

// The s suffix on the entry with \0 keeps the bytes after the NUL; as a plain literal it would
// shrink to an acceptable address.
const std::string hostile_addresses[] = {
    "file:///etc/passwd",
    "javascript:alert(1)",
    "; rm -rf /",
    "http://a b",
    "-x",
    "",
    "ftp://x",
    "http://",
    "https://",
    "data:text/html,<script>alert(1)</script>",
    "http://example.com/\nfile:///etc/passwd",
    "http://example.com/\r\nX: y",
    "http://example.com/\t",
    " http://example.com/",
    "http://example.com/ ",
    "http://example.com/\0evil"s,
    "http://example.com/`id`",
    "http://example.com/\"quoted\"",
    "http://example.com/a|b",
    "http://example.com/%zz",
    "http://example.com/%4",
    "http://exam ple.com/",
    "http:example.com",
    "http:/example.com",
    "httpx://example.com",
    "mailto:someone@example.com",
    "http://user@/path",
    "http://example.com:80a/",
    "http://[]/",
    "http://[::1/",
    "http://ex\xc3\xa4mple.com/",
    "--help",
};

TEST_F(UrlOpenerTest, RefusesEverythingButHttpAndHttpsAddresses) {
  for (const auto& address : hostile_addresses) {
    // Dumped as ASCII JSON so that control characters show up as escapes in a failure message.
    SCOPED_TRACE(nlohmann::json(address).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
    EXPECT_FALSE(is_openable_address(address));
    EXPECT_FALSE(open_url(address));
  }
  // Checked after the loop: a refused address may reach neither the launcher nor the trace.
  EXPECT_TRUE(launched_.empty());
  EXPECT_TRUE(traced_.empty());
}

const std::string good_addresses[] = {
    "http://example.com",
    "https://example.com/",
    "HTTPS://Example.COM/Path",
    "hTtP://example.com:8080/a/b?c=d&e=f#top",
    "https://store.example/store/apps/details?id=com.example.game",
    "https://user:pw@example.com/%20x",
    "http://127.0.0.1:9/",
    "http://[::1]:8080/",
    "https://example.com/a;b,c'd(e)*+!$~",
};

TEST_F(UrlOpenerTest, PassesHttpAndHttpsAddressesAsOneArgument) {
  for (const auto& address : good_addresses) {
    SCOPED_TRACE(address);
    EXPECT_TRUE(is_openable_address(address));
    EXPECT_TRUE(open_url(address));
    // Stops here on an empty list, because back() would be undefined.
    ASSERT_FALSE(launched_.empty());
    EXPECT_EQ(launched_.back(), (std::vector<std::string>{"xdg-open", address}));
  }
  EXPECT_EQ(launched_.size(), std::size(good_addresses));
  EXPECT_EQ(traced_, std::vector<std::string>(std::begin(good_addresses), std::end(good_addresses)));
}

TEST_F(UrlOpenerTest, HeadlessOnlyTraces) {
  // With an empty launcher, open_url() still filters and traces, and counts an accepted address as
  // success.
  set_url_launcher({});
  EXPECT_TRUE(open_url("https://example.com/"));
  EXPECT_FALSE(open_url("file:///etc/passwd"));
  EXPECT_EQ(traced_, std::vector<std::string>{"https://example.com/"});
}

TEST_F(UrlOpenerTest, FailedLaunchIsReported) {
  // The address itself is acceptable, so the false result can come only from the launcher.
  set_url_launcher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(open_url("https://example.com/"));
}

// The real launcher: shell syntax in an argument stays a literal part of that argument.
TEST(SpawnDetachedTest, PassesArgumentsLiterallyWithoutAShell) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mewrance-spawn-" + std::to_string(::getpid()));
  // Removes what an earlier run with the same process id may have left.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // One file name containing shell syntax. A shell would split it and run two touch commands, the
  // first creating "a".
  const fs::path literal = dir / "a; touch b";

  ASSERT_TRUE(spawn_detached({"touch", literal.string()}));
  // The launch may return before touch has done its work, so the test polls every 5 ms for up to
  // 20 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(literal) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

  EXPECT_TRUE(fs::exists(literal));
  EXPECT_FALSE(fs::exists(dir / "a"));  // what a shell would have made of it
  fs::remove_all(dir);
}

TEST(SpawnDetachedTest, MissingProgramFails) {
  set_log_quiet(true);
  EXPECT_FALSE(spawn_detached({"mewrance-no-such-program"}));
  // An empty argument list names no program and must fail as well.
  EXPECT_FALSE(spawn_detached({}));
  set_log_quiet(false);
}

}  // namespace
}  // namespace mw

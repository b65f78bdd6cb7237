// The remote config at start against a local server: every answer ends in its outcome, the
// loop keeps turning while an answer is slow, and the advert manager exists on mobile systems
// whatever came back (except a text that is no config at all).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/config_document.h"
#include "host/host.h"
#include "host_fixture.h"
#include "platform/curl/http_curl.h"
#include "platform/null/audio_null.h"
#include "tests/platform/local_http_server.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

using namespace std::chrono_literals;

// The adjacent raw literals join into one line of JSON. Flags and numbers such as isShow and
// timeWait are strings here, not JSON booleans or numbers. The ok branch of the outcome test
// relies on isShow being "true".
const std::string valid_document =
    R"({"ads":{"videoAdsID":"game-7","appID":"app-1","isTest":"false","bannerID":"banner-1","interID":"inter-1",)"
    R"("timeWait":"60","isShow":"true"},"iconConfig":{"iconCount":"2"},"featured":{"name":"A"},"moreGames":[]})";

// One request and how it must end. The path is looked up on the local server, except that an empty
// path makes start() configure an empty address instead of a URL.
struct ConfigCase {
  std::string name;
  std::string path;
  host::ConfigOutcome outcome;
};

class RemoteConfigTest : public HostFixture, public ::testing::WithParamInterface<ConfigCase> {
 protected:
  // Registers the bodies that the fixture supplies itself. Paths used by the cases but absent
  // here, such as /slow, /drip and /moved, have to be answered by LocalHttpServer on its own.
  RemoteConfigTest() {
    server.serve("/android.json", valid_document);
    server.serve("/ios.json", valid_document);
    // The comma before the closing brace is what makes this text invalid JSON.
    server.serve("/malformed.json", R"({"ads": {"isShow": "true",}})");
    server.serve("/array.json", "[1, 2, 3]");
    // The three leading bytes are the UTF-8 byte order mark. The case for this path expects ok, so
    // the mark must be skipped before parsing.
    server.serve("/bom.json", "\xEF\xBB\xBF" + valid_document);
    server.serve("/deep.json", std::string(100, '[') + std::string(100, ']'));
    // The padding alone is config_max_bytes long and the JSON around it adds 10 bytes, so the body
    // is just over the cap while still being well-formed. It therefore ends as error for its size,
    // not as invalid for its content.
    server.serve("/big.json", "{\"pad\":\"" + std::string(host::config_max_bytes, 'x') + "\"}");
    server.serve("/comment.json", "{/* no */}");
  }
  // The order matters: the host was built on *http, so it goes first. Draining last runs whatever
  // was still queued for the main thread while the fixture's other members are alive.
  ~RemoteConfigTest() override {
    host_.reset();
    http.reset();  // joins the worker
    main_queue().drain();
  }

  // Builds a host for one system and starts it. It may be called again within a test: the new host
  // is constructed before the assignment destroys the old one, and init() runs after that.
  void start(host::OsFlags os, const std::string& android_path, const std::string& ios_path = "/ios.json") {
    host::HostSettings settings;
    settings.urlJsonAndroid = android_path.empty() ? "" : server.url(android_path);
    settings.urlJsonIOS = server.url(ios_path);
    host_ = std::make_unique<host::Host>(
        host::HostContext{*stage, audio, *http, [this](const std::string& name) -> Store& {
                            // Just "soundMgr" gets its own store; any other name resolves to
                            // game_project.
                            return name == "soundMgr" ? sound_mgr : game_project;
                          },
                          [this] { return now; }, os, 1280, nullptr, {}, {}},
        settings);
    host_->init();
  }
  // Turns the loop until the config has ended (bounded); the number of turns it took.
  int run_until_config_ends() {
    int turns = 0;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // The outcome stays empty while the request is under way. If the five seconds run out the
    // function returns normally, so callers must check the outcome themselves.
    while (!host_->config_outcome() && std::chrono::steady_clock::now() < deadline) {
      ++turns;
      host_->poll();
      main_queue().drain();
      // The pause gives the worker time and makes a turn last at least a millisecond, which lets
      // the returned count serve as a rough measure of how long the loop kept running.
      std::this_thread::sleep_for(1ms);
    }
    return turns;
  }

  // Members are destroyed in reverse order, so the server, declared first, outlives the client
  // that talks to it. Keep it above http.
  LocalHttpServer server;
  std::unique_ptr<HttpClient> http = make_curl_http_client(HttpLimits{200ms, 1024 * 1024, 3});
  NullAudio audio{[](std::string_view) { return nullptr; }};
  std::unique_ptr<host::Host> host_;
};

// Runs one answer to its end and checks three things that must agree: the outcome held by the
// host, the single traced host line, and the state of the advert manager.
TEST_P(RemoteConfigTest, EndsInItsOutcomeAndTheAdvertManagerFollows) {
  const ConfigCase& c = GetParam();
  start(android, c.path);
  run_until_config_ends();
  // This must be an ASSERT, because the next line dereferences the optional and an unfinished
  // config would leave it empty.
  ASSERT_TRUE(host_->config_outcome());
  EXPECT_EQ(*host_->config_outcome(), c.outcome);
  const auto traced = trace.of_kind("host");
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0]["outcome"], host::config_outcome_name(c.outcome));
  switch (c.outcome) {
    case host::ConfigOutcome::ok:
      ASSERT_NE(host_->adMgr(), nullptr);
      EXPECT_TRUE(host_->adMgr()->isShow());
      EXPECT_EQ(logs("veltoTag ads init"), std::vector<std::string>{"veltoTag ads init data"});
      break;
    // A failed request still creates the manager, but with no data and with adverts off. That
    // differs from the invalid case below, where no manager exists and its start is not logged.
    case host::ConfigOutcome::error:
      ASSERT_NE(host_->adMgr(), nullptr);
      EXPECT_FALSE(host_->adMgr()->isShow());
      EXPECT_EQ(logs("veltoTag ads init"), std::vector<std::string>{"veltoTag ads init none data"});
      break;
    case host::ConfigOutcome::invalid:
      EXPECT_EQ(host_->adMgr(), nullptr);
      EXPECT_TRUE(logs("veltoTag ads init").empty());
      break;
  }
}

// The error group covers answers that never arrive whole; the invalid group covers bodies that
// arrive but are not an acceptable config. The last case shows that a redirect is followed: had it
// been refused, the outcome would be error, not invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigTest,
    ::testing::Values(ConfigCase{"document", "/android.json", host::ConfigOutcome::ok},
                      ConfigCase{"byte_order_mark", "/bom.json", host::ConfigOutcome::ok},
                      ConfigCase{"not_found", "/nothing.json", host::ConfigOutcome::error},
                      ConfigCase{"server_error", "/broken", host::ConfigOutcome::error},
                      ConfigCase{"silence_past_the_timeout", "/slow", host::ConfigOutcome::error},
                      ConfigCase{"slow_drip", "/drip", host::ConfigOutcome::error},
                      ConfigCase{"cut_short", "/cut", host::ConfigOutcome::error},
                      ConfigCase{"over_the_size_cap", "/big.json", host::ConfigOutcome::error},
                      ConfigCase{"redirect_loop", "/loop", host::ConfigOutcome::error},
                      ConfigCase{"no_address", "", host::ConfigOutcome::error},
                      ConfigCase{"malformed", "/malformed.json", host::ConfigOutcome::invalid},
                      ConfigCase{"comment", "/comment.json", host::ConfigOutcome::invalid},
                      ConfigCase{"not_an_object", "/array.json", host::ConfigOutcome::invalid},
                      ConfigCase{"too_deep", "/deep.json", host::ConfigOutcome::invalid},
                      ConfigCase{"redirect_to_a_text", "/moved", host::ConfigOutcome::invalid}),
    CaseName());

// Builds its host by hand because start() can only form addresses on the running local server,
// while this case needs a port where nothing is expected to listen.
TEST_F(RemoteConfigTest, RefusedConnectionIsAnError) {
  host::HostSettings settings;
  settings.urlJsonAndroid = "http://127.0.0.1:1/android.json";
  host_ = std::make_unique<host::Host>(
      host::HostContext{*stage, audio, *http, [this](const std::string&) -> Store& { return game_project; },
                        [this] { return now; }, android, 1280, nullptr, {}, {}},
      settings);
  host_->init();
  run_until_config_ends();
  // No separate check for a value is needed here: comparing an empty optional with an outcome is
  // simply false, so a timeout fails the test too.
  EXPECT_EQ(host_->config_outcome(), host::ConfigOutcome::error);
}

// With a client limit of 200ms and a pause of about 1ms per turn, a loop that isn't held up makes
// far more than 20 turns. A request made inside poll() would use up the wait in a few.
TEST_F(RemoteConfigTest, TheLoopKeepsTurningWhileTheServerIsSilent) {
  start(android, "/slow");
  EXPECT_GT(run_until_config_ends(), 20) << "the request never blocks a turn";
}

TEST_F(RemoteConfigTest, EachSystemAsksForItsOwnAddress) {
  struct SystemCase {
    host::OsFlags os;
    const char* path;
    bool manager;
  };
  // Desktop asks for the Android address too, but ends without a manager even though the document
  // is valid.
  for (const SystemCase& c : {SystemCase{android, "/android.json", true}, SystemCase{ios, "/ios.json", true},
                              SystemCase{desktop, "/android.json", false}}) {
    // Hits are compared with a count taken in this round, because /android.json is requested in
    // both the first and the third.
    const int before = server.hits(c.path);
    start(c.os, "/android.json");
    run_until_config_ends();
    EXPECT_EQ(server.hits(c.path), before + 1) << c.path;
    EXPECT_EQ(host_->adMgr() != nullptr, c.manager) << c.path;
    EXPECT_EQ(host_->analytics().calls().size(), c.manager ? 2u : 0u);
  }
}

TEST_F(RemoteConfigTest, TheDocumentIsLoggedOnOneLineWithoutControlCharacters) {
  // Holds two control characters: a newline between members, where JSON allows whitespace, and a
  // raw escape byte inside a string. The hex escape ends at the bracket, which is no hex digit.
  server.serve("/forged.json", "{\"ads\":{\"appID\":\"a\"},\n\"x\":\"\x1b[2J\"}");
  start(android, "/forged.json");
  run_until_config_ends();
  const auto lines = logs("veltoTag completeHandler: ");
  // A single entry shows the newline did not split the log. The control characters come out as
  // readable text, 0x0A as \x0A and 0x1B as \x1B, while quotes and brackets are left alone.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "veltoTag completeHandler: {\"ads\":{\"appID\":\"a\"},\\x0A\"x\":\"\\x1B[2J\"}");
}

}  // namespace
}  // namespace mw::test

// The libcurl client against a local server: every request ends in exactly one callback,
// on the main thread, whatever the server does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl/http_curl.h"
#include "platform/services/http.h"
#include "platform/services/main_queue.h"
#include "tests/platform/local_http_server.h"

namespace mw {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using ::testing::HasSubstr;

constexpr std::size_t body_cap = 64 * 1024;
const HttpLimits test_limits{1s, body_cap, 5};

class HttpTest : public ::testing::Test {
 protected:
  void TearDown() override { finish(0); }

  // Starts a GET whose answer is recorded under `url`.
  void get(const std::string& url) {
    client_->get(url, [this, url](HttpResult result) {
      on_main_thread_ = on_main_thread_ && std::this_thread::get_id() == main_thread_;
      results_.emplace_back(url, std::move(result));
    });
  }

  // Drains the main queue until `count` answers came (or a deadline passed), then destroys
  // the client, which joins its worker, and drains once more: whatever was still to come is in.
  const std::vector<std::pair<std::string, HttpResult>>& finish(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (results_.size() < count && std::chrono::steady_clock::now() < deadline) {
      main_queue().drain();
      std::this_thread::sleep_for(2ms);
    }
    client_.reset();
    main_queue().drain();
    return results_;
  }

  test::LocalHttpServer server_;
  std::unique_ptr<HttpClient> client_ = make_curl_http_client(test_limits);
  std::vector<std::pair<std::string, HttpResult>> results_;
  const std::thread::id main_thread_ = std::this_thread::get_id();
  bool on_main_thread_ = true;
};

struct Case {
  const char* name;
  std::string target;  // a path on the local server, or a whole address
  bool ok;
  long status;
  std::string body_or_error;  // the body when ok, a part of the error text otherwise
};

const Case request_cases[] = {
    {"Success", "/ok", true, 200, "hello"},
    {"NotFound", "/missing", false, 404, "HTTP status 404"},
    {"ServerError", "/broken", false, 500, "HTTP status 500"},
    {"SlowServerPastTheTimeout", "/slow", false, 0, "timed out"},
    {"BodyAtTheCap", "/body/65536", true, 200, std::string(body_cap, 'x')},
    {"AnnouncedBodyOverTheCap", "/body/65537", false, 200, "larger than 65536 bytes"},
    {"UnannouncedBodyOverTheCap", "/stream/65537", false, 200, "larger than 65536 bytes"},
    {"RedirectFollowed", "/moved", true, 200, "hello"},
    {"RedirectLoop", "/loop", false, 302, "redirects"},
    {"RedirectToFile", "/to-file", false, 302, "\"file\""},
    {"CutOffBody", "/cut", false, 200, "bytes remaining"},
    {"HeadersJustUnderTheCap", "/many-headers/60", true, 200, "hello"},
    {"HeaderLineOf200KB", "/long-header/204800", false, 200, "response headers larger than 65536 bytes"},
    {"HeadersOf200KBTogether", "/many-headers/200", false, 200, "response headers larger than 65536 bytes"},
    {"FtpAddress", "ftp://127.0.0.1/ok", false, 0, "\"ftp\""},
    {"FileAddress", "file:///etc/passwd", false, 0, "\"file\""},
    {"EmptyAddress", "", false, 0, ""},
    {"AddressWithNul", "http://127.0.0.1/ok\0.example"s, false, 0, "malformed"},
};

class HttpCaseTest : public HttpTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HttpCaseTest, EndsInExactlyOneCallbackOnTheMainThread) {
  const Case& c = GetParam();
  const std::string url = c.target.starts_with("/") ? server_.url(c.target) : c.target;
  get(url);
  const auto& results = finish(1);

  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(on_main_thread_);
  const HttpResult& result = results.front().second;
  EXPECT_EQ(result.ok, c.ok);
  EXPECT_EQ(result.status, c.status);
  if (c.ok) {
    EXPECT_EQ(result.body, c.body_or_error);
    EXPECT_EQ(result.error, "");
  } else {
    EXPECT_EQ(result.body, "");
    EXPECT_THAT(result.error, HasSubstr(c.body_or_error));
    EXPECT_NE(result.error, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, HttpCaseTest, ::testing::ValuesIn(request_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(HttpTest, RedirectLoopStopsAfterFiveRedirects) {
  get(server_.url("/loop"));
  finish(1);
  EXPECT_EQ(server_.hits("/loop"), 6);  // the first request and five redirects
}

TEST_F(HttpTest, RequestsAtOnceEachGetTheirOwnAnswer) {
  const std::vector<std::string> paths = {"/ok", "/missing", "/body/3", "/cut", "/broken"};
  for (const auto& path : paths) get(server_.url(path));
  std::map<std::string, std::vector<HttpResult>> by_url;
  for (auto& [url, result] : finish(paths.size())) by_url[url].push_back(result);

  ASSERT_EQ(by_url.size(), paths.size());
  for (const auto& [url, answers] : by_url) EXPECT_EQ(answers.size(), 1u) << url;
  EXPECT_EQ(by_url[server_.url("/ok")].front().body, "hello");
  EXPECT_EQ(by_url[server_.url("/missing")].front().status, 404);
  EXPECT_EQ(by_url[server_.url("/body/3")].front().body, "xxx");
  EXPECT_FALSE(by_url[server_.url("/cut")].front().ok);
  EXPECT_EQ(by_url[server_.url("/broken")].front().status, 500);
}

TEST_F(HttpTest, DestroyingTheClientCancelsOpenRequestsAtOnce) {
  // A long timeout: the answers below can only come from the cancellation.
  client_ = make_curl_http_client({60s, body_cap, 5});
  get(server_.url("/slow"));
  get(server_.url("/slow"));
  ASSERT_TRUE(server_.wait_for_hit("/slow"));
  const auto& results = finish(0);

  ASSERT_EQ(results.size(), 2u);
  for (const auto& [url, result] : results) {
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "request cancelled");
  }
}

}  // namespace
}  // namespace mw

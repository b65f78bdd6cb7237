// The headless client answers from its canned responses, always through the main queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/null/http_null.h"
#include "platform/services/main_queue.h"

namespace mw {
namespace {

// Covers a success, a configured failure and an address without a response. The last still gets an
// answer, with status 0 and an error naming the address, so a caller is not left waiting.
TEST(NullHttpClientTest, AnswersThroughTheMainQueueOnly) {
  NullHttpClient client;
  client.set_response("https://config.example/app.json", {true, 200, "{\"a\":1}", ""});
  client.set_response("https://config.example/down", {false, 503, "", "HTTP status 503"});
  std::vector<HttpResult> results;
  // Used for three requests, so it is passed as a copy; the copies share results by reference.
  const auto record = [&](HttpResult result) { results.push_back(std::move(result)); };

  client.get("https://config.example/app.json", record);
  client.get("https://config.example/down", record);
  client.get("https://config.example/other", record);
  EXPECT_TRUE(results.empty());  // never inside get()
  main_queue().drain();

  // An ASSERT, because the indexing below would run past the end if an answer were missing. The
  // answers come in the order of the requests.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(results[0].body, "{\"a\":1}");
  EXPECT_FALSE(results[1].ok);
  EXPECT_EQ(results[1].status, 503);
  EXPECT_FALSE(results[2].ok);
  EXPECT_EQ(results[2].status, 0);
  EXPECT_EQ(results[2].error, "no response configured for https://config.example/other");
}

// The second call overwrites the first instead of queueing behind it, so a test can change an
// answer between requests.
TEST(NullHttpClientTest, LaterResponseForTheSameAddressReplacesTheEarlierOne) {
  NullHttpClient client;
  client.set_response("http://a.example/", {true, 200, "old", ""});
  client.set_response("http://a.example/", {true, 200, "new", ""});
  std::string body;
  client.get("http://a.example/", [&](HttpResult result) { body = result.body; });
  main_queue().drain();
  EXPECT_EQ(body, "new");
}

}  // namespace
}  // namespace mw

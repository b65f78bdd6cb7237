// Loading a picture from an address: the HTTP answer goes through the decoder, and every
// outcome arrives as exactly one result on the main queue.
#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/http_null.h"
#include "platform/services/image_loader.h"
#include "platform/services/main_queue.h"

namespace mw {
namespace {

constexpr const char* icon_address = "https://promo.example/icon.png";

// Understands bodies "<w>x<h>" (an image of that size, whatever the side asked for) and
// "broken" (an image whose pixels do not match its size); refuses everything else.
std::optional<RgbaImage> fake_decode(std::string_view bytes, const DecodeLimits&, std::string& error) {
  // Only the two size fields are set, so this acts as a decoder that reports success with a
  // picture that does not hold together; load_image has to notice it, and the test expects
  // "malformed".
  if (bytes == "broken") {
    RgbaImage image;
    image.width = image.height = 2;
    return image;
  }
  // The first number must stop at an 'x' and the second must use up the rest: "3x2" gives 3 and 2,
  // while "3x", "x2" and "3x2 " fall through to the refusal. "0x0" does parse, so refusing it is
  // left to load_image.
  int w = 0, h = 0;
  const char* end = bytes.data() + bytes.size();
  auto [x, e1] = std::from_chars(bytes.data(), end, w);
  if (e1 == std::errc{} && x != end && *x == 'x') {
    auto [rest, e2] = std::from_chars(x + 1, end, h);
    if (e2 == std::errc{} && rest == end) return RgbaImage(w, h, 0xFF102030);
  }
  error = "fake decoder refuses \"" + std::string(bytes) + "\"";
  return std::nullopt;
}

// Returns whatever `done` delivered, so that callers can check for exactly one result. The
// callback writes to the local `results`, so the queue has to be drained before this returns.
std::vector<ImageResult> load(NullHttpClient& http, const std::string& address, ImageLimits limits = {}) {
  std::vector<ImageResult> results;
  load_image(http, fake_decode, address, std::move(limits), [&](ImageResult r) { results.push_back(std::move(r)); });
  EXPECT_TRUE(results.empty()) << "done ran inside load_image";
  main_queue().drain();
  // Picks up anything the first drain left queued, so a duplicate result shows in the count.
  main_queue().drain();
  return results;
}

struct Case {
  const char* what;
  HttpResult response;
  bool ok;
  int width, height;
  const char* error_part;  // for failures: a part of the message besides the address
};

TEST(ImageLoaderTest, EachOutcomeGivesExactlyOneResult) {
  const Case cases[] = {
      {"decoded", {true, 200, "3x2", ""}, true, 3, 2, ""},
      {"largest allowed", {true, 200, "4096x1", ""}, true, 4096, 1, ""},
      {"HTTP failure", {false, 404, "", "HTTP status 404"}, false, 0, 0, "HTTP status 404"},
      {"undecodable bytes", {true, 200, "<html>", ""}, false, 0, 0, "fake decoder refuses \"<html>\""},
      {"too wide", {true, 200, "4097x1", ""}, false, 0, 0, "4097 x 1 pixels"},
      {"too tall", {true, 200, "1x4097", ""}, false, 0, 0, "1 x 4097 pixels"},
      {"empty image", {true, 200, "0x0", ""}, false, 0, 0, "malformed"},
      {"pixels do not match the size", {true, 200, "broken", ""}, false, 0, 0, "malformed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NullHttpClient http;
    http.set_response(icon_address, c.response);
    auto results = load(http, icon_address);
    ASSERT_EQ(results.size(), 1u);
    const ImageResult& r = results.front();
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.image.width, c.width);
    EXPECT_EQ(r.image.height, c.height);
    if (c.ok) {
      EXPECT_EQ(r.error, "");
      // The far corner, at(2, 1) for "3x2", shows that the pixels reach as far as the size says.
      EXPECT_EQ(r.image.at(c.width - 1, c.height - 1), 0xFF102030u);
    } else {
      // rfind from position 0 can match only at the start, so the message has to begin with the
      // address.
      EXPECT_EQ(r.error.rfind(std::string(icon_address) + ": ", 0), 0u) << r.error;
      EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
      EXPECT_TRUE(r.image.pixels.empty());
    }
  }
}

TEST(ImageLoaderTest, DecoderSeesTheWholeBinaryBody) {
  // The length is given because the body holds NUL bytes: built from the literal alone, the string
  // would end after 4 of its 11 bytes.
  const std::string body("\x89PNG\0\xFF\0tail", 11);
  NullHttpClient http;
  http.set_response(icon_address, {true, 200, body, ""});
  std::string seen;
  DecodeLimits asked;
  auto record = [&](std::string_view bytes, const DecodeLimits& limits, std::string&) -> std::optional<RgbaImage> {
    seen = bytes;
    asked = limits;
    return RgbaImage(1, 1);
  };
  int calls = 0;
  load_image(http, record, icon_address, {100, std::make_shared<ImageBudget>(1000)}, [&](ImageResult r) {
    ++calls;
    EXPECT_TRUE(r.ok) << r.error;
  });
  main_queue().drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, body);
  EXPECT_EQ(asked.max_side, 100);
  // The 1 x 1 picture costs 4 bytes, but the decoder is asked before they are taken, so it sees
  // 1000 and not 996.
  EXPECT_EQ(asked.max_bytes, 1000u) << "the decoder learns what the budget has left";
}

// A decoder that ignores the side it is asked for is caught, and a group's budget takes each
// picture it lets through and refuses the one that does not fit, without taking anything for it.
TEST(ImageLoaderTest, TheSideAskedForAndTheBudgetAreHeld) {
  struct Step {
    const char* body;
    bool ok;
    std::size_t left_after;
    const char* error_part;
  };
  struct LimitCase {
    const char* what;
    int max_side;
    std::size_t budget;  // 0: none
    std::vector<Step> steps;
  };
  // A pixel counts as 4 bytes. With 800 bytes, two 10x10 pictures take 400 each and leave 0, so a
  // 1x1 is refused for its 4. With 96 bytes, a 5x5 needs 100 and is refused with the 96 untouched,
  // and a 1x1 then leaves 92.
  const LimitCase cases[] = {
      {"within the side", 10, 0, {{"10x4", true, 0, ""}}},
      {"wider than asked", 10, 0, {{"11x4", false, 0, "11 x 4 pixels, more than the 10 asked for"}}},
      {"taller than asked", 10, 0, {{"4x11", false, 0, "4 x 11 pixels, more than the 10 asked for"}}},
      {"a budget filled exactly, then refused", 100, 800,
       {{"10x10", true, 400, ""},
        {"10x10", true, 0, ""},
        {"1x1", false, 0, "the picture would take 4 bytes, more than the 0 left for it"}}},
      {"a picture too large for the budget leaves room for a smaller one", 100, 96,
       {{"5x5", false, 96, "the picture would take 100 bytes, more than the 96 left for it"}, {"1x1", true, 92, ""}}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One budget lasts through the case's whole list of steps, while the client is new for each
    // step; a budget of 0 becomes a null pointer, meaning no budget at all.
    auto budget = c.budget ? std::make_shared<ImageBudget>(c.budget) : nullptr;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.body);
      NullHttpClient http;
      http.set_response(icon_address, {true, 200, step.body, ""});
      auto results = load(http, icon_address, {c.max_side, budget});
      ASSERT_EQ(results.size(), 1u);
      EXPECT_EQ(results[0].ok, step.ok) << results[0].error;
      // A step that succeeds has an empty `error_part`, which is found in any text, so this line
      // tests failures only.
      EXPECT_NE(results[0].error.find(step.error_part), std::string::npos) << results[0].error;
      if (budget) {
        EXPECT_EQ(budget->left(), step.left_after);
      }
    }
  }
}

}  // namespace
}  // namespace mw

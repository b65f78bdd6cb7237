// The promotion icons: their layout, the entries they show, the taps and the images.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/more_game.h"
#include "host_fixture.h"
#include "platform/display/container.h"
#include "platform/display/picture.h"
#include "platform/display/text_field.h"
#include "platform/null/http_null.h"
#include "platform/services/image_shrink.h"
#include "platform/services/url_opener.h"

namespace mw::test {
namespace {

// A "decoder" that reads "WxH" as a picture of that size, shrunk to fit the side asked for.
std::optional<RgbaImage> size_decoder(std::string_view bytes, const DecodeLimits& limits, std::string& error) {
  int w = 0, h = 0;
  // The view need not end in a zero byte, which sscanf requires, hence the copy into a string.
  if (std::sscanf(std::string(bytes).c_str(), "%dx%d", &w, &h) != 2) {
    error = "not a picture";
    return std::nullopt;
  }
  const ImageSize size = fitted_size(w, h, limits.max_side);
  return RgbaImage(size.width, size.height);
}

// Builds the icons in a container that is not on the stage unless a test adds it, with a fake
// picture decoder, a null HTTP client and random draws listed by the test.
class MoreGameTest : public HostFixture {
 protected:
  // The tests judge taps by the traced url lines, not by anything the launcher does.
  MoreGameTest() { set_url_launcher({}); }

  std::unique_ptr<host::MoreGame> build(const nlohmann::json& doc, std::vector<double> draws = {}) {
    // The draws must be in place before construction, because the random source given to MoreGame
    // reads this list. They are used from the front, and once they run out each further draw is 0.
    draws_ = std::move(draws);
    auto icons = std::make_unique<host::MoreGame>(
        host::MoreGameContext{*root, http, size_decoder,
                              [this] {
                                const double r = draws_.empty() ? 0 : draws_.front();
                                if (!draws_.empty()) draws_.erase(draws_.begin());
                                return r;
                              },
                              "https://store.invalid/"},
        doc);
    // Runs the work queued during construction, so image results are in before the test looks at
    // the icons.
    settle();
    return icons;
  }
  // Icons are found by name, which is their index in decimal: the first is "0".
  Container* icon(int i) { return root->child(std::to_string(i))->as_container(); }

  Ref<Container> root = make<Container>();
  NullHttpClient http;
  std::vector<double> draws_;
};

nlohmann::json document(nlohmann::json layout) {
  return {{"iconConfig", std::move(layout)},
          {"featured", {{"icon", "http://127.0.0.1/f.png"}, {"name", "Featured"}, {"bundleID", "com.example.featured"}}},
          {"moreGames",
           {{{"icon", "http://127.0.0.1/a.png"}, {"name", "A"}, {"bundleID", "com.example.a"}},
            {{"icon", "http://127.0.0.1/b.png"}, {"name", "B"}, {"bundleID", "com.example.b"}}}}};
}

TEST_F(MoreGameTest, IconsStandInAStepFromTheStart) {
  // Layout values may be numbers or numbers in quotes; the mix here covers both. The last icon,
  // index 2, stands at x = 15 + 2 * 50 = 115 and y = 40 + 2 * 50 = 140.
  auto icons = build(document({{"iconCount", "3"}, {"startX", "15"}, {"startY", 40}, {"iconOffesetX", "50"},
                               {"iconOffesetY", 50}, {"iconWidth", "50"}}));
  ASSERT_EQ(root->num_children(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(icon(i)->x(), 15 + 50 * i);
    EXPECT_EQ(icon(i)->y(), 40 + 50 * i);
  }
}

TEST_F(MoreGameTest, WithoutAWidthCaptionsSitAboveLeft) {
  auto icons = build(document({{"iconCount", "1"}}));
  ASSERT_EQ(root->num_children(), 1);
  // No response is set for the image, so the caption is the icon's only child.
  const auto* field = icon(0)->child_at(0)->as_text_field();
  ASSERT_NE(field, nullptr);
  // The box runs from -60 to 60, which centres it across the icon's own x.
  EXPECT_EQ(field->format().box, (Rect{-60, 5, 120, 18}));
  EXPECT_EQ(field->text(), "Featured");
  EXPECT_EQ(field->format().size, 12);
}

TEST_F(MoreGameTest, DrawsCoverTheWholeListAndTapsOpenTheShownEntry) {
  // The first position shows the featured entry and uses no draw; the two draws go to the
  // positions after it. With two entries in the list, 0.99999 * 2 truncates to 1, which is B.
  // Scaling by one less than the length would never reach the last entry.
  auto icons = build(document({{"iconCount", 3}}), {0.0, 0.99999});
  ASSERT_EQ(icons->shown().size(), 3u);
  EXPECT_EQ(icons->shown()[1].name, "A");
  EXPECT_EQ(icons->shown()[2].name, "B");
  // Drops what building the icons traced, so what follows comes from the tap.
  trace.clear();
  Event click(event::click);
  icon(2)->notify(click);
  const auto urls = trace.of_kind("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["address"], "https://store.invalid/store/apps/details?id=com.example.b");
}

TEST_F(MoreGameTest, AStoreIdThatIsNoPackageNameOpensNothing) {
  nlohmann::json doc = document({{"iconCount", 1}});
  // Put into the address as it stands, this id would add a second query parameter. It fails the
  // check for a package name, so the tap traces no url line at all.
  doc["featured"]["bundleID"] = "x&redirect=https://evil.invalid";
  auto icons = build(doc);
  Event click(event::click);
  icon(0)->notify(click);
  EXPECT_TRUE(trace.of_kind("url").empty());
}

TEST_F(MoreGameTest, CountIsCappedAndUnfillablePositionsEndTheColumn) {
  EXPECT_EQ(build(document({{"iconCount", "1000000"}}))->shown().size(), static_cast<std::size_t>(host::max_icons));
  // A new container keeps the icons of the build before from mixing with the next ones.
  root = make<Container>();
  nlohmann::json no_pool = document({{"iconCount", 3}});
  // Text in place of the list leaves only the featured entry: position 0 is filled, position 1
  // cannot be, and the column ends there.
  no_pool["moreGames"] = "none";
  EXPECT_EQ(build(no_pool)->shown().size(), 1u);
  nlohmann::json no_featured = document({{"iconCount", 3}});
  // Position 0 is never filled from the list. Without a featured entry the column ends at once,
  // although two other entries are available.
  no_featured.erase("featured");
  EXPECT_EQ(build(no_featured)->shown().size(), 0u);
  EXPECT_EQ(build(document({{"iconCount", -3}}))->shown().size(), 0u);
}

TEST_F(MoreGameTest, ImagesAreScaledToTheIconWidthAndFailuresOnlyLogged) {
  http.set_response("http://127.0.0.1/f.png", HttpResult{true, 200, "100x50", ""});
  nlohmann::json doc = document({{"iconCount", 2}, {"iconWidth", 60}});
  // The only other entry has an address that is not http or https, so the second icon's image
  // fails whichever draw is made.
  doc["moreGames"] = {{{"icon", "file:///etc/passwd"}, {"name", "F"}, {"bundleID", "f"}}};
  auto icons = build(doc);
  Container* first = icon(0);
  ASSERT_EQ(first->num_children(), 2);
  const DisplayObject* picture = first->child_at(0).get();
  // Width and height are scaled apart to fill a square: 60 / 100 = 0.6 and 60 / 50 = 1.2. The
  // picture is child 0, where a caption without a picture would be, so it goes in ahead of the
  // caption.
  EXPECT_DOUBLE_EQ(picture->scale_x(), 0.6);
  EXPECT_DOUBLE_EQ(picture->scale_y(), 1.2);
  EXPECT_EQ(logs("zorn tag "), (std::vector<std::string>{
                                   "zorn tag  ioErrorHandler: not an http or https address: file:///etc/passwd",
                                   "zorn tag complete", "zorn tag icon size 60"}));
  EXPECT_EQ(icon(1)->num_children(), 1) << "the caption alone";
  std::vector<std::string> outcomes;
  for (const auto& l : trace.of_kind("icon"))
    if (l["op"] != "add") outcomes.push_back(l["op"].get<std::string>() + " " + l["index"].dump());
  // Outcomes come in the order they happen, not by index: the refused address of icon 1 is
  // reported before the picture of icon 0 arrives.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"failed 1", "loaded 0"}));
}

TEST_F(MoreGameTest, ImagesAreDecodedToTwiceTheIconWidthAtMost) {
  // The longer side is limited to 2 * 50 = 100, so 4096x2048 is decoded to 100x50. The scales
  // follow from the decoded size, not the original one: 50 / 100 = 0.5 and 50 / 50 = 1.
  http.set_response("http://127.0.0.1/f.png", HttpResult{true, 200, "4096x2048", ""});
  auto icons = build(document({{"iconCount", 1}, {"iconWidth", 50}}));
  const auto* picture = dynamic_cast<const Picture*>(icon(0)->child_at(0).get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->image()->width, 100);
  EXPECT_EQ(picture->image()->height, 50);
  EXPECT_DOUBLE_EQ(picture->scale_x(), 0.5);
  EXPECT_DOUBLE_EQ(picture->scale_y(), 1.0);
  const auto loaded = trace.of_kind("icon").back();
  EXPECT_EQ(loaded["op"], "loaded");
  EXPECT_EQ(loaded["width"], 100);
  EXPECT_EQ(loaded["height"], 50);
}

// A caption keeps at most 64 bytes of the name, and never half of a character.
TEST_F(MoreGameTest, ACaptionIsCutBetweenWholeCharacters) {
  struct Case {
    const char* what;
    std::string name, caption;
  };
  const std::string a63(63, 'a');
  // The limit counts bytes. In the third row the two-byte letter takes bytes 64 and 65, so a plain
  // cut at 64 would keep its first half; the caption ends at 63 instead. The four-byte letter
  // takes bytes 63 to 66, so the caption ends at 62.
  const Case cases[] = {
      {"64 bytes stay", std::string(64, 'a'), std::string(64, 'a')},
      {"the 65th byte goes", std::string(65, 'a'), std::string(64, 'a')},
      {"a two-byte letter across the limit goes whole", a63 + "\xC3\xA9", a63},
      {"a four-byte letter across the limit goes whole", std::string(62, 'a') + "\xF0\x9F\x90\x88", std::string(62, 'a')},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = document({{"iconCount", 1}});
    doc["featured"]["name"] = c.name;
    // With a fresh container, icon(0) can only be the icon of this case.
    root = make<Container>();
    auto icons = build(doc);
    const TextField* caption = nullptr;
    // The caption is looked up by type, since its index depends on whether a picture was added.
    for (int k = 0; k < icon(0)->num_children(); ++k)
      if (auto* field = dynamic_cast<const TextField*>(icon(0)->child_at(k).get())) caption = field;
    ASSERT_NE(caption, nullptr) << c.what;
    EXPECT_EQ(caption->text(), c.caption) << c.what;
  }
}

// The pointer over any part of an icon, its picture or its caption, asks for the hand; beside
// the icons it does not.
TEST_F(MoreGameTest, ThePointerOverAnIconIsAHand) {
  http.set_response("http://127.0.0.1/f.png", HttpResult{true, 200, "50x50", ""});
  // The cursor lookup starts at the stage, so here the icons' container has to be on it.
  stage->add_child(root);
  // The second icon starts at y = 40 + 100 = 140. Both caption points lie 60 below their icon's
  // start: 40 + 60 = 100 and 140 + 60 = 200.
  auto icons = build(document({{"iconCount", 2}, {"iconWidth", 50}, {"startX", 100}, {"startY", 40},
                               {"iconOffesetY", 100}}));
  struct Case {
    const char* where;
    double x, y;
    bool hand;
  };
  const Case cases[] = {
      {"the first icon's picture", 125, 65, true},
      {"the first icon's caption", 125, 100, true},
      {"the second icon's caption, which has no picture", 125, 200, true},
      {"between the icons' columns", 300, 65, false},
      {"the empty stage", 5, 5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(stage->hand_cursor_at(c.x, c.y), c.hand) << c.where;
}

}  // namespace
}  // namespace mw::test

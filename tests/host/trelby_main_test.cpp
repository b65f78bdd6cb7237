// The host movie's start-up: the game movie loaded beneath the host's clips and masked, sized on
// the frame after its load, the config request and the load ending in either order, the icons
// on the host above the game, and the key buttons of frame 4.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/movie_loader.h"
#include "host/trelby_main.h"
#include "host_fixture.h"
#include "platform/null/audio_null.h"
#include "platform/display/picture.h"
#include "platform/services/http.h"
#include "tests/support/case_name.h"
#include "tests/support/pack_builder.h"

namespace mw::test {
namespace {

const std::string config_url = "http://127.0.0.1/android.json";

// An HTTP client whose one answer the test gives when it wants.
class HeldHttp : public HttpClient {
 public:
  // Keeps the callback instead of answering, so the test decides when the request ends. There is
  // room for one pending request: a second get() before the answer would replace the first
  // callback.
  void get(std::string url, Done done) override {
    urls.push_back(std::move(url));
    pending_ = std::move(done);
  }
  // Completes the held request with status 200 and the given body. The stored callback is moved
  // out, so call this once for each get().
  void answer(std::string body) {
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    deliver(std::move(pending_), std::move(r));
  }
  std::vector<std::string> urls;

 private:
  Done pending_;
};

// Stages a small host movie with the real start-up around it. The HTTP answer and the load time of
// the game are both under the test's control, and key events that reach the stage are collected in
// keys.
class TrelbyMainTest : public HostFixture {
 protected:
  TrelbyMainTest() {
    AssetPack pack;
    // Four frames, because the key buttons are placed on frame 4 alone while the mask clip is
    // there from the start.
    Symbol& host_movie = add_symbol(pack, "TrelbyMain", 4);
    add_boxed(pack, "mask_box", 1, 765, 510);
    add_boxed(pack, "key_box", 1, 60, 60);
    add_layer(host_movie, "mask_box", "mc");
    // Puts the 60 by 60 box at 20,400, so it covers 20 to 80 across and 400 to 460 down. The
    // pointer positions in the key button test depend on these numbers.
    add_layer(host_movie, "key_box", "upButton", 20, 400, 4);
    add_layer(host_movie, "key_box", "downButton", 680, 400, 4);
    // The pack must be installed before start(), as the host movie takes its frames and named
    // children from it.
    install(std::move(pack));
    stage->add_event_callback(event::key_down, [this](Event& e) { keys.push_back("down " + std::to_string(e.key_code)); });
    stage->add_event_callback(event::key_up, [this](Event& e) { keys.push_back("up " + std::to_string(e.key_code)); });
  }
  // Closes the movie and lets go of it before draining, so callbacks still queued run while the
  // store, audio and client exist. The registered game and the runtime are shared between tests,
  // so both are reset for the next one.
  ~TrelbyMainTest() override {
    if (root) root->close();
    root = nullptr;
    main_queue().drain();
    host::clear_packaged_movies();
    runtime::reset();
  }

  // A game movie whose root has bounds w x h, loaded `turns` queue turns after the load starts.
  void package_game(double w, double h, int turns = 1) {
    // Registers a factory, not a finished movie: it runs later, during the load, which is why it
    // captures the sizes by value. The picture inside gives the clip its bounds; fractions of the
    // sizes are cut off.
    host::register_packaged_movie(
        host::TrelbyMain::game_movie,
        [w, h] {
          Ref<MovieClip> game = make<MovieClip>();
          game->set_name("root");
          Ref<Container> box = make<Container>();
          box->add_child(make<Picture>(std::make_shared<const RgbaImage>(static_cast<int>(w), static_cast<int>(h), 0xFF000000u)));
          game->add_child(box);
          return game;
        },
        turns);
  }

  void start(host::OsFlags os) {
    host::HostSettings settings;
    settings.urlJsonAndroid = settings.urlJsonIOS = config_url;
    root = make<host::TrelbyMain>(
        host::HostContext{*stage, audio, http, [this](const std::string& name) -> Store& {
                            return name == "soundMgr" ? sound_mgr : game_project;
                          },
                          [this] { return now; }, os, 1280, nullptr, {}, [] { return 0.0; }},
        settings);
    // Joins the stage only after construction, so the constructor cannot count on being there.
    stage->add_child(root);
  }

  // The ops of the host lines, in order.
  std::vector<std::string> host_ops() const {
    std::vector<std::string> out;
    // A host line without an op gives an empty string here instead of an exception, so it shows up
    // as a mismatch in the comparison.
    for (const auto& l : trace.of_kind("host")) out.push_back(l.value("op", ""));
    return out;
  }

  NullAudio audio{[](std::string_view) { return nullptr; }};
  HeldHttp http;
  Ref<host::TrelbyMain> root;
  std::vector<std::string> keys;
};

// Follows the start step by step: the request goes out at once, the movie arrives only through the
// queue, and its size is set one frame later. The config is left unanswered throughout, so none of
// this may depend on it.
TEST_F(TrelbyMainTest, TheGameLoadsBeneathTheHostMaskedAndIsSizedOnTheNextFrameOnly) {
  package_game(1510, 547);
  start(desktop);
  EXPECT_EQ(http.urls, std::vector<std::string>{config_url}) << "the config is asked for as the host starts";
  EXPECT_FALSE(root->game()) << "the load never completes inside the call";
  main_queue().drain();
  const Ref<MovieClip> game = root->game();
  ASSERT_TRUE(game);
  // The loader sits at the bottom of the stage and the host's root above it, so clips of the host
  // cover the game.
  EXPECT_EQ(stage->child_index(root->loader()), 0);
  EXPECT_LT(stage->child_index(root->loader()), stage->child_index(root.get()));
  EXPECT_EQ(game->mask(), root->child("mc"));
  EXPECT_FALSE(root->child("mc")->mouse_enabled()) << "a mask takes no taps";
  EXPECT_EQ(root->current_frame(), 2);
  EXPECT_EQ(host_ops(), std::vector<std::string>{"movie"});
  EXPECT_EQ(logs("765 510").size(), 1u);

  stage->run_frame();
  EXPECT_EQ(host_ops(), (std::vector<std::string>{"movie", "resize"}));
  // The game is already 1510 by 547, the content size, so both scales come out as 1.
  EXPECT_EQ(game->scale_x(), 1);
  EXPECT_EQ(game->scale_y(), 1);
  EXPECT_EQ(logs("1510 547").size(), 3u);
  stage->run_frame();
  stage->run_frame();
  EXPECT_EQ(host_ops(), (std::vector<std::string>{"movie", "resize"})) << "sized once";
  EXPECT_EQ(root->current_frame(), 2) << "the host stays on frame 2";
}

// Width and height are scaled separately and proportions are not kept: 1510 / 755 gives 2 and 547
// / 1094 gives 0.5. Both are exact in binary, so plain equality is fine.
TEST_F(TrelbyMainTest, AGameOfAnotherSizeIsScaledToTheContentSize) {
  package_game(755, 1094);
  start(desktop);
  main_queue().drain();
  stage->run_frame();
  const Ref<MovieClip> game = root->game();
  EXPECT_EQ(game->scale_x(), 2);
  EXPECT_EQ(game->scale_y(), 0.5);
  EXPECT_EQ(game->width(), host::TrelbyMain::content_width);
  EXPECT_EQ(game->height(), host::TrelbyMain::content_height);
}

// The number of queue turns the load takes decides which side ends first, since the config is
// answered straight after the start.
struct OrderCase {
  std::string name;
  int movie_turns;
  bool config_first;
};

// googletest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct. It has to stay in the same namespace as OrderCase.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class StartOrderTest : public TrelbyMainTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StartOrderTest, TheConfigAndTheMovieMayEndInEitherOrder) {
  package_game(1510, 547, GetParam().movie_turns);
  start(android);
  // Answered before the queue is run. With a load of one turn the movie still comes first; with
  // three turns the config overtakes it.
  http.answer(R"({"ads":{"isShow":"true","interID":"inter-1"},"iconConfig":{"iconCount":"1","iconWidth":"50"},)"
              R"("featured":{"name":"A","bundleID":"com.example.a"}})");
  settle();
  stage->run_frame();
  const std::vector<std::string> ops = host_ops();
  // Only the first two entries may swap. The resize comes last either way, as it waits for the
  // frame run after both have ended.
  const std::vector<std::string> expected =
      GetParam().config_first ? std::vector<std::string>{"config", "movie", "resize"}
                              : std::vector<std::string>{"movie", "config", "resize"};
  EXPECT_EQ(ops, expected);
  EXPECT_NE(root->host().adMgr(), nullptr);
  EXPECT_EQ(logs("veltoTag ads init"), std::vector<std::string>{"veltoTag ads init data"});
  // The icon hangs on the host's root, so it stays above the game whichever came first.
  const Ref<DisplayObject> icon = root->child("0");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->parent(), root.get());
  EXPECT_EQ(root->game()->scale_x(), 1);
}

INSTANTIATE_TEST_SUITE_P(TrelbyMain, StartOrderTest,
                         ::testing::Values(OrderCase{"movie_first", 1, false}, OrderCase{"config_first", 3, true}),
                         CaseName{});

// Jumps to frame 4 by hand, since the host stops on frame 2 and the buttons exist only once frame
// 4 has been shown.
TEST_F(TrelbyMainTest, FrameFourMakesTheKeyButtonsForUpAndDown) {
  package_game(1510, 547);
  start(desktop);
  EXPECT_EQ(root->upEventButton(), nullptr) << "frame 4 is not shown in a normal run";
  root->goto_and_stop(4);
  EXPECT_EQ(logs("frame 4").size(), 1u);
  ASSERT_NE(root->upEventButton(), nullptr);
  ASSERT_NE(root->downEventButton(), nullptr);
  EXPECT_EQ(root->upEventButton()->charCodeValue(), 40);
  EXPECT_EQ(root->downEventButton()->charCodeValue(), 39);
  EXPECT_FALSE(root->is_playing());
  // The point 50,430 is the middle of the first button and 710,430 the middle of the second, which
  // starts at 680,400.
  stage->pointer_down(50, 430);
  stage->pointer_up(50, 430);
  stage->pointer_down(710, 430);
  // The release happens outside the button, yet the key up must still be sent; otherwise the key
  // would stay held down in the game.
  stage->pointer_up(300, 200);  // slid off the button
  EXPECT_EQ(keys, (std::vector<std::string>{"down 38", "up 38", "down 40", "up 40"}));
}

}  // namespace
}  // namespace mw::test

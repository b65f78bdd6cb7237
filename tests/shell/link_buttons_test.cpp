// The link buttons open their link settings in the browser.
#include "shell/link_buttons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/event.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/url_opener.h"
#include "shell/links.h"
#include "shell/shell_classes.h"
#include "tests/support/pack_builder.h"

namespace mw::test {
namespace {

// Each test gets a pack of three one-frame buttons and a launcher that notes addresses in opened
// instead of starting a browser.
class LinkButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPack pack;
    for (const char* cls : {"Ombrel_button", "Face_button", "More_button"}) {
      Symbol& s = add_symbol(pack, std::string(cls) + "_art", 1);
      s.class_name = cls;
      s.hit_box = Rect{0, 0, 80, 40};
    }
    install(std::move(pack));
    register_shell_classes();
    // Only the last argument is kept, as that is where the tests expect the address. Returning
    // true reports a successful launch.
    set_url_launcher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    for (auto [link, address] :
         {std::pair{Link::developer, "https://developer.test/"}, std::pair{Link::social, "https://social.test/page"}})
      set_link_setting(link, address);
  }
  void TearDown() override {
    runtime::reset();
    runtime::set_pack(nullptr);
    // The launcher captures this fixture, so it has to be dropped before the fixture is destroyed.
    set_url_launcher({});
    reset_link_settings();
  }

  // The 80 by 40 hit box placed at 100,100 covers x 100 to 180 and y 100 to 140, so tap_button's
  // point 120,120 falls inside it.
  Ref<MovieClip> on_stage(const char* cls) {
    Ref<MovieClip> b = runtime::create_clip(cls);
    b->set_x(100);
    b->set_y(100);
    runtime::stage().add_child(b);
    return b;
  }
  void tap_button() {
    runtime::stage().pointer_down(120, 120);
    runtime::stage().pointer_up(120, 120);
  }

  std::vector<std::string> opened;
};

TEST_F(LinkButtonsTest, ATapOpensTheButtonsAddressOrNothing) {
  struct Case {
    const char* cls;
    std::vector<std::string> opened;
  };
  // The "more" button answers a tap but has no page of its own.
  for (const Case& c : {Case{"Face_button", {"https://social.test/page"}}, Case{"More_button", {}}}) {
    SCOPED_TRACE(c.cls);
    opened.clear();
    Ref<MovieClip> b = on_stage(c.cls);
    EXPECT_TRUE(b->visible());
    tap_button();
    EXPECT_EQ(opened, c.opened);
    // The next button takes the same spot, so the old one has to leave or it could still take the
    // tap.
    runtime::stage().remove_child(b.get());
  }
}

TEST_F(LinkButtonsTest, DeveloperButtonHidesItselfAndOpensTheSiteOncePerClick) {
  Ref<MovieClip> b = on_stage("Ombrel_button");
  EXPECT_FALSE(b->visible());
  tap_button();  // hidden: the tap reaches the stage only
  EXPECT_TRUE(opened.empty());
  // The pointer can't reach a hidden button, so the click is handed to it directly. One event must
  // give exactly one address.
  Event click(event::click, true);
  b->notify(click);
  EXPECT_EQ(opened, std::vector<std::string>{"https://developer.test/"});
}

}  // namespace
}  // namespace mw::test

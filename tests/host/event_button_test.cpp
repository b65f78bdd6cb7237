// The on-screen key buttons send the keys they stand for on the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/event_button.h"
#include "host_fixture.h"
#include "platform/display/container.h"

namespace mw::test {
namespace {

class EventButtonTest : public HostFixture {
 protected:
  // Listens on the stage, where the keys are sent, and writes downs and ups into one list so that
  // their order can be compared.
  EventButtonTest() {
    stage->add_child(button);
    stage->add_event_callback(event::key_down, [this](Event& e) { keys.push_back("down " + std::to_string(e.key_code)); });
    stage->add_event_callback(event::key_up, [this](Event& e) { keys.push_back("up " + std::to_string(e.key_code)); });
  }
  // Goes to the button directly, while the releases in the tests go through the stage with a
  // position.
  void press() {
    Event down(event::mouse_down);
    button->notify(down);
  }

  Ref<Container> button = make<Container>();
  std::vector<std::string> keys;
};

TEST_F(EventButtonTest, PressAndReleaseSendTheKeyDownAndUp) {
  // The 40 is the value that `charCodeValue()` returns; the 38 is the key code sent.
  host::EventButton up(*button, *stage, 40, 38);
  press();
  stage->pointer_up(5, 5);
  EXPECT_EQ(keys, (std::vector<std::string>{"down 38", "up 38"}));
  EXPECT_EQ(up.charCodeValue(), 40);
}

TEST_F(EventButtonTest, ReleaseBesideTheButtonEndsThePressOnceAndOtherReleasesSendNothing) {
  host::EventButton down(*button, *stage, 39, 40);
  // No press is open yet, so this release must add nothing to the list.
  stage->pointer_up(500, 400);
  press();
  press();  // a touch and its pointer event: two key-downs
  stage->pointer_up(700, 500);
  stage->pointer_up(700, 500);
  EXPECT_EQ(keys, (std::vector<std::string>{"down 40", "down 40", "up 40"}));
}

// The inner block destroys the button object while its container lives on, so the press still
// arrives but must find no listener.
TEST_F(EventButtonTest, AGoneButtonSendsNothing) {
  { host::EventButton up(*button, *stage, 40, 38); }
  press();
  stage->pointer_up(5, 5);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace mw::test

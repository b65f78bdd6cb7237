// Scoped registrations: a screen's record of its listeners and per-frame handlers.
#include <string>
#include <utility>

#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"
#include "platform/display/stage.h"
#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

constexpr const char* ping = "ping";

// A screen-like clip with a button child; each handler appends its letter to the shared log.
class Screen : public MovieClip {
 public:
  // The body runs after the member initialisers, so `button` already exists when it is added.
  Screen(std::string& log, bool& gone) : log_(log), gone_(gone) { add_child(button); }
  // Reports the destruction through a flag outside the screen, since the screen itself can no
  // longer be asked.
  ~Screen() override { gone_ = true; }

  void a() { log_ += 'a'; }
  void b() { log_ += 'b'; }
  void c() { log_ += 'c'; }
  void heard() { log_ += 'h'; }
  void heard_on_stage() { log_ += 's'; }
  // Leaves from inside its own handler, then still touches its own state.
  void leave() {
    // Clearing may drop the last handles on this screen, yet the next line still writes through
    // its member. So whoever runs the handler has to keep the screen alive until the handler
    // returns.
    registrations.clear();
    log_ += 'l';
  }

  // Makes five registrations: two frame handlers, with a before b, and one listener each on the
  // stage, the button and the screen itself. Tests count on both the number and the order.
  void register_everything(Stage& stage) {
    registrations.add_frame_handler(this, &Screen::a);
    registrations.add_frame_handler(this, &Screen::b);
    registrations.add_event_listener(stage, ping, this, &Screen::heard_on_stage);
    registrations.add_event_listener(*button, ping, this, &Screen::heard);
    registrations.add_event_listener(*this, ping, this, &Screen::heard);
  }

  Registrations registrations;
  Ref<MovieClip> button = make<MovieClip>();

 private:
  std::string& log_;
  bool& gone_;
};

// Another owner that registers directly, to show the one global order.
class Other : public RefCounted {
 public:
  explicit Other(std::string& log) : log_(log) {}
  void x() { log_ += 'x'; }

 private:
  std::string& log_;
};

class RegistrationsTest : public fixture::RuntimeTest {
 protected:
  // Clears the log first, so the answer holds the letters of this one frame only.
  std::string frame() {
    log_.clear();
    stage().run_frame();
    return log_;
  }
  // Notifies the stage, the button and the screen in that fixed order, so a fully registered
  // screen answers "shh": 's' from the stage, then one 'h' each from the button and the screen.
  std::string ping_all(Screen& screen) {
    log_.clear();
    Event e(ping);
    stage().notify(e);
    screen.button->notify(e);
    screen.notify(e);
    return log_;
  }

  // The log and the flag come before `screen_` because the screen keeps references to both.
  // Members are destroyed in reverse order, so the flag still exists if the screen's destructor
  // writes it then.
  std::string log_;
  bool gone_ = false;
  Ref<Screen> screen_ = make<Screen>(log_, gone_);
};

TEST_F(RegistrationsTest, LeavingRemovesEveryRegistrationAndReleasesTheScreen) {
  screen_->register_everything(stage());
  EXPECT_EQ(screen_->registrations.size(), 5u);
  EXPECT_EQ(frame(), "ab");
  EXPECT_EQ(ping_all(*screen_), "shh");

  screen_->registrations.clear();
  EXPECT_EQ(screen_->registrations.size(), 0u);
  EXPECT_EQ(frame_handlers().size(), 0u);
  EXPECT_FALSE(stage().has_listeners(ping));
  EXPECT_FALSE(screen_->button->has_listeners(ping));
  EXPECT_FALSE(screen_->has_listeners(ping));
  EXPECT_EQ(ping_all(*screen_), "");

  // With the record cleared, this is the last handle; a registration left behind would keep the
  // screen alive and the flag false.
  screen_ = nullptr;
  EXPECT_TRUE(gone_) << "nothing may hold a screen that has left";
}

// Handlers run in the order they were first added, whoever owns them: b, then x, then a gives
// "bxa". Adding b a second time neither moves it nor adds to the record, so the size is 2 and not
// 3.
TEST_F(RegistrationsTest, KeepsTheGlobalOrderOfEveryOwner) {
  Ref<Other> other = make<Other>(log_);
  screen_->registrations.add_frame_handler(screen_.get(), &Screen::b);
  add_frame_handler(other.get(), &Other::x);
  screen_->registrations.add_frame_handler(screen_.get(), &Screen::a);
  screen_->registrations.add_frame_handler(screen_.get(), &Screen::b);  // registered: no change
  EXPECT_EQ(frame(), "bxa");
  EXPECT_EQ(screen_->registrations.size(), 2u);

  screen_->registrations.clear();
  EXPECT_EQ(frame(), "x") << "another owner's handler stays";
}

// Traces the order through changes: a, b, c without a is "bc"; adding a again puts it last, "bca";
// removing c leaves "ba". The second removal of c finds nothing and must not lower the size below
// 2.
TEST_F(RegistrationsTest, OneRemovedEarlyAndAddedAgainGoesToTheEnd) {
  Registrations& r = screen_->registrations;
  r.add_frame_handler(screen_.get(), &Screen::a);
  r.add_frame_handler(screen_.get(), &Screen::b);
  r.add_frame_handler(screen_.get(), &Screen::c);
  r.remove_frame_handler(screen_.get(), &Screen::a);
  EXPECT_EQ(frame(), "bc");
  EXPECT_EQ(r.size(), 2u);
  r.add_frame_handler(screen_.get(), &Screen::a);
  EXPECT_EQ(frame(), "bca");

  r.remove_event_listener(stage(), ping, screen_.get(), &Screen::heard);  // never added: nothing
  r.remove_frame_handler(screen_.get(), &Screen::c);
  r.remove_frame_handler(screen_.get(), &Screen::c);
  EXPECT_EQ(frame(), "ba");
  EXPECT_EQ(r.size(), 2u);

  r.clear();
  EXPECT_EQ(frame(), "");
}

// The same method listens on both the button and the screen, so a removal has to match the object
// listened to as well. Taking off the button's turns "shh" into "sh" and 5 records into 4.
TEST_F(RegistrationsTest, RemovingOneListenerKeepsTheOthers) {
  screen_->register_everything(stage());
  screen_->registrations.remove_event_listener(*screen_->button, ping, screen_.get(), &Screen::heard);
  EXPECT_EQ(ping_all(*screen_), "sh");
  EXPECT_EQ(screen_->registrations.size(), 4u);
  screen_->registrations.add_event_listener(*screen_->button, ping, screen_.get(), &Screen::heard);
  EXPECT_EQ(ping_all(*screen_), "shh");
}

// After the test drops its handle only the registrations keep the screen alive, and its own third
// handler clears them. The 'l' in "abl" shows that the handler ran to its end; the screen is gone
// once the frame is over.
TEST_F(RegistrationsTest, ScreenLeavingFromItsOwnHandlerFinishesTheTurn) {
  screen_->register_everything(stage());
  screen_->registrations.add_frame_handler(screen_.get(), &Screen::leave);
  screen_ = nullptr;
  EXPECT_FALSE(gone_) << "its registrations hold it";
  EXPECT_EQ(frame(), "abl");
  EXPECT_TRUE(gone_);
  EXPECT_EQ(frame_handlers().size(), 0u);
  EXPECT_FALSE(stage().has_listeners(ping));
}

// What the app does at exit: every handler and listener list is dropped at once, and a screen
// that never left goes while the lists are being emptied, its record removing what is left.
TEST_F(RegistrationsTest, ScreenDestroyedWithoutLeavingTakesItsRegistrationsAlong) {
  screen_->register_everything(stage());
  screen_ = nullptr;
  EXPECT_FALSE(gone_);
  runtime::reset();
  EXPECT_TRUE(gone_);
  EXPECT_EQ(frame_handlers().size(), 0u);
}

// Three handlers are the only holders here, with no listeners. The screen is destroyed while the
// handler list is being emptied, and its record then works on that same list.
TEST_F(RegistrationsTest, ScreenHeldOnlyByItsFrameHandlersGoesWhileTheyAreDropped) {
  screen_->registrations.add_frame_handler(screen_.get(), &Screen::a);
  screen_->registrations.add_frame_handler(screen_.get(), &Screen::b);
  screen_->registrations.add_frame_handler(screen_.get(), &Screen::c);
  screen_ = nullptr;
  runtime::reset();
  EXPECT_TRUE(gone_);
  EXPECT_EQ(frame_handlers().size(), 0u);
}

// Listening on itself must not keep a screen alive, or it would hold itself for ever. The button's
// listener is added and removed to show that a removed one leaves no hold behind either. The local
// handle keeps the button alive past the screen, so that it can still be asked.
TEST_F(RegistrationsTest, ScreenListeningOnlyOnItselfGoesWithItsLastHandle) {
  screen_->registrations.add_event_listener(*screen_, ping, screen_.get(), &Screen::heard);
  Ref<MovieClip> button = screen_->button;
  screen_->registrations.add_event_listener(*button, ping, screen_.get(), &Screen::heard);
  screen_->registrations.remove_event_listener(*button, ping, screen_.get(), &Screen::heard);
  screen_ = nullptr;
  EXPECT_TRUE(gone_);
  EXPECT_FALSE(button->has_listeners(ping));
}

}  // namespace
}  // namespace mw

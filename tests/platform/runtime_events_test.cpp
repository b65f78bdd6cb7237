// Pointer, key and named events: targeting, clicks, bubbling and the listener snapshot.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/event.h"
#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

std::string name_of(const DisplayObject* o) { return o ? o->name() : "null"; }

class PointerEvents : public fixture::RuntimeTest {
 protected:
  // The pack has to be installed before a test adds clips, because add_clip creates them by symbol
  // name, and "Box" comes from this pack.
  void SetUp() override {
    RuntimeTest::SetUp();
    pack_.install();
  }
  void tap(double x, double y) { drag(x, y, x, y); }
  void drag(double x0, double y0, double x1, double y1) {
    stage().pointer_down(x0, y0);
    stage().pointer_up(x1, y1);
  }
  // Records "type@target" for every pointer event that reaches the stage.
  void log_pointer_events_on_stage() {
    // Events bubble up to the stage with `target` still naming the object that was hit, so
    // listening here is enough to log presses on its descendants too.
    for (const char* type : {event::mouse_down, event::mouse_up, event::click})
      stage().add_event_callback(type, [this](Event& e) { log_.push_back(e.type + "@" + name_of(e.target)); });
  }
  std::vector<std::string> log_;
};

// One press and release: down at (x0, y0), up at (x1, y1), and the log lines expected in that
// order.
struct ClickCase {
  const char* name;
  double x0, y0, x1, y1;
  std::vector<std::string> heard;
};

class PointerClick : public PointerEvents, public ::testing::WithParamInterface<ClickCase> {};

// Boxes "A" at (0, 0) and "B" at (20, 0), 10 x 10 each.
TEST_P(PointerClick, FollowsAnUpOnlyOnTheObjectThatGotTheDown) {
  const ClickCase& c = GetParam();
  fixture::add_clip(stage(), "Box", "A", 0, 0);
  fixture::add_clip(stage(), "Box", "B", 20, 0);
  log_pointer_events_on_stage();
  drag(c.x0, c.y0, c.x1, c.y1);
  EXPECT_EQ(log_, c.heard);
}

// The up at (10, 10) still counts as on "A", so the far edge of a box belongs to it. The release
// at x = 25 is 5 into "B", which starts at 20. The last case moves between two bare points, and
// since both resolve to the stage, it still gets a click.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PointerClick,
    ::testing::Values(
        ClickCase{"tap", 5, 5, 5, 5, {"mouseDown@A", "mouseUp@A", "click@A"}},
        ClickCase{"moved_within_the_object", 1, 1, 10, 10, {"mouseDown@A", "mouseUp@A", "click@A"}},
        ClickCase{"released_on_another_object", 5, 5, 25, 5, {"mouseDown@A", "mouseUp@B"}},
        ClickCase{"released_on_the_bare_stage", 5, 5, 50, 50, {"mouseDown@A", "mouseUp@stage"}},
        ClickCase{"pressed_on_the_bare_stage", 50, 50, 5, 5, {"mouseDown@stage", "mouseUp@A"}},
        ClickCase{"tap_on_the_bare_stage", 50, 50, 60, 40, {"mouseDown@stage", "mouseUp@stage", "click@stage"}}),
    fixture::CaseName());

TEST_F(PointerEvents, ClickBubblesFromTheTargetToTheStage) {
  Ref<MovieClip> group = fixture::add_clip(stage(), "Box", "P", 100, 100);
  // The child's position is relative to its parent, so "C" covers x 120 to 130 and y 100 to 110 on
  // the stage. The tap at (125, 105) falls on it and misses the parent's own box, which ends at x
  // = 110.
  Ref<MovieClip> kid = fixture::add_clip(*group, "Box", "C", 20, 0);
  for (DisplayObject* o : {static_cast<DisplayObject*>(kid.get()), static_cast<DisplayObject*>(group.get()),
                           static_cast<DisplayObject*>(&stage())})
    o->add_event_callback(
        event::click, [this](Event& e) { log_.push_back(name_of(e.current_target) + " hears " + name_of(e.target)); });
  // While the event climbs, `current_target` changes from listener to listener and `target` stays
  // "C".
  tap(125, 105);
  EXPECT_EQ(log_, (std::vector<std::string>{"C hears C", "P hears C", "stage hears C"}));
}

TEST_F(PointerEvents, StopPropagationEndsTheBubbling) {
  Ref<MovieClip> group = fixture::add_clip(stage(), "Box", "P");
  Ref<MovieClip> kid = fixture::add_clip(*group, "Box", "C");
  kid->add_event_callback(event::click, [](Event& e) { e.stop_propagation(); });
  // Both listeners above the child share this counter, so a 0 shows that neither the parent nor
  // the stage was reached.
  int heard_above = 0;
  group->add_event_callback(event::click, [&](Event&) { ++heard_above; });
  stage().add_event_callback(event::click, [&](Event&) { ++heard_above; });
  tap(5, 5);
  EXPECT_EQ(heard_above, 0);
}

TEST_F(PointerEvents, TargetRemovedByItsMouseUpListenerStillGetsItsClick) {
  Ref<MovieClip> box = fixture::add_clip(stage(), "Box", "gone");
  DisplayObject* raw = box.get();
  // The listener captures the raw pointer and not a Ref, which would make the box hold itself
  // alive through its own listener. The parent is looked up when the listener runs.
  raw->add_event_callback(event::mouse_up, [raw](Event&) { raw->parent()->remove_child(raw); });
  box = nullptr;  // the stage holds it, until the listener takes it off
  log_pointer_events_on_stage();
  tap(5, 5);
  // The removal happens in the middle of the mouse-up, yet the stage must still hear both that
  // event and the click after it. Target and route therefore have to survive the object leaving
  // the stage.
  EXPECT_EQ(log_, (std::vector<std::string>{"mouseDown@gone", "mouseUp@gone", "click@gone"}));
}

// Stage children: "low" (a Box), then "group" (a Box at 100, 100) holding "high" (a Box at
// -100, -100, so over "low"); every Box is 10 x 10.
struct Scene {
  // These references keep the three clips alive for a `change` function, whatever it does to the
  // stage.
  Ref<MovieClip> low, group, high;
};

// `change` is applied to the finished scene before the point is tested. "stage" as the `target`
// means that no object was hit.
struct TargetCase {
  const char* name;
  std::function<void(Scene&)> change;
  double x, y;
  const char* target;
};

class PointerTarget : public PointerEvents, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PointerTarget, IsTheTopmostVisibleObjectUnderThePoint) {
  const TargetCase& c = GetParam();
  Scene s;
  s.low = fixture::add_clip(stage(), "Box", "low");
  s.group = fixture::add_clip(stage(), "Box", "group", 100, 100);
  s.high = fixture::add_clip(*s.group, "Box", "high", -100, -100);
  c.change(s);
  // hit_target gives null over bare stage, and the next line turns that into "stage" to compare it
  // with the table.
  DisplayObject* hit = stage().hit_target(c.x, c.y);
  EXPECT_EQ(hit ? hit->name() : "stage", c.target);
}

// At (5, 5) "low" and "high" overlap, and "high" is in front because its parent was added after
// "low". At (105, 105) there is only the group's own box, and at (50, 50) nothing. An alpha of 0
// does not stop a hit, while an invisible object or parent does. A group with mouse children off
// does not take the press in its child's place: at (5, 5) it goes on to "low".
INSTANTIATE_TEST_SUITE_P(
    Scene, PointerTarget,
    ::testing::Values(
        TargetCase{"upper_object_wins", [](Scene&) {}, 5, 5, "high"},
        TargetCase{"invisible_object_is_skipped", [](Scene& s) { s.high->set_visible(false); }, 5, 5, "low"},
        TargetCase{"invisible_parent_hides_its_children", [](Scene& s) { s.group->set_visible(false); }, 5, 5, "low"},
        TargetCase{"transparent_object_counts", [](Scene& s) { s.high->set_alpha(0); }, 5, 5, "high"},
        TargetCase{"mouse_disabled_object_lets_the_press_through", [](Scene& s) { s.high->set_mouse_enabled(false); },
                   5, 5, "low"},
        TargetCase{"mouse_disabled_parent_keeps_its_children_hittable",
                   [](Scene& s) { s.group->set_mouse_enabled(false); }, 5, 5, "high"},
        TargetCase{"parent_without_mouse_children_lets_the_press_through_its_children",
                   [](Scene& s) {
                     // With both switches off, neither the child nor the group itself can take the
                     // press, so it reaches the object behind them.
                     s.group->set_mouse_children(false);
                     s.group->set_mouse_enabled(false);
                   },
                   5, 5, "low"},
        TargetCase{"parent_without_mouse_children_is_still_hit_on_its_own_content",
                   [](Scene& s) { s.group->set_mouse_children(false); }, 5, 5, "low"},
        TargetCase{"parent_without_mouse_children_takes_presses_on_its_content",
                   [](Scene& s) { s.group->set_mouse_children(false); }, 105, 105, "group"},
        TargetCase{"parent_is_hit_on_its_own_content", [](Scene&) {}, 105, 105, "group"},
        TargetCase{"parent_is_not_hit_between_its_content_and_a_child", [](Scene&) {}, 50, 50, "stage"},
        TargetCase{"invisible_child_does_not_widen_its_parents_hit_area",
                   [](Scene& s) {
                     // "low" is hidden too, which leaves only the hidden child at the point. Any
                     // answer other than the stage would mean that the group is hit through a
                     // child that cannot be seen.
                     s.high->set_visible(false);
                     s.low->set_visible(false);
                   },
                   5, 5, "stage"},
        TargetCase{"nothing_visible",
                   [](Scene& s) {
                     // Hiding the group is enough to take "high" out as well, though the child's
                     // own visible flag is not touched.
                     s.low->set_visible(false);
                     s.group->set_visible(false);
                   },
                   5, 5, "stage"}),
    fixture::CaseName());

// The hand cursor in the same scene: wherever the pointer targets an object in a pointer-enabled
// container in button mode, and nowhere else.
TEST_F(PointerEvents, TheHandCursorFollowsWhatThePointerTargets) {
  // The `hand` field is the expected answer of hand_cursor_at for the point, after `change` has
  // been applied to a new scene.
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    double x, y;
    bool hand;
  };
  // Button mode counts on the target or on a container around it, so "high" shows the hand when
  // its group is in button mode. With only "low" in button mode, "high" still takes the pointer at
  // (5, 5) and there is no hand until it is hidden.
  const Case cases[] = {
      {"nothing in button mode", [](Scene&) {}, 5, 5, false},
      {"a child of a container in button mode", [](Scene& s) { s.group->set_button_mode(true); }, 5, 5, true},
      {"the container's own content", [](Scene& s) { s.group->set_button_mode(true); }, 105, 105, true},
      {"the bare stage beside it", [](Scene& s) { s.group->set_button_mode(true); }, 50, 50, false},
      {"an object in button mode under another that takes the pointer",
       [](Scene& s) { s.low->set_button_mode(true); }, 5, 5, false},
      {"the same object once the upper one is hidden",
       [](Scene& s) {
         s.low->set_button_mode(true);
         s.high->set_visible(false);
       },
       5, 5, true},
      {"a container in button mode that takes no pointer",
       [](Scene& s) {
         // The child remains the target at (5, 5), as the table above shows for a mouse-disabled
         // parent; the hand stays off because the container in button mode is not pointer-enabled.
         s.group->set_button_mode(true);
         s.group->set_mouse_enabled(false);
       },
       5, 5, false},
  };
  // The cases share one stage, so each round empties it before building its scene; clips left from
  // an earlier case could otherwise be hit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (stage().num_children() > 0) stage().remove_child_at(0);
    Scene s;
    s.low = fixture::add_clip(stage(), "Box", "low");
    s.group = fixture::add_clip(stage(), "Box", "group", 100, 100);
    s.high = fixture::add_clip(*s.group, "Box", "high", -100, -100);
    c.change(s);
    EXPECT_EQ(stage().hand_cursor_at(c.x, c.y), c.hand);
  }
}

// A listener owner; `first_time` runs once, at its first hearing.
class Ear : public RefCounted {
 public:
  // The log is held by reference, so the string must outlive the ear.
  Ear(char letter, std::string& log) : letter_(letter), log_(log) {}
  void hear(Event&) {
    log_ += letter_;
    // The exchange clears `first_time` before the old function runs, so a further hearing, even
    // one from inside that function, does not run it again.
    if (first_time) std::exchange(first_time, nullptr)();
  }
  std::function<void()> first_time;

 private:
  char letter_;
  std::string& log_;
};

// `dispatch` must cause exactly one event of `type`, since the test compares the letters heard
// after each call.
struct DispatchCase {
  const char* name;
  const char* type;
  std::function<void(Stage&)> dispatch;
};

class ListenerSnapshot : public PointerEvents, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ListenerSnapshot, ListenersChangedDuringADispatchTakeEffectFromTheNext) {
  const DispatchCase& c = GetParam();
  std::string heard;
  // The listeners are registered with raw pointers, and these references keep the ears alive
  // through both dispatches.
  std::vector<Ref<Ear>> ears;
  for (char letter : {'1', '2', '3', '4'}) ears.push_back(make<Ear>(letter, heard));
  // Only the first three ears listen at the start; the fourth is kept for the change made during
  // the dispatch.
  for (int i = 0; i < 3; ++i) stage().add_event_listener(c.type, ears[i].get(), &Ear::hear);
  // During its first hearing, ear 1 removes 3, adds 4 and adds 2 a second time. The running
  // dispatch still gives "123". The next gives "124": 3 is gone, 4 comes last, and 2 is heard once
  // in its old place, so a repeated add neither doubles nor moves a listener.
  ears[0]->first_time = [&] {
    stage().remove_event_listener(c.type, ears[2].get(), &Ear::hear);
    stage().add_event_listener(c.type, ears[3].get(), &Ear::hear);
    stage().add_event_listener(c.type, ears[1].get(), &Ear::hear);
  };
  c.dispatch(stage());
  EXPECT_EQ(heard, "123") << "removed before its turn still hears it; added hears only later ones";
  // Cleared so that the second comparison sees the second dispatch alone.
  heard.clear();
  c.dispatch(stage());
  EXPECT_EQ(heard, "124");
}

INSTANTIATE_TEST_SUITE_P(Stage, ListenerSnapshot,
                         ::testing::Values(DispatchCase{"click", event::click,
                                                        [](Stage& s) {
                                                          // The stage has no children here, so down and up
                                                          // both land on the stage itself and make a click;
                                                          // the ears listen for the click only.
                                                          s.pointer_down(1, 1);
                                                          s.pointer_up(1, 1);
                                                        }},
                                           DispatchCase{"key_down", event::key_down, [](Stage& s) { s.key_down(32); }},
                                           DispatchCase{"named", "Show_Inter",
                                                        [](Stage& s) { s.dispatch_named("Show_Inter"); }}),
                         fixture::CaseName());

}  // namespace
}  // namespace mw

namespace mw {
namespace {

TEST(PointerPosition, FollowsEveryPointerEvent) {
  Ref<Stage> stage = make<Stage>();
  // Each step changes both coordinates, so an event that failed to store its position would show.
  // The fraction 30.5 must not be rounded, and the last move, with no press held and a negative x,
  // must still be stored.
  const std::vector<std::tuple<const char*, double, double>> steps = {
      {"down", 10, 20}, {"move", 30.5, 40}, {"up", 700, 500}, {"move", -5, 3}};
  for (const auto& [kind, x, y] : steps) {
    std::string k = kind;
    if (k == "down") stage->pointer_down(x, y);
    if (k == "move") stage->pointer_move(x, y);
    if (k == "up") stage->pointer_up(x, y);
    EXPECT_EQ(stage->mouse_x(), x) << k;
    EXPECT_EQ(stage->mouse_y(), y) << k;
  }
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// A press that loses its release: the stage hears "pointerCancel" once, at the last pointer
// position, and the later up gives no click; without a held press a cancel does nothing.
TEST(PointerCancel, EndsAHeldPressWithoutAClick) {
  Ref<Stage> stage = make<Stage>();
  std::vector<std::string> heard;
  for (const char* type : {event::mouse_down, event::mouse_up, event::click, event::pointer_cancel})
    stage->add_event_callback(type, [&heard](Event& e) {
      // The cast to int keeps the log short: std::to_string on a double would write "10.000000".
      heard.push_back(e.type + "@" + std::to_string(static_cast<int>(e.stage_x)));
    });
  // Nothing is pressed yet, so this first cancel must stay silent.
  stage->pointer_cancel();
  EXPECT_TRUE(heard.empty());
  stage->pointer_down(10, 10);
  // Moves the held pointer from 10 to 30, so the log can tell whether the cancel reports the last
  // position or that of the press.
  stage->pointer_move(30, 10);
  EXPECT_TRUE(stage->pointer_held());
  stage->pointer_cancel();
  // The press is already over, so this repeat must add no second "pointerCancel".
  stage->pointer_cancel();
  EXPECT_FALSE(stage->pointer_held());
  // The up is still heard as "mouseUp", but no click follows, although down and up were both on
  // the stage: the cancel has made it forget the press.
  stage->pointer_up(30, 10);
  EXPECT_EQ(heard, (std::vector<std::string>{"mouseDown@10", "pointerCancel@30", "mouseUp@30"}));
}

}  // namespace
}  // namespace mw

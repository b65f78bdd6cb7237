// The frame loop: ticks, stage frame rates, the order of the phases, what advances when.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/frame_handlers.h"
#include "platform/display/frame_loop.h"
#include "platform/services/main_queue.h"
#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

using fixture::add_clip;

// A per-frame handler owner that runs `fn`.
class Task : public RefCounted {
 public:
  // Takes the closure by value and moves it in, so what the closure captured by reference has to
  // outlive every frame this task is run in.
  explicit Task(std::function<void()> fn) : fn_(std::move(fn)) {}
  void run() { fn_(); }

 private:
  std::function<void()> fn_;
};

// The temporary reference from make dies at the end of this statement. From then on the
// registration is the sole owner of the Task, which is why no test here keeps a handle to it.
void add_handler(std::function<void()> fn) { add_frame_handler(make<Task>(std::move(fn)).get(), &Task::run); }

class TickLoop : public fixture::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // A clip with a real middle frame, for the cases that stop on the last frame and the ones that
    // wrap past it.
    pack_.symbol("Three", 3);
    pack_.install();
  }
  void TearDown() override {
    // The queue is reached through a global accessor, so it is emptied before the base teardown; a
    // closure left in it could reach the next test.
    main_queue().drain();
    RuntimeTest::TearDown();
  }
  // Bound to the stage while the fixture is being constructed, which is before SetUp runs, so
  // stage() has to be usable by then.
  FrameLoop loop_{stage()};
};

struct RateCase {
  const char* name;
  double fps;
  const char* frames;  // per tick: 1 when the stage ran a frame
};

class StageFrameRate : public TickLoop, public ::testing::WithParamInterface<RateCase> {};

// Runs six ticks at one rate and compares three witnesses of the same decision: the return value
// of tick, the count of handler runs and the position of a playing clip.
TEST_P(StageFrameRate, DecidesOnWhichTicksAFrameRuns) {
  const RateCase& c = GetParam();
  Ref<MovieClip> spin = add_clip(stage(), "Spin");
  int handled = 0;
  add_handler([&] { ++handled; });
  stage().set_frame_rate(c.fps);
  std::string frames;
  for (int i = 0; i < 6; ++i) frames += loop_.tick() ? '1' : '0';
  EXPECT_EQ(frames, c.frames);
  int ran = static_cast<int>(std::count(frames.begin(), frames.end(), '1'));
  // A tick that runs no frame must not run the handlers either.
  EXPECT_EQ(handled, ran);
  // Spin has four frames and starts on 1. At rate 60 six frames run, and 6 % 4 + 1 = 3; at rate 40
  // four frames run, which brings it round to 1 again.
  EXPECT_EQ(spin->current_frame(), ran % 4 + 1);
}

// The patterns are those of a sum that gains fps / 60 on a tick and gives up 1 when a frame runs.
// At 40 it goes 2/3, 4/3, 1, hence "011"; at 20 it goes 1/3, 2/3, 1, hence "001". A rate above 60
// still gives at most one frame a tick, and a negative rate behaves as zero.
INSTANTIATE_TEST_SUITE_P(
    Ticks, StageFrameRate,
    ::testing::Values(RateCase{"sixty_every_tick", 60, "111111"}, RateCase{"forty_two_in_three", 40, "011011"},
                      RateCase{"thirty_one_in_two", 30, "010101"}, RateCase{"twenty_one_in_three", 20, "001001"},
                      RateCase{"zero_none", 0, "000000"}, RateCase{"negative_as_zero", -5, "000000"},
                      RateCase{"above_the_tick_rate_every_tick", 120, "111111"}),
    fixture::CaseName());

// Input delivery and on_tick belong to the tick, while clips and handlers belong to the frame, so
// a rate of zero stops the second pair and leaves the first running.
TEST_F(TickLoop, AtRateZeroInputStillArrivesWhileTheTimelineHolds) {
  Ref<MovieClip> spin = add_clip(stage(), "Spin");
  int handled = 0, arrived = 0, clock = 0;
  add_handler([&] { ++handled; });
  loop_.on_tick = [&] { ++clock; };
  stage().set_frame_rate(0);
  for (int i = 0; i < 5; ++i) {
    main_queue().post([&] { ++arrived; });
    loop_.tick();
  }
  EXPECT_EQ(arrived, 5);
  EXPECT_EQ(clock, 5);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(spin->current_frame(), 1);

  // The five held ticks are not made up for: the first tick at rate 60 runs exactly one frame, so
  // the clip goes from 1 to 2.
  stage().set_frame_rate(60);
  loop_.tick();
  EXPECT_EQ(spin->current_frame(), 2);
  EXPECT_EQ(handled, 1);
}

// The four callbacks are set up in a different order from the one expected in the log, so the log
// can't come out right by following the order of setup.
TEST_F(TickLoop, TickDeliversInputThenAdvancesThenRunsHandlers) {
  std::vector<std::string> log;
  Ref<MovieClip> spin = add_clip(stage(), "Spin");
  // A new Spin stands on frame 1, so a script on frame 2 fires in the very first advance.
  spin->add_frame_script(2, [&] { log.push_back("frame script"); });
  add_handler([&] { log.push_back("handler"); });
  loop_.on_tick = [&] { log.push_back("clock"); };
  main_queue().post([&] { log.push_back("input"); });
  loop_.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"input", "clock", "frame script", "handler"}));
}

// Each clip logs its name on entering frame 2. C1 and C2 come before Q, which shows that the walk
// finishes a clip's whole subtree before it goes on to the next sibling.
TEST_F(TickLoop, AdvanceGoesParentFirstThenChildrenBottomToTop) {
  std::vector<std::string> order;
  Ref<MovieClip> p = add_clip(stage(), "Spin", "P");
  Ref<MovieClip> kids[] = {add_clip(*p, "Spin", "C1"), add_clip(*p, "Spin", "C2"), add_clip(stage(), "Spin", "Q")};
  for (MovieClip* mc : {p.get(), kids[0].get(), kids[1].get(), kids[2].get()})
    mc->add_frame_script(2, [&order, mc] { order.push_back(mc->name()); });
  // Calls the stage directly, so neither the frame rate nor the input queue plays a part.
  stage().run_frame();
  EXPECT_EQ(order, (std::vector<std::string>{"P", "C1", "C2", "Q"}));
}

// Four Spins A, B, C, D on the stage; on entering its frame 2, `actor` changes the stage's list.
struct WalkChangeCase {
  const char* name;
  char actor;
  // Receives the clips by name, so a case can move or remove a clip that is not the one whose
  // script is running.
  std::function<void(Stage&, std::map<char, Ref<MovieClip>>&)> change;
  const char* frames;  // of A, B, C and D after the frame
};

class ListChangedDuringTheWalk : public TickLoop, public ::testing::WithParamInterface<WalkChangeCase> {};

TEST_P(ListChangedDuringTheWalk, EachClipStillOnTheListAdvancesOnce) {
  const WalkChangeCase& c = GetParam();
  // The map owns a reference to each clip, so a clip taken off the stage can still be read
  // afterwards. Its key order also keeps the result string in the order A, B, C, D, whatever the
  // stage's list has become.
  std::map<char, Ref<MovieClip>> clips;
  for (char n : {'A', 'B', 'C', 'D'}) clips[n] = add_clip(stage(), "Spin", std::string(1, n));
  // The change happens in the middle of the walk, when the actor has just entered frame 2 and
  // later siblings still wait for their turn.
  clips[c.actor]->add_frame_script(2, [&] { c.change(stage(), clips); });
  stage().run_frame();
  std::string frames;
  for (auto& [n, mc] : clips) frames += std::to_string(mc->current_frame());
  EXPECT_EQ(frames, c.frames);
}

// A clip reads 2 when it was advanced once, 1 when it was not reached and 3 if it were advanced
// twice. Removing C during A's turn gives "2212". Moving D to index 0 during B's turn puts it
// behind the walk, yet it still advances, so a bare index into the changing list would not do.
// Moving A into C must not advance A again along with C's children. Emptying the list during A's
// turn leaves "2111".
INSTANTIATE_TEST_SUITE_P(
    Walk, ListChangedDuringTheWalk,
    ::testing::Values(
        WalkChangeCase{"removing_a_later_one_skips_it", 'A',
                       [](Stage& s, auto& clips) { s.remove_child(clips['C'].get()); }, "2212"},
        WalkChangeCase{"removing_itself", 'B', [](Stage& s, auto& clips) { s.remove_child(clips['B'].get()); },
                       "2222"},
        WalkChangeCase{"removing_an_earlier_one", 'B', [](Stage& s, auto& clips) { s.remove_child(clips['A'].get()); },
                       "2222"},
        WalkChangeCase{"moving_an_advanced_one_to_the_top", 'B',
                       [](Stage& s, auto& clips) { s.add_child(clips['A']); }, "2222"},
        WalkChangeCase{"moving_a_later_one_to_the_bottom", 'B',
                       [](Stage& s, auto& clips) { s.add_child_at(clips['D'], 0); }, "2222"},
        WalkChangeCase{"moving_an_advanced_one_into_a_later_one", 'B',
                       [](Stage&, auto& clips) { clips['C']->add_child(clips['A']); }, "2222"},
        WalkChangeCase{"moving_a_later_one_into_itself", 'A',
                       [](Stage&, auto& clips) { clips['A']->add_child(clips['C']); }, "2222"},
        WalkChangeCase{"emptying_the_list", 'A',
                       [](Stage& s, auto&) {
                         while (s.num_children() > 0) s.remove_child_at(0);
                       },
                       "2111"}),
    fixture::CaseName());

// Spins A and B on the stage, and `held`, a Spin made before the frame but on no list. On entering
// its frame 2, A changes B; B (no scripts, no children until then) still advances as its turn
// finds it.
struct LaterClipCase {
  const char* name;
  std::function<void(MovieClip& b, const Ref<MovieClip>& held, std::string& log)> change;
  const char* shown;  // "B's frame, held's frame, log"
};

class LaterClipChangedDuringTheWalk : public TickLoop, public ::testing::WithParamInterface<LaterClipCase> {};

// What a clip needs from the frame is decided at its own turn, not when the walk begins, so a
// change made by an earlier sibling in the same frame counts.
TEST_P(LaterClipChangedDuringTheWalk, IsAdvancedAsItsTurnFindsIt) {
  const LaterClipCase& c = GetParam();
  Ref<MovieClip> a = add_clip(stage(), "Spin", "A");
  Ref<MovieClip> b = add_clip(stage(), "Spin", "B");
  // On no list, so the walk passes it by and it stays on frame 1 unless the case attaches it to B.
  Ref<MovieClip> held = runtime::create_clip("Spin");
  std::string log;
  a->add_frame_script(2, [&] { c.change(*b, held, log); });
  stage().run_frame();
  // The log comes last, so an empty one leaves a trailing space, as in "2 1 ".
  EXPECT_EQ(std::to_string(b->current_frame()) + " " + std::to_string(held->current_frame()) + " " + log, c.shown);
}

// With a child given during A's turn, B goes to 2 and then walks held, which also reaches 2. A B
// stopped in time stays on 1.
INSTANTIATE_TEST_SUITE_P(
    Walk, LaterClipChangedDuringTheWalk,
    ::testing::Values(
        LaterClipCase{"left_alone", [](MovieClip&, const Ref<MovieClip>&, std::string&) {}, "2 1 "},
        LaterClipCase{"given_a_child", [](MovieClip& b, const Ref<MovieClip>& held, std::string&) { b.add_child(held); },
                      "2 2 "},
        LaterClipCase{"given_a_frame_script",
                      [](MovieClip& b, const Ref<MovieClip>&, std::string& log) {
                        // The script is added before B enters frame 2, so it fires within the same
                        // frame. It refers to the test's own log string, which is still alive
                        // then.
                        b.add_frame_script(2, [&log] { log += "B2"; });
                      },
                      "2 1 B2"},
        LaterClipCase{"stopped", [](MovieClip& b, const Ref<MovieClip>&, std::string&) { b.stop(); }, "1 1 "}),
    fixture::CaseName());

// The script removes the last reference to the clip whose script is running, so the walk has to
// keep that clip alive until it is done with it.
TEST_F(TickLoop, ClipThatTakesItselfOffTheListAndIsDroppedEndsItsWalkSafely) {
  Ref<MovieClip> after = add_clip(stage(), "Spin", "after");
  Ref<MovieClip> leaving = runtime::create_clip("Spin");
  // Gives the leaving clip a child, so its walk has something below it when the script takes the
  // clip away.
  add_clip(*leaving, "Spin", "inside");
  // Captures a raw pointer because a counted one, stored in the clip's own script, would form a
  // cycle and the clip would never be dropped.
  leaving->add_frame_script(2, [raw = leaving.get()] { runtime::stage().remove_child(raw); });
  // Index 0 puts it ahead of "after", so the test also shows that the walk carries on to the next
  // sibling.
  stage().add_child_at(leaving, 0);
  leaving = nullptr;  // the stage holds the only reference
  stage().run_frame();
  EXPECT_EQ(stage().num_children(), 1);
  EXPECT_EQ(after->current_frame(), 2);
}

struct MadeCase {
  const char* name;
  // Registers something that adds a Spin named "made" to the stage once, in its phase.
  std::function<void(Stage&, const std::function<void()>& make_it)> arrange;
  const char* shown;  // frame of "made" after the first and the second tick
};

class MadeDuring : public TickLoop, public ::testing::WithParamInterface<MadeCase> {};

// Two ticks are enough to tell the cases apart: a clip made before the advance phase moves in its
// first tick, one made during or after it waits for the second.
TEST_P(MadeDuring, ClipAdvancesFromThePhaseAfterTheOneThatMadeIt) {
  const MadeCase& c = GetParam();
  bool made = false;
  c.arrange(stage(), [&] {
    // exchange returns the old value, so the clip is made on the first call alone, even when a
    // handler calls this on both ticks.
    if (!std::exchange(made, true)) add_clip(runtime::stage(), "Spin", "made");
  });
  std::string shown;
  for (int i = 0; i < 2; ++i) {
    loop_.tick();
    Ref<MovieClip> mc = stage().clip("made");
    // Stops the test here if nothing was made, before the next line uses the pointer.
    ASSERT_TRUE(mc);
    shown += std::to_string(mc->current_frame());
  }
  EXPECT_EQ(shown, c.shown);
}

// Input is delivered ahead of the advance, so its clip shows 2 and then 3. A clip made by a
// handler comes after the advance and shows 1 and then 2. One made by a frame script joins the
// list while it is being walked, and also waits until the next frame.
INSTANTIATE_TEST_SUITE_P(
    Phases, MadeDuring,
    ::testing::Values(
        MadeCase{"by_a_frame_script",
                 [](Stage& s, const std::function<void()>& make_it) {
                   // The host enters frame 2 in the first tick, so the clip is made during that
                   // tick's advance.
                   add_clip(s, "Spin", "host")->add_frame_script(2, make_it);
                 },
                 "12"},
        MadeCase{"by_a_handler", [](Stage&, const std::function<void()>& make_it) { add_handler(make_it); }, "12"},
        MadeCase{"by_input", [](Stage&, const std::function<void()>& make_it) { main_queue().post(make_it); }, "23"}),
    fixture::CaseName());

struct LastFrameCase {
  const char* name;
  const char* symbol;
  int frames_run;
  int shown;
  bool on_last;
  // Counts arrivals at frame 1 after the start; the clip's initial stand there is not one of them.
  int reentries_of_frame_one;
};

class LastFrameOfClips : public TickLoop, public ::testing::WithParamInterface<LastFrameCase> {};

TEST_P(LastFrameOfClips, PlayingClipReachesItsLastFrameAndWraps) {
  const LastFrameCase& c = GetParam();
  Ref<MovieClip> mc = add_clip(stage(), c.symbol);
  int reentries = 0;
  // Added when the clip already stands on frame 1, so it counts later entries and not the first
  // showing.
  mc->add_frame_script(1, [&] { ++reentries; });
  for (int i = 0; i < c.frames_run; ++i) stage().run_frame();
  EXPECT_EQ(mc->current_frame(), c.shown);
  // Asks whether the clip is on its last frame, which a one-frame clip is from the start.
  EXPECT_EQ(mc->current_frame() == mc->total_frames(), c.on_last);
  EXPECT_EQ(reentries, c.reentries_of_frame_one);
}

// Three goes 1, 2, 3 in two runs and back to 1 in the third, which enters frame 1 once. Box has
// nowhere to go, so five runs leave it on frame 1 without firing its script again.
INSTANTIATE_TEST_SUITE_P(Clips, LastFrameOfClips,
                         ::testing::Values(LastFrameCase{"one_frame_at_once", "Box", 0, 1, true, 0},
                                           LastFrameCase{"one_frame_never_reenters", "Box", 5, 1, true, 0},
                                           LastFrameCase{"three_frames_reach_the_last", "Three", 2, 3, true, 0},
                                           LastFrameCase{"three_frames_wrap", "Three", 3, 1, false, 1},
                                           LastFrameCase{"four_frames_before_the_last", "Spin", 2, 3, false, 0}),
                         fixture::CaseName());

}  // namespace
}  // namespace mw

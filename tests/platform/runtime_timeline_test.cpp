// Timelines: gotos, the identity of timeline children across keyframes, frame scripts and
// actions, graphic children.
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

using fixture::at;
using fixture::key;
using fixture::place;

// "Walk", six frames:
//   layer "a": a Spin at x 0 on frames 1-2 and at x 30 on frame 3 (one run), nothing on 4,
//              a Spin at x 50 on frames 5-6 (a second run)
//   layer "b": a Box on frames 1-3, then a Spin on frames 4-6 (the symbol changes)
//   labels start 1, mid 3, mid 5 (a duplicate), end 6
class WalkTimeline : public fixture::RuntimeTest {
 protected:
  // The symbol is described in full before install(), and the tests create their clips after that.
  // The overlap test below adds a symbol of its own and calls install() again before it makes a
  // clip from it.
  void SetUp() override {
    RuntimeTest::SetUp();
    Symbol& s = pack_.symbol("Walk", 6);
    // In each key the first number is the start frame and the second the length. key(4, 1) holds
    // no element, and that gap is what makes the Spin on 5 a new run although its symbol and name
    // match the earlier ones; without it, the cases that expect a fresh "a" would lose their
    // ground.
    s.layers = {fixture::layer({key(1, 2, place("Spin", "a")), key(3, 1, place("Spin", "a", at(30, 0))), key(4, 1),
                                key(5, 2, place("Spin", "a", at(50, 0)))}),
                fixture::layer({key(1, 3, place("Box", "b")), key(4, 3, place("Spin", "b"))})};
    // Some tests below use "mid" as a second way to reach frame 3, which holds only while the
    // first of the two equal labels wins.
    s.labels = {{"start", 1}, {"mid", 3}, {"mid", 5}, {"end", 6}};
    pack_.install();
  }
  // The clip is not on the stage yet. Gotos work on it as it is; tests that advance it with
  // run_frame() add it to the stage first.
  Ref<MovieClip> walk() { return runtime::create_clip("Walk"); }
};

struct GotoCase {
  const char* name;
  int from;
  // The alternative held here picks the overload under test: a frame number or a label.
  std::variant<int, const char*> to;
  int shown;
  // Expected growth of the miss count. It also decides the expected play state, since a goto that
  // misses must not start the clip.
  long misses;
};

class TimelineGoto : public WalkTimeline, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(TimelineGoto, ClampsFrameNumbersAndIgnoresUnknownLabels) {
  const GotoCase& c = GetParam();
  for (bool play : {false, true}) {
    SCOPED_TRACE(play ? "goto_and_play" : "goto_and_stop");
    Ref<MovieClip> mc = walk();
    // A new clip plays by default, so this stop gives a known state: if the clip plays afterwards,
    // the goto under test started it.
    mc->goto_and_stop(c.from);
    // Cleared after the setup goto, so that the count covers the tested call alone.
    reset_miss_count();
    // The generic lambda is compiled once for int and once for const char*, so each case reaches
    // the matching overload without a cast.
    std::visit([&](auto to) { play ? mc->goto_and_play(to) : mc->goto_and_stop(to); }, c.to);
    EXPECT_EQ(mc->current_frame(), c.shown);
    EXPECT_EQ(mc->is_playing(), play && c.misses == 0);
    EXPECT_EQ(miss_count(), c.misses);
  }
}

// Apart from the unknown labels, each case starts on a frame other than the one it expects, so a
// goto that did nothing would fail. The unknown labels start on 2, which tells staying put apart
// from falling back to frame 1 or going to the end.
INSTANTIATE_TEST_SUITE_P(Walk, TimelineGoto,
                         ::testing::Values(GotoCase{"frame_number", 1, 5, 5, 0},
                                           GotoCase{"frame_zero_shows_the_first", 3, 0, 1, 0},
                                           GotoCase{"negative_frame_shows_the_first", 3, -5, 1, 0},
                                           GotoCase{"past_the_end_shows_the_last", 1, 9, 6, 0},
                                           GotoCase{"label", 1, "end", 6, 0},
                                           GotoCase{"duplicate_label_takes_the_first", 6, "mid", 3, 0},
                                           GotoCase{"unknown_label_changes_nothing", 2, "nope", 2, 1},
                                           GotoCase{"labels_are_case_sensitive", 2, "END", 2, 1}),
                         fixture::CaseName());

// What became of the child after the goto: the same instance, a new one under the same name, or
// none under that name.
enum class After { kept, fresh, absent };

struct RunCase {
  const char* name;
  const char* child;
  int from;
  int to;
  After after;
  // Not read for After::absent, where the test returns before comparing positions.
  double x;  // where the timeline puts the child on `to`
};

class TimelineRun : public WalkTimeline, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TimelineRun, ChildSurvivesAGotoOnlyWithinItsRun) {
  const RunCase& c = GetParam();
  Ref<MovieClip> mc = walk();
  mc->goto_and_stop(c.from);
  // This reference keeps the old instance alive after the timeline drops it. Its parent can then
  // still be read, and a new instance cannot get the same address and pass for the old one.
  Ref<MovieClip> before = mc->clip(c.child);
  ASSERT_TRUE(before);
  before->goto_and_play(3);  // moves its own timeline on, so a kept instance shows it
  // Read back instead of assumed to be 3, because a goto clamps to the length of the child's own
  // symbol. The parent's goto does not advance the child, so a kept instance must still show this
  // frame.
  int before_frame = before->current_frame();

  mc->goto_and_stop(c.to);
  Ref<MovieClip> now = mc->clip(c.child);
  if (c.after == After::absent) {
    EXPECT_FALSE(now);
    EXPECT_EQ(before->parent(), nullptr);
    return;
  }
  ASSERT_TRUE(now);
  EXPECT_EQ(now->x(), c.x);
  if (c.after == After::kept) {
    EXPECT_EQ(now, before);
    EXPECT_EQ(now->current_frame(), before_frame);
  } else {
    EXPECT_NE(now, before);
    EXPECT_EQ(now->current_frame(), 1);
    EXPECT_EQ(before->parent(), nullptr);
  }
}

// Going from 2 to 5 never shows the empty frame 4, yet the child is renewed: the layout of the
// timeline decides, not what was on display in between. Going from 6 to 1 checks the same
// backwards.
INSTANTIATE_TEST_SUITE_P(
    Walk, TimelineRun,
    ::testing::Values(RunCase{"same_keyframe", "a", 1, 2, After::kept, 0},
                      RunCase{"next_keyframe_of_the_run_moves_it", "a", 1, 3, After::kept, 30},
                      RunCase{"back_within_the_run", "a", 3, 1, After::kept, 0},
                      RunCase{"empty_frame_removes_it", "a", 3, 4, After::absent, 0},
                      RunCase{"jump_over_the_empty_frame_brings_a_fresh_one", "a", 2, 5, After::fresh, 50},
                      RunCase{"jump_back_from_the_later_run_brings_a_fresh_one", "a", 6, 1, After::fresh, 0},
                      RunCase{"symbol_change_brings_a_fresh_one", "b", 3, 4, After::fresh, 0},
                      RunCase{"within_the_second_symbols_run", "b", 4, 6, After::kept, 0}),
    fixture::CaseName());

TEST_F(WalkTimeline, PlayingKeepsAChildThroughItsRunAndRenewsItAfter) {
  Ref<MovieClip> mc = walk();
  stage().add_child(mc);
  std::vector<Ref<MovieClip>> seen;  // held, so that no new instance can reuse an old address
  std::ostringstream shown;          // frame: which instance of "a" shows which of its frames
  // Seven rounds with six steps: the first round records the clip as created, the last one the
  // wrap from frame 6 to 1.
  for (int i = 0; i < 7; ++i) {
    if (i > 0) stage().run_frame();
    shown << mc->current_frame() << ":";
    Ref<MovieClip> a = mc->clip("a");
    if (!a) {
      shown << "- ";
      continue;
    }
    if (std::find(seen.begin(), seen.end(), a) == seen.end()) seen.push_back(a);
    // The position in `seen` numbers the instances from 1. The Spin of frames 1-3 is found at
    // index 0 and printed as a1, the one of frames 5-6 as a2. After the wrap, frame 1 gives a3, so
    // the first instance is not brought back.
    shown << "a" << std::find(seen.begin(), seen.end(), a) - seen.begin() + 1 << "@" << a->current_frame() << " ";
  }
  // A fresh instance shows its frame 1 in the frame it appears and plays from the next one.
  EXPECT_EQ(shown.str(), "1:a1@1 2:a1@2 3:a1@3 4:- 5:a2@1 6:a2@2 1:a3@1 ");
}

// Spans as only code can build them (the pack loader refuses overlaps): a keyframe that starts
// inside the span of the one before it takes over from its start, and the frame after its own
// short span shows nothing, though the earlier span would still cover it.
TEST_F(WalkTimeline, KeyframeStartingInsideTheSpanBeforeItTakesOverFromItsStart) {
  // The spans cover frames 1-5 and 3-4. Both keys place the same symbol under the same name, but
  // they do not count as one run: the child on frame 3 is a new instance, unlike on layer "a" of
  // "Walk", where the second key starts right after the first one ends.
  pack_.symbol("Overlap", 5).layers = {fixture::layer({key(1, 5, place("Box", "o")), key(3, 2, place("Box", "o", at(40, 0)))})};
  pack_.install();
  Ref<MovieClip> mc = runtime::create_clip("Overlap");
  stage().add_child(mc);
  std::vector<Ref<DisplayObject>> seen;  // held, so that no new instance can reuse an old address
  std::ostringstream shown;
  auto show = [&] {
    Ref<DisplayObject> o = mc->child("o");
    if (!o) {
      shown << mc->current_frame() << ":- ";
      return;
    }
    if (std::find(seen.begin(), seen.end(), o) == seen.end()) seen.push_back(o);
    shown << mc->current_frame() << ":o" << std::find(seen.begin(), seen.end(), o) - seen.begin() + 1 << "@" << o->x() << " ";
  };
  show();
  for (int i = 0; i < 5; ++i) {
    stage().run_frame();
    show();
  }
  // Each of these gotos crosses from one key to the other (1 to 4, 4 to 2, 2 to 3), so each must
  // bring a new instance, o4 to o6, even on frames shown before.
  for (int f : {4, 2, 3}) {
    mc->goto_and_stop(f);
    show();
  }
  EXPECT_EQ(shown.str(), "1:o1@0 2:o1@0 3:o2@40 4:o2@40 5:- 1:o3@0 4:o4@40 2:o5@0 3:o6@40 ");
}

TEST_F(WalkTimeline, ChildrenAddedByCodeStayAboveTheLayersThroughEveryFrame) {
  Ref<MovieClip> mc = walk();
  Ref<MovieClip> extra = fixture::add_clip(*mc, "Box", "extra");
  // The list takes in both runs of "a", the empty frame 4, the symbol change on "b" and jumps
  // backwards, so layer children come and go beneath the added one.
  for (int f : {2, 3, 4, 5, 6, 1, 4, 1}) {
    mc->goto_and_stop(f);
    EXPECT_EQ(extra->parent(), mc.get()) << "frame " << f;
    // The top index changes with the frame: on frame 1 the children are a, b and extra, which puts
    // extra at 2; on frame 4 layer "a" is empty and extra must move down to 1.
    EXPECT_EQ(mc->child_index(extra.get()), mc->num_children() - 1) << "frame " << f;
  }
}

TEST_F(WalkTimeline, ChildMovedByCodeKeepsItsPlaceThroughItsRun) {
  Ref<MovieClip> mc = walk();
  // The keyframe on 3 would put this child at x 30. Once code has moved it, the timeline leaves it
  // alone for the rest of the run, so 77 must survive the goto.
  mc->clip("a")->set_x(77);
  mc->clip("a")->set_scale_y(2);
  mc->goto_and_stop(3);
  EXPECT_EQ(mc->clip("a")->x(), 77);
  EXPECT_EQ(mc->clip("a")->scale_y(), 2);
  mc->goto_and_stop(5);
  EXPECT_EQ(mc->clip("a")->x(), 50) << "the next run brings a new instance where the timeline puts it";
  EXPECT_EQ(mc->clip("a")->scale_y(), 1);
}

TEST_F(WalkTimeline, PlayOnTheLastFrameGoesOnToFrameOne) {
  Ref<MovieClip> mc = walk();
  stage().add_child(mc);
  // This leaves the clip stopped on its last frame, so the step to frame 1 depends on play()
  // alone.
  mc->goto_and_stop(6);
  mc->play();
  stage().run_frame();
  EXPECT_EQ(mc->current_frame(), 1);
}

TEST_F(WalkTimeline, GotoToTheFrameShownRebuildsNothing) {
  Ref<MovieClip> mc = walk();
  mc->goto_and_stop(3);
  Ref<MovieClip> a = mc->clip("a");
  // This frame and the hidden "b" below are marks that a rebuild would wipe out: a new instance
  // would show frame 1 and be visible.
  a->goto_and_stop(4);
  mc->clip("b")->set_visible(false);
  mc->goto_and_stop(3);
  // "mid" resolves to frame 3, the one already shown, so the label form of goto is checked for the
  // same rule.
  mc->goto_and_stop("mid");
  EXPECT_EQ(mc->clip("a"), a);
  EXPECT_EQ(a->current_frame(), 4);
  EXPECT_FALSE(mc->clip("b")->visible());
}

struct ScriptCase {
  const char* name;
  std::function<void(MovieClip&)> act;
  // How often the script on frame 3 must run while `act` drives the clip.
  int runs;
};

class FrameScript : public WalkTimeline, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(FrameScript, RunsOnEnteringItsFrameWithTheFramesChildrenInPlace) {
  const ScriptCase& c = GetParam();
  Ref<MovieClip> mc = walk();
  stage().add_child(mc);
  int runs = 0;
  // The script captures a plain pointer because the clip holds the script: a Ref in it would make
  // the clip keep itself alive.
  MovieClip* self = mc.get();
  // Added while the clip shows frame 1, so every run counted comes from `act`. The x of 30 belongs
  // to the keyframe on 3, which shows that the children are placed before the script runs.
  mc->add_frame_script(3, [&runs, self] {
    ++runs;
    EXPECT_EQ(self->current_frame(), 3);
    EXPECT_EQ(self->clip("a")->x(), 30);
  });
  c.act(*mc);
  EXPECT_EQ(runs, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Walk, FrameScript,
                         ::testing::Values(ScriptCase{"goto_and_stop", [](MovieClip& m) { m.goto_and_stop(3); }, 1},
                                           ScriptCase{"goto_and_play_by_label",
                                                      [](MovieClip& m) { m.goto_and_play("mid"); }, 1},
                                           ScriptCase{"next_frame",
                                                      [](MovieClip& m) {
                                                        m.goto_and_stop(2);
                                                        m.next_frame();
                                                      },
                                                      1},
                                           ScriptCase{"playing_into_it",
                                                      [](MovieClip& m) {
                                                        // The goto leaves the clip playing on 2, and a
                                                        // single stage frame then carries it into 3.
                                                        m.goto_and_play(2);
                                                        runtime::stage().run_frame();
                                                      },
                                                      1},
                                           ScriptCase{"gotos_to_the_frame_shown",
                                                      [](MovieClip& m) {
                                                        // Only this first goto enters frame 3. The other two
                                                        // name the frame already shown and must not run the
                                                        // script again, though the second also starts the
                                                        // clip.
                                                        m.goto_and_stop(3);
                                                        m.goto_and_play(3);
                                                        m.goto_and_stop("mid");
                                                      },
                                                      1},
                                           ScriptCase{"leaving_and_coming_back",
                                                      [](MovieClip& m) {
                                                        m.goto_and_stop(3);
                                                        m.goto_and_stop(1);
                                                        m.goto_and_stop(3);
                                                      },
                                                      2},
                                           ScriptCase{"other_frames_only",
                                                      [](MovieClip& m) {
                                                        // The jump from 2 to 4 passes over frame 3 without
                                                        // showing it, and the script of a skipped frame does
                                                        // not run.
                                                        m.goto_and_stop(2);
                                                        m.goto_and_stop(4);
                                                      },
                                                      0}),
                         fixture::CaseName());

// "Seq": a plain timeline of `frames` frames, labelled "last" on its last frame, with the
// pack's frame actions of the case.
class PackActions : public fixture::RuntimeTest {
 protected:
  // The label sits on the last frame whatever the length, so the cases can aim a goto at "last".
  // The clip goes on the stage because run_frame() is what advances it.
  Ref<MovieClip> seq_on_stage(int frames, std::map<int, std::vector<FrameAction>> actions) {
    Symbol& s = pack_.symbol("Seq", frames);
    s.labels = {{"last", frames}};
    s.actions = std::move(actions);
    pack_.install();
    return fixture::add_clip(stage(), "Seq");
  }
};

FrameAction stop() { return {FrameAction::Kind::stop, ""}; }
FrameAction goto_play(const char* label) { return {FrameAction::Kind::goto_and_play, label}; }
FrameAction goto_stop(const char* label) { return {FrameAction::Kind::goto_and_stop, label}; }

struct ActionCase {
  const char* name;
  int frames;
  // Keyed by frame number, counted from 1.
  std::map<int, std::vector<FrameAction>> actions;
  std::vector<int> shown;  // on creation, then after each of four frames
};

class PackActionSequence : public PackActions, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(PackActionSequence, NewInstancePlaysUnlessAnActionStopsIt) {
  const ActionCase& c = GetParam();
  Ref<MovieClip> mc = seq_on_stage(c.frames, c.actions);
  std::vector<int> shown{mc->current_frame()};
  for (int i = 0; i < 4; ++i) {
    stage().run_frame();
    shown.push_back(mc->current_frame());
  }
  EXPECT_EQ(shown, c.shown);
}

// With a goto on frame 2 of 4, the step from 1 enters 2 and its action moves on to 4 within the
// same stage frame, so 2 is never recorded. After goto_and_play the clip wraps to 1 and repeats
// this, giving 1, 4, 1, 4, 1; after goto_and_stop it stays on 4.
INSTANTIATE_TEST_SUITE_P(
    Seq, PackActionSequence,
    ::testing::Values(ActionCase{"plays_on_and_wraps", 3, {}, {1, 2, 3, 1, 2}},
                      ActionCase{"one_frame", 1, {}, {1, 1, 1, 1, 1}},
                      ActionCase{"stop_on_the_first_frame", 3, {{1, {stop()}}}, {1, 1, 1, 1, 1}},
                      ActionCase{"stop_on_the_last_frame", 3, {{3, {stop()}}}, {1, 2, 3, 3, 3}},
                      ActionCase{"goto_and_play_to_a_label", 4, {{2, {goto_play("last")}}}, {1, 4, 1, 4, 1}},
                      ActionCase{"goto_and_stop_to_a_label", 4, {{2, {goto_stop("last")}}}, {1, 4, 4, 4, 4}}),
    fixture::CaseName());

TEST_F(PackActions, CodeScriptRunsAfterThePacksActions) {
  Ref<MovieClip> mc = seq_on_stage(3, {{3, {stop()}}});
  MovieClip* self = mc.get();
  std::vector<bool> playing;
  mc->add_frame_script(3, [&playing, self] { playing.push_back(self->is_playing()); });
  stage().run_frame();
  stage().run_frame();
  // Two steps bring the clip from 1 to 3, where the pack's stop comes first and the script then
  // finds the clip stopped. The single entry also shows that the script ran exactly once.
  EXPECT_EQ(playing, std::vector<bool>{false});
}

struct GraphicCase {
  const char* name;
  Element::Loop loop;
  std::vector<int> shown;  // the graphic's frame on the parent's frames 1..6
};

class GraphicChild : public fixture::RuntimeTest, public ::testing::WithParamInterface<GraphicCase> {};

// "Strip" (six frames) shows a four-frame Spin as a graphic starting on its frame 2.
TEST_P(GraphicChild, FollowsItsParentsFrame) {
  const GraphicCase& c = GetParam();
  // One key spans all six frames, so the graphic must stay a single instance throughout. It is
  // placed without a name, which is why the test fetches it by index.
  pack_.symbol("Strip", 6).layers = {fixture::layer({key(1, 6, fixture::place_graphic("Spin", 2, c.loop))})};
  pack_.install();
  Ref<MovieClip> strip = fixture::add_clip(stage(), "Strip");
  Ref<MovieClip> g = ref_cast<MovieClip>(strip->child_at(0));
  ASSERT_TRUE(g);
  std::vector<int> shown{g->current_frame()};
  for (int i = 0; i < 5; ++i) {
    stage().run_frame();
    shown.push_back(g->current_frame());
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(strip->child_at(0), g);

  // The stage goes on running while the parent stands still. In the loop case the graphic is on 3
  // here and would reach 4 if it advanced by itself.
  strip->stop();
  int held = g->current_frame();
  stage().run_frame();
  EXPECT_EQ(g->current_frame(), held) << "a graphic does not play on its own";
}

// The graphic's frame is worked out from the parent's, starting at 2. On parent frame 4 it is
// three frames further, at 5: loop wraps that to 1 of the four frames, play_once holds 4, and
// single_frame stays on 2.
INSTANTIATE_TEST_SUITE_P(Strip, GraphicChild,
                         ::testing::Values(GraphicCase{"loop", Element::Loop::loop, {2, 3, 4, 1, 2, 3}},
                                           GraphicCase{"play_once", Element::Loop::play_once, {2, 3, 4, 4, 4, 4}},
                                           GraphicCase{
                                               "single_frame", Element::Loop::single_frame, {2, 2, 2, 2, 2, 2}}),
                         fixture::CaseName());

}  // namespace
}  // namespace mw

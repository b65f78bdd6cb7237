// Empty handles: every use does nothing, answers a default and is counted as a miss.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/text_field.h"
#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

// The stage holds a Box "real" and a text field "label" reading "hi".
struct Scene {
  // A reference, while the two handles below share ownership of what they name.
  Stage& stage;
  Ref<MovieClip> real;
  Ref<TextField> label;
};

// One row of the table: `use` makes its calls on a fresh scene, and `misses` is the exact number
// of uses of an empty handle it must cause.
struct MissCase {
  const char* name;
  std::function<void(Scene&)> use;
  long misses;
};

class EmptyHandles : public fixture::RuntimeTest {
 protected:
  // The base class is set up first, and the pack is installed before scene() asks for a "Box".
  void SetUp() override {
    RuntimeTest::SetUp();
    pack_.install();
  }
  // The label is added before the braces below add the Box, so the stage ends up with exactly two
  // children, a number one of the cases relies on.
  Scene scene() {
    TextFieldDef def;
    def.instance_name = "label";
    def.text = "hi";
    Ref<TextField> label = make<TextField>(def);
    stage().add_child(label);
    return {stage(), fixture::add_clip(stage(), "Box", "real"), label};
  }
};

class EmptyHandle : public EmptyHandles, public ::testing::WithParamInterface<MissCase> {};

// Runs one row. Besides the count it checks that the real objects came through untouched: the Box
// still sits on the stage and the label still reads "hi".
TEST_P(EmptyHandle, DoesNothingAnswersADefaultAndIsCounted) {
  const MissCase& c = GetParam();
  Scene s = scene();
  // Reset after the scene is built, so that only the calls made by the case are counted.
  reset_miss_count();
  c.use(s);
  EXPECT_EQ(miss_count(), c.misses);
  EXPECT_EQ(s.real->parent(), &s.stage);
  EXPECT_EQ(s.label->text(), "hi");
}

INSTANTIATE_TEST_SUITE_P(Uses, EmptyHandle,
                         ::testing::Values(MissCase{"clip_getters",
                                                    [](Scene&) {
                                                      // Eight getters, one miss each. The defaults are
                                                      // zero, an empty string, null or false, according to
                                                      // what the getter returns.
                                                      Ref<MovieClip> e;
                                                      EXPECT_EQ(e->x(), 0);
                                                      EXPECT_EQ(e->name(), "");
                                                      EXPECT_EQ(e->num_children(), 0);
                                                      EXPECT_EQ(e->parent(), nullptr);
                                                      EXPECT_FALSE(e->stage_bounds());
                                                      // Zero, where a newly made clip answers 1, so an
                                                      // empty handle never looks like a clip standing on
                                                      // its first frame.
                                                      EXPECT_EQ(e->current_frame(), 0);
                                                      EXPECT_EQ(e->total_frames(), 0);
                                                      EXPECT_FALSE(e->is_playing());
                                                    },
                                                    8},
                                           MissCase{"shows_no_last_frame",
                                                    // so a wait for a clip's last frame never fires on a
                                                    // missing clip
                                                    [](Scene&) {
                                                      Ref<MovieClip> e;
                                                      // Current and total frame are both 0 on an empty
                                                      // handle, so simply comparing the two would answer
                                                      // true. The answer has to be false, and the question
                                                      // counts as one miss, not two.
                                                      EXPECT_FALSE(e->on_last_frame());
                                                    },
                                                    1},
                                           MissCase{"clip_setters_keep_nothing",
                                                    [](Scene&) {
                                                      Ref<MovieClip> e;
                                                      // Two writes and two reads make four misses. The
                                                      // reads give the defaults and not 5 and true, which
                                                      // shows that an empty handle has nowhere to keep a
                                                      // value that a later use could pick up.
                                                      e->set_x(5);
                                                      e->set_visible(true);
                                                      EXPECT_EQ(e->x(), 0);
                                                      EXPECT_FALSE(e->visible());
                                                    },
                                                    4},
                                           MissCase{"timeline_calls",
                                                    [](Scene&) {
                                                      // Calls that return nothing are counted like
                                                      // getters, one miss each, and are simply passed
                                                      // over.
                                                      Ref<MovieClip> e;
                                                      e->goto_and_stop(3);
                                                      e->play();
                                                      e->next_frame();
                                                    },
                                                    3},
                                           MissCase{"label_goto_also_counts_the_unknown_label",
                                                    [](Scene&) { Ref<MovieClip>()->goto_and_play("x"); }, 2},
                                           MissCase{"chained_lookup_counts_each_empty_link",
                                                    [](Scene& s) { s.stage.clip("nope")->clip("deeper")->set_x(1); },
                                                    2},
                                           MissCase{"lookup_itself_is_not_a_use",
                                                    [](Scene& s) {
                                                      // Looking up a missing child and testing the handle
                                                      // for emptiness are free; only a call through the
                                                      // handle counts. The dotted path finds "real" and
                                                      // fails at "deeper", which is no miss either.
                                                      EXPECT_FALSE(s.stage.clip("nope"));
                                                      EXPECT_FALSE(s.stage.child("real.deeper"));
                                                    },
                                                    0},
                                           MissCase{"found_children_are_not_misses",
                                                    [](Scene& s) {
                                                      // The counterpart of the empty cases: calls through
                                                      // handles that were found work as usual and leave
                                                      // the count at 0.
                                                      s.stage.clip("real")->set_x(1);
                                                      EXPECT_EQ(s.stage.text_field("label")->text(), "hi");
                                                    },
                                                    0},
                                           MissCase{"lookup_of_the_wrong_type_is_empty",
                                                    [](Scene& s) {
                                                      // Both names exist, but "label" is a text field and
                                                      // "real" a clip. Asking for the other type gives an
                                                      // empty handle, and the one call on each makes the
                                                      // two misses.
                                                      EXPECT_EQ(s.stage.clip("label")->x(), 0);
                                                      EXPECT_EQ(s.stage.text_field("real")->text(), "");
                                                    },
                                                    2},
                                           MissCase{"text_field_text",
                                                    [](Scene&) {
                                                      Ref<TextField> e;
                                                      // The same rule for the other handle type: the text
                                                      // written is not kept, so reading it back gives the
                                                      // default. One write and one read make two misses.
                                                      e->set_text("x");
                                                      EXPECT_EQ(e->text(), "");
                                                    },
                                                    2},
                                           MissCase{"hit_tests_hit_nothing",
                                                    [](Scene& s) {
                                                      Ref<MovieClip> e;
                                                      // The empty side may be the caller or the argument.
                                                      // In the third call the real clip does the asking
                                                      // and the miss comes from using `e` as the argument;
                                                      // each of the three counts once.
                                                      EXPECT_FALSE(e->hit_test_point(5, 5));
                                                      EXPECT_FALSE(e->hit_test_object(*s.real));
                                                      EXPECT_FALSE(s.real->hit_test_object(*e));
                                                    },
                                                    3},
                                           MissCase{"adding_to_an_empty_clip_leaves_the_child_where_it_is",
                                                    [](Scene& s) {
                                                      // The children already have a parent. An empty clip
                                                      // must not take them away from it first, or they
                                                      // would end up nowhere; the check on the Box's
                                                      // parent after the case would notice.
                                                      Ref<MovieClip>()->add_child(s.real);
                                                      Ref<MovieClip>()->add_child_at(s.label, 0);
                                                    },
                                                    2},
                                           MissCase{"adding_an_empty_handle_adds_nothing",
                                                    [](Scene& s) {
                                                      // The empty handle is passed along and never called
                                                      // through, so nothing is counted. The stage keeps
                                                      // its two children, the label and the Box.
                                                      s.stage.add_child(Ref<MovieClip>());
                                                      EXPECT_EQ(s.stage.num_children(), 2);
                                                    },
                                                    0}),
                         fixture::CaseName());

// Collects every trace line as parsed JSON while two empty handles are used once each. Exactly two
// lines may come, in the order of the calls, each marked as a miss.
TEST_F(EmptyHandles, EachMissIsTracedAndNothingElse) {
  std::vector<nlohmann::json> lines;
  trace::set_sink([&](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); });
  Ref<MovieClip>()->set_x(1);
  Ref<TextField>()->set_text("x");
  // An ASSERT and not an EXPECT, because the checks below index into the vector and must not run
  // if lines are absent.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "miss");
  // The "what" entry gives the type of the empty handle, so a miss on a clip can be told from one
  // on a text field.
  EXPECT_EQ(lines[0]["what"], "movie clip");
  EXPECT_EQ(lines[1]["ev"], "miss");
  EXPECT_EQ(lines[1]["what"], "text field");
}

}  // namespace
}  // namespace mw

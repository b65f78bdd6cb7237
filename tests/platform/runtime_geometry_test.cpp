// RuntimeGeometry: stage bounds through transforms and nesting, overlap and point tests.
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/display/text_field.h"
#include "tests/platform/fixture_pack.h"

namespace mw {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Rect
// and outside the unnamed one below. Without it a failed comparison would print a Rect as raw
// bytes.
inline void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}"; }

namespace {

using fixture::add_clip;

class RuntimeGeometry : public fixture::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // A Box mirrored by its placement: the matrix flips x around x = 20.
    pack_.symbol("Mirror", 1).layers = {
        fixture::layer({fixture::key(1, 1, fixture::place("Box", "m", {-1, 0, 0, 1, 20, 0}))})};
    pack_.install();
  }
};

// Half the diagonal of a 10 by 10 Box, about 7.07. A Box turned by 45 degrees about its top left
// corner reaches this far to either side and twice as far down.
const double half_diagonal = 5 * std::sqrt(2.0);

struct BoundsCase {
  const char* name;
  std::function<Ref<DisplayObject>(Stage&)> build;  // returns the object to measure
  Rect expected;
};

class StageBounds : public RuntimeGeometry, public ::testing::WithParamInterface<BoundsCase> {};

// Each case builds its objects on the stage and hands back the one to measure, which need not be
// the outermost.
TEST_P(StageBounds, AreTheUnionOfContentAndChildrenOnTheStage) {
  const BoundsCase& c = GetParam();
  Ref<DisplayObject> o = c.build(stage());
  std::optional<Rect> b = o->stage_bounds();
  // Bounds are optional, so their absence has to end the test before they are read.
  ASSERT_TRUE(b);
  // Compared with a tolerance, since turned boxes go through sines and cosines that don't come out
  // exact.
  EXPECT_NEAR(b->x, c.expected.x, 1e-9);
  EXPECT_NEAR(b->y, c.expected.y, 1e-9);
  EXPECT_NEAR(b->w, c.expected.w, 1e-9);
  EXPECT_NEAR(b->h, c.expected.h, 1e-9);
}

// Places a Box and then applies the change, if there is one; an empty function is the default and
// must not be called.
Ref<DisplayObject> box(Stage& s, double x, double y, std::function<void(MovieClip&)> change = {}) {
  Ref<MovieClip> b = add_clip(s, "Box", "box", x, y);
  if (change) change(*b);
  return b;
}

// A Box at (px, py) holding `child` Box at (cx, cy); `change` adjusts the parent, then the child.
Ref<DisplayObject> parent_with_child(Stage& s, double px, double py, double cx, double cy,
                                     std::function<void(MovieClip&, MovieClip&)> change = {}) {
  // The parent is a Box too, so its own content counts next to the child's. With the parent at
  // (100, 0) and the child at (5, 5) the union runs from 100 to 115, a width of 15.
  Ref<MovieClip> p = add_clip(s, "Box", "parent", px, py);
  Ref<MovieClip> k = add_clip(*p, "Box", "child", cx, cy);
  if (change) change(*p, *k);
  // Returns the parent alone; cases that measure the child fetch it by the name "child".
  return p;
}

// Expected values follow from a 10 by 10 Box whose origin is its top left corner. A scale of -1 at
// x = 20 covers 10 to 20. A quarter turn swings the Box to the left of its origin, giving x from
// -10 to 0, and 450 degrees must give the same as 90.
INSTANTIATE_TEST_SUITE_P(
    Stage, StageBounds,
    ::testing::Values(
        BoundsCase{"placed", [](Stage& s) { return box(s, 5, 7); }, {5, 7, 10, 10}},
        BoundsCase{"scaled",
                   [](Stage& s) {
                     return box(s, 0, 0, [](MovieClip& b) {
                       b.set_scale_x(2);
                       b.set_scale_y(0.5);
                     });
                   },
                   {0, 0, 20, 5}},
        BoundsCase{"negative_scale_mirrors_over_the_origin",
                   [](Stage& s) { return box(s, 20, 0, [](MovieClip& b) { b.set_scale_x(-1); }); },
                   {10, 0, 10, 10}},
        BoundsCase{"negative_scale_on_both_axes",
                   [](Stage& s) {
                     // Both axes run backwards from (20, 20): x covers 10 to 20, and y with twice
                     // the size covers 0 to 20.
                     return box(s, 20, 20, [](MovieClip& b) {
                       b.set_scale_x(-1);
                       b.set_scale_y(-2);
                     });
                   },
                   {10, 0, 10, 20}},
        BoundsCase{"mirrored_by_its_timeline_placement",
                   [](Stage& s) { return Ref<DisplayObject>(add_clip(s, "Mirror")->child("m")); },
                   {10, 0, 10, 10}},
        BoundsCase{"quarter_turn",
                   [](Stage& s) { return box(s, 0, 0, [](MovieClip& b) { b.set_rotation(90); }); },
                   {-10, 0, 10, 10}},
        BoundsCase{"rotation_past_a_full_turn",
                   [](Stage& s) { return box(s, 0, 0, [](MovieClip& b) { b.set_rotation(450); }); },
                   {-10, 0, 10, 10}},
        BoundsCase{"eighth_turn_covers_the_rotated_corners",
                   [](Stage& s) { return box(s, 0, 0, [](MovieClip& b) { b.set_rotation(45); }); },
                   {-half_diagonal, 0, 2 * half_diagonal, 2 * half_diagonal}},
        BoundsCase{"parent_and_child", [](Stage& s) { return parent_with_child(s, 100, 0, 5, 5); }, {100, 0, 15, 15}},
        BoundsCase{"scaled_parent_scales_the_child",
                   [](Stage& s) {
                     // The child's right edge at 15 is doubled along with its offset, so the union
                     // is 30 wide while the height stays 15.
                     return parent_with_child(s, 100, 0, 5, 5, [](MovieClip& p, MovieClip&) { p.set_scale_x(2); });
                   },
                   {100, 0, 30, 15}},
        BoundsCase{"child_in_a_scaled_parent",
                   [](Stage& s) {
                     // The offset of 5 is scaled as well as the size, so the child starts at 100 +
                     // 2 * 5 = 110 and measures 20.
                     Ref<DisplayObject> p = parent_with_child(s, 100, 0, 5, 5, [](MovieClip& q, MovieClip&) {
                       q.set_scale_x(2);
                       q.set_scale_y(2);
                     });
                     // The local reference to the parent ends here, but the stage still holds it.
                     // The child therefore keeps its parent and is measured through the parent's
                     // scale.
                     return p->as_container()->child("child");
                   },
                   {110, 10, 20, 20}},
        BoundsCase{"child_in_a_half_turned_parent",
                   [](Stage& s) {
                     // The child covers x 10 to 20 and y 0 to 10 in its parent. Half a turn about
                     // (50, 50) puts that at x 30 to 40 and y 40 to 50.
                     Ref<DisplayObject> p =
                         parent_with_child(s, 50, 50, 10, 0, [](MovieClip& q, MovieClip&) { q.set_rotation(180); });
                     return p->as_container()->child("child");
                   },
                   {30, 40, 10, 10}},
        BoundsCase{"invisible_child_counts",
                   [](Stage& s) {
                     // A hidden child still widens the union: it ends at 50 + 10 = 60 on both
                     // axes.
                     return parent_with_child(s, 0, 0, 50, 50, [](MovieClip&, MovieClip& k) { k.set_visible(false); });
                   },
                   {0, 0, 60, 60}},
        BoundsCase{"invisible_object_keeps_its_bounds",
                   [](Stage& s) { return box(s, 5, 5, [](MovieClip& b) { b.set_visible(false); }); },
                   {5, 5, 10, 10}},
        BoundsCase{"text_field_box",
                   [](Stage& s) {
                     TextFieldDef def;
                     // The box has its own offset inside the field, which adds to the field's
                     // position: 10 + 2 = 12 and 10 + 3 = 13.
                     def.box = {2, 3, 40, 12};
                     Ref<TextField> field = make<TextField>(def);
                     field->set_x(10);
                     field->set_y(10);
                     s.add_child(field);
                     return Ref<DisplayObject>(field);
                   },
                   {12, 13, 40, 12}}),
    fixture::CaseName());

// Bounds work without a stage, through whatever parents there are. The first answer includes the
// parent's x of 100, and it must not be given again once the parent has gone.
TEST_F(RuntimeGeometry, ChildOfADroppedContainerIsMeasuredOnItsOwn) {
  Ref<MovieClip> parent = runtime::create_clip("Box");
  parent->set_x(100);
  Ref<MovieClip> child = fixture::add_clip(*parent, "Box", "child", 5, 5);
  ASSERT_EQ(child->stage_bounds(), (Rect{105, 5, 10, 10}));
  // Drops the last reference to the parent. The child does not own its parent, so its link has to
  // be cleared rather than left pointing at a destroyed object.
  parent = nullptr;
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->stage_bounds(), (Rect{5, 5, 10, 10}));
}

// No content means no rectangle at all, which is different from a rectangle of size zero at the
// origin; width still answers with 0.
TEST_F(RuntimeGeometry, EmptyContainerHasNoBoundsAndHitsNothing) {
  Ref<MovieClip> empty = make<MovieClip>();
  empty->add_child(make<MovieClip>());  // a child without content adds nothing
  stage().add_child(empty);
  // Covers the point (0, 0), so the false answers below come from the empty container and not from
  // the objects lying apart.
  Ref<DisplayObject> over = add_clip(stage(), "Box");
  EXPECT_FALSE(empty->stage_bounds());
  EXPECT_EQ(empty->width(), 0);
  EXPECT_FALSE(empty->hit_test_point(0, 0));
  // Asked from both sides, because either the caller or the argument may be the one without
  // bounds.
  EXPECT_FALSE(empty->hit_test_object(*over));
  EXPECT_FALSE(over->hit_test_object(*empty));
}

struct OverlapCase {
  const char* name;
  std::function<Ref<DisplayObject>(Stage&)> other;  // against a Box at (0, 0)
  bool overlap;
};

class BoundsOverlap : public RuntimeGeometry, public ::testing::WithParamInterface<OverlapCase> {};

// Checks the answer in both directions, as overlap must not depend on which object is asked.
TEST_P(BoundsOverlap, ComparesStageBoundingBoxesWithEdgesIncluded) {
  const OverlapCase& c = GetParam();
  Ref<DisplayObject> a = box(stage(), 0, 0);
  Ref<DisplayObject> b = c.other(stage());
  EXPECT_EQ(a->hit_test_object(*b), c.overlap);
  EXPECT_EQ(b->hit_test_object(*a), c.overlap);
}

// The Box at the origin ends at 10, so a neighbour starting at 10 touches and one at 10.001 does
// not. The child in the moved parent covers -20 + 10 = -10 to 0 and touches from the left. The
// turned Box at x = 17 reaches left to about 17 - 7.07 = 9.93, just inside.
INSTANTIATE_TEST_SUITE_P(
    BoxAtOrigin, BoundsOverlap,
    ::testing::Values(
        OverlapCase{"overlapping", [](Stage& s) { return box(s, 5, 5); }, true},
        OverlapCase{"touching_side", [](Stage& s) { return box(s, 10, 0); }, true},
        OverlapCase{"touching_corner", [](Stage& s) { return box(s, -10, -10); }, true},
        OverlapCase{"just_apart", [](Stage& s) { return box(s, 10.001, 0); }, false},
        OverlapCase{"far_apart", [](Stage& s) { return box(s, 50, 50); }, false},
        OverlapCase{"invisible_one_still_overlaps",
                    [](Stage& s) { return box(s, 5, 5, [](MovieClip& b) { b.set_visible(false); }); }, true},
        OverlapCase{"touching_from_inside_a_moved_parent",
                    [](Stage& s) { return parent_with_child(s, -20, 0, 10, 0)->as_container()->child("child"); }, true},
        OverlapCase{"rotated_corner_reaches_it",
                    [](Stage& s) { return box(s, 17, 0, [](MovieClip& b) { b.set_rotation(45); }); }, true}),
    fixture::CaseName());

struct PointCase {
  const char* name;
  std::function<void(MovieClip&)> change;  // of a Box at (10, 10)
  double x, y;
  bool inside;
};

class PointInBounds : public RuntimeGeometry, public ::testing::WithParamInterface<PointCase> {};

// The point is in stage coordinates and is tested against the bounding box, not against the shape
// drawn inside it.
TEST_P(PointInBounds, IsPointInTheStageBoundingBox) {
  const PointCase& c = GetParam();
  Ref<MovieClip> b = add_clip(stage(), "Box", "box", 10, 10);
  if (c.change) c.change(*b);
  EXPECT_EQ(b->hit_test_point(c.x, c.y), c.inside);
}

// All four edges count as inside, so both (10, 10) and (20, 20) hit. The Box turned by 45 degrees
// has bounds from about 2.93 to 17.07 in x and from 10 down to about 24.14. The point (4, 11) lies
// in them, although the turned shape itself covers just 9 to 11 at that height.
INSTANTIATE_TEST_SUITE_P(
    BoxAtTen, PointInBounds,
    ::testing::Values(PointCase{"inside", {}, 15, 15, true}, PointCase{"top_left_corner", {}, 10, 10, true},
                      PointCase{"bottom_right_corner", {}, 20, 20, true},
                      PointCase{"past_the_right_edge", {}, 20.01, 15, false},
                      PointCase{"above_the_top_edge", {}, 15, 9.99, false},
                      PointCase{"invisible_still_answers", [](MovieClip& b) { b.set_visible(false); }, 15, 15, true},
                      PointCase{"rotated_box_answers_for_its_whole_bounding_box",
                                [](MovieClip& b) { b.set_rotation(45); }, 4, 11, true}),
    fixture::CaseName());

// Kept bounds. A tree of Boxes: top (100, 0) > mid (5, 5) > leaf (20, 20), beside it on the
// stage `other`; inside mid a "Shift" clip stopped on frame 1, whose timeline moves its child
// "s" from (0, 0) to (40, 0) on frame 2 and adds a second child "t" at (0, 30) there.
struct BoundsTree {
  // Counted references, so an object that a case removes from the tree can still be measured
  // afterwards.
  Ref<MovieClip> top, mid, leaf, other, shift;
};

struct KeptBoundsCase {
  const char* name;
  // Runs once on each of the two trees, so a change that touches the shared stage has to give the
  // same result when it is repeated.
  std::function<void(BoundsTree&)> change;
  bool moves_top;        // whether the change moves the top's stage bounds
  // Set when the change takes effect only through the next frame, as with a clip that has merely
  // been set playing.
  bool then_run_frame = false;
};

class KeptBounds : public fixture::RuntimeTest, public ::testing::WithParamInterface<KeptBoundsCase> {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    pack_.symbol("Shift", 2).layers = {
        fixture::layer({fixture::key(1, 1, fixture::place("Box", "s")),
                        fixture::key(2, 1, fixture::place("Box", "s", fixture::at(40, 0)))}),
        fixture::layer({fixture::key(1, 1), fixture::key(2, 1, fixture::place("Box", "t", fixture::at(0, 30)))})};
    pack_.install();
  }
  BoundsTree build() {
    BoundsTree t;
    t.top = add_clip(stage(), "Box", "top", 100, 0);
    t.mid = add_clip(*t.top, "Box", "mid", 5, 5);
    t.leaf = add_clip(*t.mid, "Box", "leaf", 20, 20);
    t.shift = add_clip(*t.mid, "Shift", "shift", 0, 0);
    // Stopped, so that running a frame moves nothing in the tree unless the case starts the clip
    // itself.
    t.shift->stop();
    t.other = add_clip(stage(), "Box", "other", 300, 300);
    return t;
  }
};

// Compares a tree that has already answered with a twin that has not been asked before the change.
// If a kept answer outlives a change that should have ended it, the two disagree.
TEST_P(KeptBounds, AreWhatAFreshTreeMeasuresAfterTheChange) {
  const KeptBoundsCase& c = GetParam();
  BoundsTree kept = build();
  // Built on the same stage at the same positions, so equal bounds are expected at each level.
  BoundsTree fresh = build();
  // Every level of the kept tree answers once, so each holds an answer when the change comes.
  const std::optional<Rect> before = kept.top->stage_bounds();
  // The result is thrown away; the asking alone is what matters here.
  for (auto* o : {kept.mid.get(), kept.leaf.get(), kept.shift.get(), kept.other.get()}) (void)o->stage_bounds();
  c.change(kept);
  c.change(fresh);
  // One frame serves both trees, since they share the stage.
  if (c.then_run_frame) stage().run_frame();
  // Pointers to members pick the same object out of both trees, so the loop can compare them level
  // by level.
  for (auto pick : {&BoundsTree::top, &BoundsTree::mid, &BoundsTree::leaf, &BoundsTree::shift}) {
    EXPECT_EQ((kept.*pick)->stage_bounds(), (fresh.*pick)->stage_bounds()) << (kept.*pick)->name();
    // Width is asked separately, as it could go wrong even where the stage bounds agree.
    EXPECT_EQ((kept.*pick)->width(), (fresh.*pick)->width()) << (kept.*pick)->name();
  }
  // Confirms that the case does what it claims. Without this, a change with no effect would pass
  // simply because both trees stayed the same.
  EXPECT_EQ(kept.top->stage_bounds() != before, c.moves_top);
}

// At the start the top covers 100 to 135 in x and 0 to 35 in y, the far corner coming from leaf.
// On frame 2 of shift, "s" ends at 105 + 40 + 10 = 155 and "t" ends at 5 + 30 + 10 = 45, so the
// top grows to 55 by 45. Masks, visibility, alpha and child order leave the bounds alone, while
// moving the stage shifts them.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptBounds,
    ::testing::Values(
        KeptBoundsCase{"moving_a_child_moves_its_parent", [](BoundsTree& tree) { tree.mid->set_x(60); }, true},
        KeptBoundsCase{"moving_a_grandchild", [](BoundsTree& tree) { tree.leaf->set_y(90); }, true},
        KeptBoundsCase{"scaling_a_grandchild", [](BoundsTree& tree) { tree.leaf->set_scale_x(3); }, true},
        KeptBoundsCase{"turning_a_child", [](BoundsTree& tree) { tree.mid->set_rotation(45); }, true},
        KeptBoundsCase{"moving_the_object_itself", [](BoundsTree& tree) { tree.top->set_x(0); }, true},
        KeptBoundsCase{"scaling_the_top_moves_what_is_inside", [](BoundsTree& tree) { tree.top->set_scale_y(2); }, true},
        KeptBoundsCase{"turning_the_middle_after_the_top_answered",
                       [](BoundsTree& tree) {
                         tree.top->set_x(40);
                         (void)tree.top->stage_bounds();
                         // The top has just answered for its new place, so this turn has to end an
                         // answer that was renewed after the earlier move.
                         tree.mid->set_rotation(90);
                       },
                       true},
        KeptBoundsCase{"moving_an_object_beside_the_tree", [](BoundsTree& tree) { tree.other->set_x(0); }, false},
        KeptBoundsCase{"moving_a_grandchild_after_its_parent_answered_alone",
                       [](BoundsTree& tree) {
                         tree.leaf->set_y(90);
                         (void)tree.mid->stage_bounds();
                         // Asking mid alone renewed its answer but not the top's. The second move
                         // must still get through to both: leaf now ends at 5 + 120 + 10 = 135.
                         tree.leaf->set_y(120);
                       },
                       true},
        KeptBoundsCase{"a_width_asked_between_two_moves",
                       [](BoundsTree& tree) {
                         tree.leaf->set_x(50);
                         (void)tree.top->width();
                         // Asking for the width may renew kept answers just as asking for bounds
                         // does. The second move has to count, leaving leaf's right edge at 105 +
                         // 70 + 10 = 185.
                         tree.leaf->set_x(70);
                       },
                       true},
        KeptBoundsCase{"removing_a_child", [](BoundsTree& tree) { tree.mid->remove_child(tree.leaf.get()); }, true},
        KeptBoundsCase{"adding_a_grandchild", [](BoundsTree& tree) { add_clip(*tree.leaf, "Box", "", 200, 0); }, true},
        KeptBoundsCase{"moving_a_child_to_another_parent", [](BoundsTree& tree) { tree.other->add_child(tree.leaf); }, true},
        KeptBoundsCase{"a_timeline_frame_change", [](BoundsTree& tree) { tree.shift->goto_and_stop(2); }, true},
        KeptBoundsCase{"a_frame_of_the_frame_loop", [](BoundsTree& tree) { tree.shift->play(); }, true, true},
        KeptBoundsCase{"a_mask_does_not_change_bounds", [](BoundsTree& tree) { tree.top->set_mask(tree.other); }, false},
        KeptBoundsCase{"moving_the_mask_does_not_either",
                       [](BoundsTree& tree) {
                         tree.top->set_mask(tree.other);
                         // The mask moves far to the right, yet the top must not stretch to follow
                         // it.
                         tree.other->set_x(900);
                       },
                       false},
        KeptBoundsCase{"a_child_as_mask_still_counts", [](BoundsTree& tree) { tree.mid->set_mask(tree.leaf); }, false},
        KeptBoundsCase{"hiding_or_fading_a_child",
                       [](BoundsTree& tree) {
                         tree.leaf->set_visible(false);
                         // An alpha of 0 on mid leaves mid and all it holds in the measurement.
                         tree.mid->set_alpha(0);
                       },
                       false},
        KeptBoundsCase{"reordering_children", [](BoundsTree& tree) { tree.mid->set_child_index(tree.leaf.get(), 1); }, false},
        KeptBoundsCase{"moving_the_stage", [](BoundsTree&) { runtime::stage().set_x(10); }, true},
        KeptBoundsCase{"a_leaf_gaining_losing_and_gaining_a_child",
                       [](BoundsTree& tree) {
                         // Leaf goes from no children to one, back to none and to one again, and
                         // the top is asked after each of the first two steps so that both states
                         // have been answered for.
                         Ref<MovieClip> first = add_clip(*tree.leaf, "Box", "", 200, 0);
                         (void)tree.top->stage_bounds();
                         tree.leaf->remove_child(first.get());
                         (void)tree.top->stage_bounds();
                         // Placed far below, the new child ends at 5 + 20 + 300 + 10 = 335, which
                         // an answer kept from the childless state would miss.
                         add_clip(*tree.leaf, "Box", "", 0, 300);
                       },
                       true},
        KeptBoundsCase{"a_move_after_a_frame_walk_measured_ahead",
                       [](BoundsTree& tree) {
                         // The walk measures the asked objects again; then a child moves.
                         tree.shift->play();
                         // Runs inside the change, so it happens once for each tree, and both
                         // trees are on the stage each time.
                         runtime::stage().run_frame();
                         // Has to come before the other tree's change runs its own frame, or this
                         // clip would advance a second time and the two trees would no longer
                         // match.
                         tree.shift->stop();
                         tree.leaf->set_x(70);
                       },
                       true}),
    fixture::CaseName());

}  // namespace
}  // namespace mw

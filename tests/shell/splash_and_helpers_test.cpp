// The portal splash and the display helpers.
#include <gtest/gtest.h>

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "shell/data_movie_clip.h"
#include "shell/links.h"
#include "shell_fixture.h"

namespace mw::test {
namespace {

TEST_F(ShellTest, PortalSplashRunsAtFortyOpensThePortalOnEveryTapAndEndsOnTheMenu) {
  set_link_setting(Link::portal, "https://portal.example.org/play");
  start_game();
  Ref<MovieClip> splash = runtime::create_clip("Splash");
  main->add_child(splash);
  EXPECT_EQ(runtime::stage().frame_rate(), 40);
  // Two points far apart show that the tap needn't land on any particular spot.
  runtime::stage().pointer_down(5, 5);
  runtime::stage().pointer_up(5, 5);
  runtime::stage().pointer_down(700, 500);
  runtime::stage().pointer_up(700, 500);
  ASSERT_EQ(traced("url").size(), 2u);
  EXPECT_EQ(traced("url")[1]["address"],
            "https://portal.example.org/play?utm_source=mewrance&utm_medium=splash&utm_campaign=mewrance_mobile");
  // The developer_splash clip has 5 frames and starts on the first, so three frames bring it to 4
  // and one more to 5, its last, where the splash gives way to the menu.
  run_frames(3);
  EXPECT_EQ(main->current_frame(), 1);
  run_frames();
  EXPECT_EQ(runtime::stage().frame_rate(), 60);
  EXPECT_EQ(label(), "mem");
  runtime::stage().pointer_down(5, 5);
  runtime::stage().pointer_up(5, 5);
  EXPECT_EQ(traced("url").size(), 2u) << "the splash stops listening when it ends";
}

Ref<MovieClip> boxed_clip(double x, double y, double w, double h) {
  Ref<MovieClip> c = runtime::create_clip("button");
  c->set_x(x);
  c->set_y(y);
  // The button's own box is 100 by 40, so a 50 by 50 clip needs scales of 0.5 and 1.25.
  c->set_scale_x(w / 100);
  c->set_scale_y(h / 40);
  runtime::stage().add_child(c);
  return c;
}

TEST_F(ShellTest, HitTestsUseStageBoxesWhateverIsVisible) {
  Ref<MovieClip> a = boxed_clip(0, 0, 100, 40);
  // The first box ends at 100,40 and this one begins at 90,30, so the two share a 10 by 10 corner.
  Ref<MovieClip> b = boxed_clip(90, 30, 50, 50);
  Ref<MovieClip> far = boxed_clip(300, 300, 10, 10);
  b->set_visible(false);
  EXPECT_EQ(DataMovieClip::_hit(a, b), 1);
  EXPECT_EQ(DataMovieClip::_hit(a, far), 0);
  start_game();  // follows the pointer from here on
  struct Case {
    double x, y;
    int over_a;
  };
  // The first two points lie just inside the far corner and on the near one; 101 is just past the
  // right edge at 100.
  for (const Case& c : {Case{99, 39, 1}, Case{0, 0, 1}, Case{101, 20, 0}}) {
    runtime::stage().pointer_move(c.x, c.y);
    EXPECT_EQ(DataMovieClip::_mo(a), c.over_a) << c.x << "," << c.y;
  }
}

TEST_F(ShellTest, FrameTestsRandomAndClipPlacement) {
  Ref<MovieClip> one = runtime::create_clip("button");
  Ref<MovieClip> bar = runtime::create_clip("bar");
  // _frame answers 1 on a clip's last frame: the one-frame button is there from the start, the bar
  // only at 100. A null clip gives 0.
  EXPECT_EQ(DataMovieClip::_frame(one), 1);
  EXPECT_EQ(DataMovieClip::_frame(bar), 0);
  EXPECT_EQ(DataMovieClip::_frame(Ref<MovieClip>()), 0);
  bar->goto_and_stop(100);
  EXPECT_EQ(DataMovieClip::_frame(bar), 1);
  EXPECT_EQ(DataMovieClip::_frame2(bar, 100), 1);
  EXPECT_EQ(DataMovieClip::_frame2(bar, 99), 0);

  for (int draw = 0; draw < 200; ++draw) {
    // The bound itself must not be drawn: 1 leaves only 0, and 4 leaves 0 to 3.
    EXPECT_EQ(DataMovieClip::_rnd(1), 0);
    const int r = DataMovieClip::_rnd(4);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 3);
  }

  Ref<MovieClip> parent = runtime::create_clip("zone");
  // With one child already there, finding the new clip at the last index shows that _sp adds it on
  // top.
  parent->add_child(runtime::create_clip("button"));
  Ref<MovieClip> made = DataMovieClip::_sp(nullptr, "button", parent, 12.5, -3);
  EXPECT_EQ(parent->child_at(parent->num_children() - 1), Ref<DisplayObject>(made));
  EXPECT_EQ(made->x(), 12.5);
  EXPECT_EQ(made->y(), -3);
  DataMovieClip::_re(made, parent);
  EXPECT_EQ(made->parent(), nullptr);
}

}  // namespace
}  // namespace mw::test

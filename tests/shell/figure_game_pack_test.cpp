// The generated game pack's cat figure: every pose frame the game uses holds a figure of its
// own, so a pose change brings a fresh, bare figure that the screen dresses again, while a
// turn keeps pose and dress.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/display/runtime.h"
#include "platform/pack/asset_pack_loader.h"
#include "shell/cat_figure.h"

namespace mw::test {
namespace {

std::vector<int> used_poses() {
  std::vector<int> poses;
  for (auto [first, last] :
       {std::pair{1, 3}, std::pair{5, 35}, std::pair{49, 53}, std::pair{55, 56}, std::pair{58, 68}, std::pair{71, 92}})
    for (int p = first; p <= last; ++p) poses.push_back(p);
  return poses;
}

class FigureGamePackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::set_pack(std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK)));
    reset_miss_count();
    cat = runtime::create_clip("cat_vaz");
  }
  void TearDown() override {
    cat = nullptr;
    runtime::reset();
    runtime::set_pack(nullptr);
  }

  // Changes the pose and expects a fresh figure, bare on every layer; then dresses it.
  void change_pose(int pose, int outfit) {
    const Ref<MovieClip> before = figure::figure_of(*cat);
    cat->clip("cat1")->goto_and_stop(pose);
    Ref<MovieClip> f = figure::figure_of(*cat);
    EXPECT_NE(f.get(), before.get()) << "pose " << pose;
    EXPECT_EQ(f->clip("cloak_cl")->current_frame(), 1) << "pose " << pose;
    figure::dress_in_outfit(*f, 3, outfit);
  }

  Ref<MovieClip> cat;
};

TEST_F(FigureGamePackTest, EveryPoseChangeBringsAFreshFigure) {
  const std::vector<int> poses = used_poses();
  figure::dress_in_outfit(*figure::figure_of(*cat), 3, 1);
  for (int pose : poses) {
    if (pose == 1) continue;
    change_pose(pose, pose);
    EXPECT_EQ(figure::worn_set_outfit(*figure::figure_of(*cat)), pose);
    change_pose(1, 1);
  }
  for (std::size_t i = 1; i < poses.size(); ++i) change_pose(poses[i], poses[i]);
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(FigureGamePackTest, ATurnKeepsPoseAndDress) {
  cat->clip("cat1")->goto_and_stop(71);
  Ref<MovieClip> f = figure::figure_of(*cat);
  figure::dress_fox(*f, {12, 34, 56});
  for (int facing : {figure::facing_left, figure::facing_right, figure::facing_left}) {
    cat->goto_and_stop(facing);
    EXPECT_EQ(cat->clip("cat1")->current_frame(), 71);
    EXPECT_EQ(figure::figure_of(*cat).get(), f.get());
    EXPECT_EQ(f->clip("head_cl.h2")->current_frame(), 13);
    EXPECT_EQ(f->clip("body_cl.b2")->current_frame(), 35);
    EXPECT_EQ(f->clip("hand_l_cl.w2")->current_frame(), 57);
  }
  EXPECT_LT(cat->clip("cat1")->local_matrix().a, 0);  // mirrored
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(FigureGamePackTest, AFreshCatRestsOnItsFirstFacingAndPoseWhileTheFigurePlays) {
  EXPECT_EQ(cat->current_frame(), 1);
  EXPECT_FALSE(cat->is_playing());
  EXPECT_EQ(cat->clip("cat1")->current_frame(), 1);
  EXPECT_FALSE(cat->clip("cat1")->is_playing());
  Ref<MovieClip> f = figure::figure_of(*cat);
  EXPECT_TRUE(f->is_playing());
  EXPECT_FALSE(f->clip("head_cl")->is_playing());
  EXPECT_FALSE(f->clip("head_cl.h2")->is_playing());
}

}  // namespace
}  // namespace mw::test

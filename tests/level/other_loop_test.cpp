// other_f: dropped parts credited one a frame with their panels, the panels' life, vanishing
// tiles; and the holiday gift.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

using OtherLoopTest = LevelTest;

// Both parts are set to 0 before the level opens, so a 1 found later can only come from the
// credit.
TEST_F(OtherLoopTest, DroppedPartsAreCreditedOneAFrameWithPanels55PxApart) {
  played_save();
  save().set(part_key(PartSlot::body, 12), 0);
  save().set(part_key(PartSlot::head, 30), 0);
  open_level();
  start_run();
  Game& g = game();
  // The values go in as id, then kind: kind 1 is credited under the body key and kind 2 under the
  // head key. Both drops are queued before a frame runs, so crediting them together would show on
  // the first frame.
  for (auto [id, kind] : {std::pair{12.0, 1.0}, std::pair{30.0, 2.0}})
    record::push(static_cast<PartDrops&>(g), g._sp(nullptr, "key2_vaz", g.clip("up_all_zone"), 300, 300), id, kind);
  run_frames(1);
  ASSERT_EQ(g.arr_get_wear.size(), 1u);
  EXPECT_TRUE(save_equals(save(), part_key(PartSlot::body, 12), 1));
  EXPECT_FALSE(save_equals(save(), part_key(PartSlot::head, 30), 1));
  run_frames(1);
  ASSERT_EQ(g.arr_get_wear.size(), 2u);
  EXPECT_TRUE(save_equals(save(), part_key(PartSlot::head, 30), 1));
  EXPECT_TRUE(save_equals(save(), level_collect_key(1), 2));
  EXPECT_EQ(g.arr_get_wear[1]->y() - g.arr_get_wear[0]->y(), 55);
  EXPECT_TRUE(g.arr_wear_skin.empty());
}

// The steps add up to 200 + 1 + 95 = 296 frames with the panel still listed, and one more removes
// it. It goes while some of its starting value of 300 is left.
TEST_F(OtherLoopTest, APartPanelStaysFullFor200FramesFadesAndGoesAfter297) {
  played_save();
  open_level();
  start_run();
  Game& g = game();
  record::push(static_cast<PartPanels&>(g), g._sp(nullptr, "wear_got_panel_vaz", g.clip("panel_zone"), 30, 160), 300.0);
  run_frames(200);
  EXPECT_EQ(g.arr_get_wear[0]->alpha(), 1);
  run_frames(1);
  EXPECT_LT(g.arr_get_wear[0]->alpha(), 1);
  run_frames(95);
  EXPECT_EQ(g.arr_get_wear.size(), 1u);
  run_frames(1);
  EXPECT_TRUE(g.arr_get_wear.empty());
}

// The tile's status goes 1 (whole), 2 (fading), 3 (coming back) and then 1 again.
TEST_F(OtherLoopTest, AVanishingTileFadesUnderAFallingLeaderAndComesBack) {
  played_save();
  open_level();
  start_run();
  Game& g = game();
  Ref<MovieClip> tile = g._sp(nullptr, "zone", g.clip("world_zone"), cat(0)->x(), 440);
  record::push(static_cast<VanishingTiles&>(g), tile, 1.0);
  // The leader is set 20 px above the tile with the fall flag on, so the next frame meets the tile
  // from above. cat1_const_y gets the same height because the camera offset is still 0.
  cat(0)->set_y(420);  // falling, just above the tile
  g.cat1_const_y = 420;
  g.arr_cat_fall[0] = 1;
  run_frames(1);
  EXPECT_EQ(g.arr_empty_tile_status[0], 2);
  g.arr_cat_fall[0] = 0;
  int fading = 0;
  // From full alpha, steps of 0.2 take about 5 frames and steps of 0.05 about 20. The bounds leave
  // room for rounding, and the loop limits stop a tile that never changes status.
  for (; g.arr_empty_tile_status[0] == 2 && fading < 10; ++fading) run_frames();
  EXPECT_LE(fading, 6);  // 0.2 a frame
  EXPECT_EQ(g.arr_empty_tile_status[0], 3);
  int returning = 0;
  for (; g.arr_empty_tile_status[0] == 3 && returning < 40; ++returning) run_frames();
  EXPECT_GE(returning, 20);  // 0.05 a frame
  EXPECT_EQ(g.arr_empty_tile_status[0], 1);
  EXPECT_EQ(tile->alpha(), 1);
}

TEST_F(OtherLoopTest, TheGiftIsTakenFromBelowOnceAndSaved) {
  played_save();
  save().set(gift_key(2), 1);
  open_level();
  start_run();
  Game& g = game();
  g.gift_cl = g._sp(nullptr, "zone", g.clip("world_zone"), cat(0)->x() + 10, 430);
  g.gift_status = 2;
  // The gift is set up by hand, clip, status and handler, in place of the level's own set-up.
  g.registrations.add_frame_handler(&g, &Game::gift_f);
  // The ticket count is read first, so the check is on the gain and not on what a new game starts
  // with.
  const double tickets = save_number_or(save(), ticket_general_key, 0);
  run_frames(1);
  EXPECT_TRUE(save_equals(save(), gift_key(2), 2));
  EXPECT_EQ(save_number_or(save(), ticket_general_key, 0), tickets + 1);
  // The handler takes itself off after the award, so later frames cannot give the ticket twice.
  EXPECT_FALSE(has_frame_handler(&g, &Game::gift_f));
}

}  // namespace
}  // namespace mw::test

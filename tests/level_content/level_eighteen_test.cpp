// Level 18's lever 1 on the game's own level file: it lowers drawbridge 1 and takes away the dead
// zone under it. That zone is the level's second dead zone without um_see_empty and its third
// with it, because only with the skill does water lie under the stones of scene 4.
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

struct LeverCase {
  const char* name;
  bool see_empty;
  std::size_t dead_zones;
  std::size_t under_bridge;  // the dead zone lever 1 takes away
};

void PrintTo(const LeverCase& c, std::ostream* os) { *os << c.name; }

class LevelEighteenLever : public BuilderTest, public ::testing::WithParamInterface<LeverCase> {};

TEST_P(LevelEighteenLever, LeverOneTakesAwayTheDeadZoneUnderDrawbridgeOne) {
  const LeverCase& c = GetParam();
  // Outfit 71 worn whole is a set whose skill removes obstacles from the path.
  if (c.see_empty) {
    for (PartSlot slot : {PartSlot::head, PartSlot::body, PartSlot::hand}) save().set(cat_wear_key(0, slot), 71);
    save().set(cat_key(0, CatField::set), 71);
  }
  open(18, game_levels());
  ASSERT_EQ(g().um_see_empty, c.see_empty);
  ASSERT_EQ(g().arr_dead_skin.size(), c.dead_zones);
  ASSERT_EQ(g().arr_bt_skin.size(), 2u);
  ASSERT_EQ(g().arr_bridge_skin.size(), 2u);
  // The dead zone under drawbridge 1 starts 15 px inside the drawbridge's first column.
  const auto& zones = g().arr_dead_skin;
  EXPECT_DOUBLE_EQ(zones[c.under_bridge]->x(), g().arr_bridge_skin[1]->x() + 15);

  std::vector<double> before;
  for (const auto& z : zones) before.push_back(z->y() - zones[0]->y());
  const Ref<MovieClip> lever = g().arr_bt_skin[1];
  const Ref<MovieClip> leader = g().arr_cat_skin[0];
  leader->set_x(lever->x());
  leader->set_y(lever->y() + 60);
  g().world_f();

  EXPECT_EQ(lever->current_frame(), 2);
  EXPECT_EQ(g().arr_bridge_status[1], 2);
  EXPECT_EQ(g().arr_bridge_status[0], 1);
  for (std::size_t k = 1; k < zones.size(); ++k) {
    const double moved = zones[k]->y() - zones[0]->y() - before[k];
    EXPECT_DOUBLE_EQ(moved, k == c.under_bridge ? 100 : 0) << "dead zone " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(SkillOrNot, LevelEighteenLever,
                         ::testing::Values(LeverCase{"without_um_see_empty", false, 2, 1},
                                           LeverCase{"with_um_see_empty", true, 3, 2}),
                         [](const ::testing::TestParamInfo<LeverCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mw::test

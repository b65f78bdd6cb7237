// The battle panel: the squad on one side, the foxes of the battle list or the boss bar on the
// other, by run direction, squad size and number of foxes.
#include <gtest/gtest.h>

#include <string>

#include "tests/level/battle_fixture.h"

namespace mw::test {
namespace {

// Reads back what add_panel_battle puts on screen. PanelTest gives the cats and foxes different
// health and head numbers, builds the panel once and looks the slots up by path, so a figure in
// the wrong slot shows as a wrong number. The plain tests below it cover the boss layout, a panel
// opened twice and a fox too many. Foxes join the battle list before the panel is built, and that
// order decides their slot numbers.
struct PanelCase {
  bool right;
  int cats;
  int foxes;
};

// The three fields together make the name unique, as in "right_2_cats_0_foxes"; gtest refuses
// duplicate names and characters other than letters, digits and underscores.
std::string name_of(const ::testing::TestParamInfo<PanelCase>& info) {
  const PanelCase& c = info.param;
  return std::string(c.right ? "right" : "left") + "_" + std::to_string(c.cats) + "_cats_" + std::to_string(c.foxes) +
         "_foxes";
}

class PanelTest : public BattleTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, FillsTheSquadsSideAndTheFoxesSide) {
  const PanelCase& c = GetParam();
  if (!c.right) run_left();
  std::vector<Fighter> cats;
  // Health is 10, 11, 12, 13 by index, so slot n has to read 9 + n.
  for (int k = 0; k < c.cats; ++k) cats.push_back(Fighter{10.0 + k});
  squad(cats);
  Game& g = game();
  g.arr_cat_head[0] = 12;
  // Head numbers start at 3 and health at 20, so the fox in slot n shows head frame 3 + n and
  // health 19 + n.
  for (int f = 0; f < c.foxes; ++f) g.add_enemy_in_battle(fox(add_fox(300 + 40 * f, Fighter{20.0 + f}, 3.0 + f)));
  g.add_panel_battle();

  const std::string squad_side = c.right ? "p_1" : "p_2", fox_side = c.right ? "p_2" : "p_1";
  EXPECT_EQ(g.frame_panels, c.right ? 2 : 1);
  for (int n = 1; n <= 4; ++n) {
    const std::string cat_slot = squad_side + ".slot" + std::to_string(n);
    const std::string fox_slot = fox_side + ".slot" + std::to_string(n);
    if (n <= c.cats) {
      ASSERT_EQ(slot(cat_slot)->current_frame(), 1) << cat_slot;
      EXPECT_EQ(slot(cat_slot + ".head_cl")->current_frame(), n) << cat_slot;  // cat number
      // The head clip's frame is the head number plus one: 12 gives frame 13, and a bare head, 0,
      // gives frame 1.
      EXPECT_EQ(slot(cat_slot + ".head_cl.h2")->current_frame(), n == 1 ? 13 : 1) << cat_slot;
      EXPECT_EQ(g.panel_battle_var->text_field(cat_slot + ".hp_tx")->text(), std::to_string(9 + n)) << cat_slot;
      // Whichever side stands in p_2 is mirrored: the cats when running left, the foxes when
      // running right.
      EXPECT_EQ(slot(cat_slot + ".head_cl")->scale_x() < 0, !c.right) << cat_slot;
    } else {
      EXPECT_EQ(slot(cat_slot)->current_frame(), 2) << cat_slot;
    }
    if (n <= c.foxes) {
      ASSERT_EQ(slot(fox_slot)->current_frame(), 1) << fox_slot;
      EXPECT_EQ(slot(fox_slot + ".head_cl")->current_frame(), 5) << fox_slot;
      EXPECT_EQ(slot(fox_slot + ".head_cl.h2")->current_frame(), 3 + n) << fox_slot;
      EXPECT_EQ(g.panel_battle_var->text_field(fox_slot + ".hp_tx")->text(), std::to_string(19 + n)) << fox_slot;
      EXPECT_EQ(slot(fox_slot + ".head_cl")->scale_x() < 0, c.right) << fox_slot;
      EXPECT_EQ(g.arr_fox_pos_in_battle[static_cast<std::size_t>(n - 1)], n);
    } else {
      // An unused fox slot rests on frame 3, an unused cat slot on frame 2.
      EXPECT_EQ(slot(fox_slot)->current_frame(), 3) << fox_slot;
    }
  }
  EXPECT_EQ(miss_count(), 0);
}

std::vector<PanelCase> all_cases() {
  std::vector<PanelCase> cases;
  for (bool right : {true, false})
    for (int cats = 1; cats <= 4; ++cats)
      for (int foxes = 0; foxes <= 4; ++foxes) cases.push_back({right, cats, foxes});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Battle, PanelTest, ::testing::ValuesIn(all_cases()), name_of);

TEST_F(BattleTest, TheBossLayoutPutsTheSquadLeftAndTheBossBarRight) {
  squad({Fighter{10}, Fighter{11}, Fighter{12}});
  Game& g = game();
  g.boss_mode2 = true;
  // Running right would normally give 2, so the check below shows that the boss layout leaves this
  // value alone.
  g.frame_panels = 1;
  g.arr_cat_artefact[1] = 233;  // superset 5
  g.add_panel_battle();
  EXPECT_EQ(g.frame_panels, 1);
  EXPECT_EQ(slot("p_2")->current_frame(), 2);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(slot("p_1.slot" + std::to_string(n))->current_frame(), n <= 3 ? 1 : 2);
  EXPECT_EQ(slot("p_1.slot2.head_cl.h2")->current_frame(), 234);
  EXPECT_GT(slot("p_1.slot1.head_cl")->scale_x(), 0);
}

TEST_F(BattleTest, TheBossLayoutKeepsTheSquadLeftWhileRunningLeft) {
  run_left();
  squad({Fighter{10}});
  Game& g = game();
  g.boss_mode2 = true;
  g.battle_mode = true;
  g.add_panel_battle();
  // The amount comes first, then the cat's index: 10 - 3 leaves the 7 read from p_1.
  g.set_damage_to_cat(3, 0);
  EXPECT_EQ(g.panel_battle_var->text_field("p_1.slot1.hp_tx")->text(), "7");
  EXPECT_EQ(slot("p_2")->current_frame(), 2);
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(BattleTest, ASecondPanelReplacesTheFirst) {
  squad({Fighter{}});
  Game& g = game();
  g.add_panel_battle();
  // Holding the first clip keeps its address in use, so the pointer comparison below cannot match
  // by accident.
  const Ref<MovieClip> first = g.panel_battle_var;
  g.add_panel_battle();
  EXPECT_NE(g.panel_battle_var.get(), first.get());
  EXPECT_EQ(g.zone("panel_zone")->num_children(), 1);
}

TEST_F(BattleTest, AFifthFoxGetsNoSlot) {
  squad({Fighter{}});
  Game& g = game();
  for (int f = 0; f < 5; ++f) g.add_enemy_in_battle(fox(add_fox(300 + 30 * f, Fighter{})));
  g.add_panel_battle();
  EXPECT_EQ(g.arr_fox_pos_in_battle[4], 5);
  // The fox at index 4 has position 5 and no slot, yet its health must still drop from 100 to 97.
  g.set_damage_to_fox(3, 4);
  EXPECT_EQ(g.arr_fox_hp[4], 97);
  EXPECT_EQ(miss_count(), 0);
}

}  // namespace
}  // namespace mw::test

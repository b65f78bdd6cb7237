// Damage and deaths: a fox's death with the part it leaves, a cat's death, the defeat.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "save/save_store.h"
#include "tests/level/battle_fixture.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// What the save holds of a part: never obtained (0), obtained (1), or no key at all.
enum class Collected { never, once, absent };

// The outfit and Collected fields run body, head, hand, which is also the order in which eligible
// parts are counted.
struct DropCase {
  std::string name;
  double body, head, hand;  // the fox's outfit ids, 0 for a missing part
  Collected body_c, head_c, hand_c;
  bool random_fox;
  // With three eligible parts 4.5 / 96 gives int(4.5) = 4, and 4 mod 3 = 1 picks the second, the
  // head. The halves keep the product away from a whole number, where rounding could change the
  // int.
  double roll;                 // the random number of the choice
  std::optional<int> dropped;  // the part kind that drops: 1 body, 2 head, 3 hand
};

class FoxDeathTest : public BattleTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  // A missing part has no outfit id and so no key to prepare. An absent key is made by removing
  // it, because a stored 0 means never obtained, which makes the part eligible.
  void collected(PartSlot slot, double outfit, Collected c) {
    if (outfit <= 0) return;
    const std::string key = collect_key(slot, static_cast<int>(outfit));
    if (c == Collected::absent)
      save().remove(key);
    else
      save().set(key, c == Collected::once ? 1 : 0);
  }
};

TEST_P(FoxDeathTest, AFixedFoxLeavesOneOfItsPartsNeverObtained) {
  const DropCase& c = GetParam();
  squad({Fighter{}});
  // add_fox takes the head before the body, unlike the fields of DropCase.
  const int n = add_fox(400, Fighter{10, 5}, c.head, c.body, c.hand, c.random_fox);
  collected(PartSlot::body, c.body, c.body_c);
  collected(PartSlot::head, c.head, c.head_c);
  collected(PartSlot::hand, c.hand, c.hand_c);
  Game& g = game();
  g.add_enemy_in_battle(fox(n));
  g.add_panel_battle();
  g.battle_mode = true;
  // Queued last, just before the blow, so that no random draw during the setup can use it up.
  next_random({c.roll});
  // 12 points against 10 hit points kill the fox in one blow.
  g.set_damage_to_fox(12, n);

  EXPECT_EQ(fox_status(n), 4);
  EXPECT_TRUE(g.arr_enemy_in_battle.empty());
  EXPECT_EQ(g.arr_fox_kick[0], 7);
  EXPECT_EQ(fox(n)->clip("cat1")->current_frame(), 5);
  EXPECT_EQ(fox(n)->clip("cat1.cat2.head_cl.face_cl")->current_frame(), 3);
  EXPECT_EQ(slot("p_2.slot1")->current_frame(), 3);
  ASSERT_EQ(traced("death").size(), 1u);
  EXPECT_EQ(traced("death")[0]["who"], "fox");
  // Without a drop the arrays are empty, so the indexed checks below must not run.
  if (!c.dropped) {
    EXPECT_TRUE(g.arr_wear_skin.empty());
    return;
  }
  ASSERT_EQ(g.arr_wear_skin.size(), 1u);
  // Turns the part kind back into the outfit id the fox wore in that place.
  const double outfit = *c.dropped == 1 ? c.body : *c.dropped == 2 ? c.head : c.hand;
  EXPECT_EQ(g.arr_wear_n[0], outfit);
  EXPECT_EQ(g.arr_wear_type[0], *c.dropped);
  EXPECT_EQ(g.arr_wear_skin[0]->clip("b2")->current_frame(), *c.dropped);
  // The part lies at the x where the fox stood, but in up_all_zone, not in the fox's own zone.
  EXPECT_EQ(g.arr_wear_skin[0]->x(), 400);
  EXPECT_EQ(g.arr_wear_skin[0]->parent(), g.zone("up_all_zone").get());
}

// Short names keep a case on one line. In "two_left_second_of_them" the obtained head is skipped,
// so body and hand remain: int(1.5 / 64 * 64) = 1, and 1 mod 2 = 1 picks the hand, kind 3.
constexpr auto N = Collected::never;
constexpr auto O = Collected::once;
constexpr auto A = Collected::absent;
// With n eligible parts the choice is int(roll * 32 n) mod n, over body, head, hand.
INSTANTIATE_TEST_SUITE_P(
    Battle, FoxDeathTest,
    ::testing::Values(DropCase{"all_new_first_is_body", 10, 10, 10, N, N, N, false, 0.0, 1},
                      DropCase{"all_new_second_is_head", 10, 10, 10, N, N, N, false, 1.5 / 96, 2},
                      DropCase{"all_new_third_is_hand", 10, 10, 10, N, N, N, false, 2.5 / 96, 3},
                      DropCase{"all_new_wraps_round", 10, 10, 10, N, N, N, false, 4.5 / 96, 2},
                      DropCase{"headless_rest_obtained", 10, 0, 10, O, N, O, false, 0.5, std::nullopt},
                      DropCase{"an_absent_key_is_not_never", 10, 10, 10, O, A, N, false, 0.9, 3},
                      DropCase{"two_left_second_of_them", 10, 10, 10, N, O, N, false, 1.5 / 64, 3},
                      DropCase{"a_random_fox_leaves_nothing", 10, 10, 10, N, N, N, true, 0.0, std::nullopt}),
    CaseName{});

TEST_F(BattleTest, AFoxsSlotShowsItsHitPointsEvenBelowZero) {
  squad({Fighter{}});
  const int n = add_fox(400, Fighter{10, 5}, 0, 0, 0, true);
  Game& g = game();
  // With the key gone, the first kill must still be saved as 1.
  save().remove(killed_pirates_key);
  g.add_enemy_in_battle(fox(n));
  g.add_panel_battle();
  g.set_damage_to_fox(12, n);
  EXPECT_EQ(slot("p_2.slot1")->current_frame(), 3);
  EXPECT_EQ(game().panel_battle_var->text_field("p_2.slot1.hp_tx"), nullptr);  // frame 3 has no text
  EXPECT_EQ(save().get(killed_pirates_key), 1);
  const TraceLines damage = traced("damage");
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0]["to"], "fox");
  EXPECT_EQ(damage[0]["amount"], 12);
  // The damage number floats 40 px above the fox.
  Ref<MovieClip> number = g.arr_last_frame.front();
  EXPECT_EQ(number->y(), ground - 40);
  EXPECT_EQ(number->text_field("d2.d_tx")->text(), "12");
}

TEST_F(BattleTest, AWoundedFoxsSlotShowsWhatIsLeft) {
  squad({Fighter{}});
  const int n = add_fox(400, Fighter{30, 5});
  game().add_enemy_in_battle(fox(n));
  game().add_panel_battle();
  // 30 - 12 leaves 18, so the fox keeps status 1 and its slot keeps the text.
  game().set_damage_to_fox(12, n);
  EXPECT_EQ(game().panel_battle_var->text_field("p_2.slot1.hp_tx")->text(), "18");
  EXPECT_EQ(fox_status(n), 1);
}

// Only the first fox is added to the battle before the panel is built; the second still takes
// damage and dies, while the first one's slot must not change.
TEST_F(BattleTest, AFoxOutsideThePanelTakesDamageWithoutASlot) {
  squad({Fighter{}});
  const int listed = add_fox(400, Fighter{30, 5});
  const int outside = add_fox(500, Fighter{30, 5});
  game().add_enemy_in_battle(fox(listed));
  game().add_panel_battle();
  game().set_damage_to_fox(40, outside);
  EXPECT_EQ(fox_status(outside), 4);
  EXPECT_EQ(slot("p_2.slot1")->current_frame(), 1);
  // SetUp resets the miss count, so it covers this test alone.
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(BattleTest, ACatsDeathMarksItsSlotAndTheLastOneStartsTheDefeat) {
  squad({Fighter{10}, Fighter{10}});
  Game& g = game();
  g.battle_mode = true;
  g.add_panel_battle();
  // The result is 0 while the cat lives and 1 when the blow kills it: 10 - 4 leaves 6, then 12 is
  // more than enough.
  EXPECT_EQ(g.set_damage_to_cat(4, 1), 0);
  EXPECT_EQ(g.panel_battle_var->text_field("p_1.slot2.hp_tx")->text(), "6");
  EXPECT_EQ(g.set_damage_to_cat(12, 1), 1);
  EXPECT_EQ(cat_status(1), 68);
  EXPECT_EQ(cat(1)->clip("cat1")->current_frame(), 5);
  // Slots count from 1 and cats from 0, so cat 1 is shown in slot2.
  EXPECT_EQ(slot("p_1.slot2")->current_frame(), 2);
  EXPECT_TRUE(g.cat_is_dead);
  EXPECT_FALSE(g.game_stop);
  EXPECT_EQ(g.arr_cat_skin.size(), 2u);  // a cat that falls in battle leaves at its end
  EXPECT_EQ(g.set_damage_to_cat(10, 0), 1);
  // The first death left the game running; it stops only when no cat is left alive.
  EXPECT_TRUE(g.game_stop);
  EXPECT_EQ(g.time_load_defeat, 120);
  ASSERT_EQ(traced("run").size(), 1u);
  EXPECT_EQ(traced("run")[0]["op"], "defeat");
}

// The last cat falls in a battle with foxes: they idle in pose 71 and the defeat table
// follows on the 121st frame.
TEST_F(BattleTest, TheDefeatTableComes121FramesAfterTheLastCatsDeath) {
  // The foxes' attack of 50 far exceeds the cat's 10 hit points, while their 100 outlast its
  // blows, so the cat is the one to fall.
  squad({Fighter{10, 10, 10}});
  add_fox(200, Fighter{100, 50});
  add_fox(300, Fighter{100, 50});
  start_run();
  run_frames();
  ASSERT_TRUE(game().battle_mode);
  ASSERT_EQ(game().arr_enemy_in_battle.size(), 2u);
  const int frames = frames_while([&] { return traced("death").empty(); });
  // A fight that lasts 1000 frames ends the test here, since the checks below need the death to
  // have happened.
  ASSERT_LT(frames, 1000);
  EXPECT_TRUE(game().game_stop);
  for (int n : {0, 1}) {
    EXPECT_EQ(fox_status(n), 1);
    EXPECT_EQ(fox(n)->clip("cat1")->current_frame(), 71);
    EXPECT_EQ(game().arr_fox_reload_mode[static_cast<std::size_t>(n)], 0);
  }
  // The wait is set to 120, and the table is still absent after that many frames; one more brings
  // it.
  run_frames(120);
  EXPECT_FALSE(game().final_table_cl);
  run_frames();
  EXPECT_TRUE(game().final_table_cl);
}

TEST_F(BattleTest, ASecondDefeatRestartsTheWait) {
  squad({Fighter{}});
  game().defeat_f();
  run_frames(60);
  // By now 60 frames of the first wait have passed. Without the restart the table would appear
  // within the 120 frames run next.
  game().defeat_f();
  EXPECT_EQ(game().time_load_defeat, 120);
  run_frames(120);
  EXPECT_FALSE(game().final_table_cl);
  run_frames();
  EXPECT_TRUE(game().final_table_cl);
  // The second call restarts the wait but writes no second trace line.
  EXPECT_EQ(traced("run").size(), 1u);
}

}  // namespace
}  // namespace mw::test

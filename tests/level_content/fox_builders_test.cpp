/*
 * Places foxes through add_ene, which is given an outfit, and add_ene_rnd, which draws one from
 * arr_all_rnd_wear, then reads the result back from the parallel arr_fox_* lists. One fox occupies
 * the same index in each of those lists, which is why their lengths are compared after placing.
 * The random tests fill the pool themselves first, since a draw removes the outfit from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "builder_fixture.h"
#include "tests/support/case_name.h"
#include "items/attack_frames.h"
#include "items/combat.h"
#include "level/content/builders.h"

namespace mw::test {
namespace {

using namespace content;
using FoxTest = BuilderTest;

// Scene 2 has slot code 3, which shifts by 765 px, so column 1 lands at x = 0 + 765 and row 12 at
// y = -245. Fox level 15 gives 170 hp, speed 80, attack 80 and reload speed 110.
TEST_F(FoxTest, AFixedFoxWearsItsOutfitsPartsAndFightsByItsFoxLevel) {
  in_scene(2);
  add_ene(g(), 1, 12, 15, 126);
  ASSERT_EQ(g().arr_fox_skin.size(), 1u);
  EXPECT_TRUE(record::lengths_equal(g().foxes()));
  const auto& fox = g().arr_fox_skin[0];
  EXPECT_EQ(fox->x(), 765);
  EXPECT_EQ(fox->y(), -245);
  EXPECT_EQ(fox->parent(), g().zone("fox_zone").get());
  EXPECT_EQ(fox->current_frame(), 2);
  EXPECT_EQ(fox->clip("cat1")->current_frame(), 71);
  // The idle animation starts on a random frame, so only its range can be checked.
  const int idle = fox->clip("cat1.cat2")->current_frame();
  EXPECT_TRUE(idle >= 2 && idle <= 251) << idle;
  EXPECT_EQ(built(2).back(), fox);
  EXPECT_EQ(g().arr_fox_hp[0], 170);
  EXPECT_EQ(g().arr_fox_hp2[0], 170);
  EXPECT_EQ(g().arr_fox_speed[0], 80);
  EXPECT_EQ(g().arr_fox_attack[0], 80);
  EXPECT_EQ(g().arr_fox_reload_speed[0], 110);
  EXPECT_EQ(g().arr_fox_head[0], 126);
  EXPECT_EQ(g().arr_fox_body[0], 126);
  EXPECT_EQ(g().arr_fox_hand[0], 0);  // a weaponless outfit
  EXPECT_EQ(g().arr_fox_wear[0], 126);
  EXPECT_EQ(g().arr_fox_skin2[0], 5);
  EXPECT_EQ(g().arr_fox_status[0], 1);
  EXPECT_EQ(g().arr_fox_random_enemy[0], 0);
  // The stored type is the outfit's attack type less 2, not the value the item table returns.
  EXPECT_EQ(g().arr_fox_type[0], items::got_attack_type_from_set(126) - 2);
  EXPECT_EQ(g().arr_fox_attack_frame[0], items::got_frame_attack_set(126));
  EXPECT_EQ(g().arr_fox_type_sounds[0], items::got_sounds_attack_set(126).value_or(0));
  // Comparing with a one-element list checks both that the fox has an entry in each list and that
  // the entry is 0.
  for (const Numbers* zero : {&g().arr_fox_kick, &g().arr_fox_shot, &g().arr_fox_reload, &g().arr_fox_reload2,
                              &g().arr_fox_reload_mode, &g().arr_fox_pos_in_battle})
    EXPECT_EQ(*zero, (Numbers{0}));
  const auto line = traced("fox");
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0]["outfit"], 126);
  EXPECT_EQ(line[0]["hp"], 170);
}

// The part numbers are the expected ones after placing: 0 means that the fox shows no such part,
// even where the outfit id itself is kept.
struct PartCase {
  std::string name;
  bool random;
  int outfit;
  double level;
  double head, body, hand;
  double hp, attack;
};

class FoxParts : public BuilderTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(FoxParts, ByOutfitAndKind) {
  const PartCase& c = GetParam();
  if (c.random) {
    // A pool of one outfit makes the random draw certain, so the same table can serve both
    // builders.
    g().arr_all_rnd_wear = {c.outfit};
    add_ene_rnd(g(), 3, 0, c.level, 1);
  } else {
    add_ene(g(), 3, 0, c.level, c.outfit);
  }
  ASSERT_EQ(g().arr_fox_skin.size(), 1u);
  EXPECT_EQ(g().arr_fox_head[0], c.head);
  EXPECT_EQ(g().arr_fox_body[0], c.body);
  EXPECT_EQ(g().arr_fox_hand[0], c.hand);
  EXPECT_EQ(g().arr_fox_hp[0], c.hp);
  EXPECT_EQ(g().arr_fox_attack[0], c.attack);
  EXPECT_EQ(g().arr_fox_random_enemy[0], c.random ? 1 : 0);
}

// Outfits 59 and 23 appear once fixed and once random because the builders dress them differently:
// a fixed 59 has head 59, a random one head 0, and a fixed 23 has body 23, a random one body 0.
// Level 21 is past the table's end and yields 90 hp and attack 40.
INSTANTIATE_TEST_SUITE_P(
    Table, FoxParts,
    ::testing::Values(PartCase{"headless_outfit_8_level_1", false, 8, 1, 0, 8, 8, 30, 9},
                      PartCase{"bodiless_outfit_24", false, 24, 3, 24, 0, 24, 50, 20},
                      PartCase{"fixed_59_wears_its_head", false, 59, 2, 59, 59, 0, 40, 15},
                      PartCase{"random_59_goes_bare_headed", true, 59, 8, 0, 59, 0, 100, 45},
                      PartCase{"fixed_23_wears_its_body", false, 23, 9, 23, 23, 23, 110, 50},
                      PartCase{"random_23_goes_bare_bodied", true, 23, 9, 23, 0, 23, 110, 50},
                      PartCase{"level_outside_the_table", false, 1, 21, 1, 1, 1, 90, 40}),
    test::CaseName{});

TEST_F(FoxTest, RandomFoxesDrawTheirOutfitsWithoutReplacement) {
  const std::set<int> fixed = {9, 32, 109, 110, 120, 121, 124, 125, 126, 127, 128, 191};
  g().arr_all_rnd_wear.clear();
  // Twelve of the 200 ids are held back, which leaves 188 in the pool.
  for (int id = 1; id <= 200; ++id)
    if (!fixed.count(id)) g().arr_all_rnd_wear.push_back(id);
  ASSERT_EQ(g().arr_all_rnd_wear.size(), 188u);
  for (int c : {6, 8, 10, 12}) add_ene_rnd(g(), c, 4, c == 12 ? 9 : 8, 1);
  for (int c : {3, 5, 7, 9}) add_ene_rnd(g(), c, 0, c == 9 ? 9 : 8, 150);  // the fourth value has no effect
  ASSERT_EQ(g().arr_fox_wear.size(), 8u);
  // A set drops duplicates, so eight entries in it mean that eight foxes wear eight different
  // outfits.
  const std::set<double> worn(g().arr_fox_wear.begin(), g().arr_fox_wear.end());
  EXPECT_EQ(worn.size(), 8u);
  for (double w : worn) {
    EXPECT_FALSE(fixed.count(static_cast<int>(w))) << w;
    EXPECT_EQ(std::count(g().arr_all_rnd_wear.begin(), g().arr_all_rnd_wear.end(), static_cast<int>(w)), 0);
  }
  // Eight draws take eight ids out: 188 - 8 = 180.
  EXPECT_EQ(g().arr_all_rnd_wear.size(), 180u);
  EXPECT_EQ(g().arr_fox_random_enemy, Numbers(8, 1));
  // Index 3 is the fox from column 12, the one of the first four placed at level 9, hence 110 hp
  // rather than the 100 of level 8.
  EXPECT_EQ(g().arr_fox_hp[3], 110);
}

TEST_F(FoxTest, ASmallPoolServesEveryDrawOnceAndAnEmptyOnePlacesNoFox) {
  g().arr_all_rnd_wear = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  for (int i = 0; i < 18; ++i) add_ene_rnd(g(), 1 + i, 0, 8, 1);
  std::vector<double> worn = g().arr_fox_wear;
  std::sort(worn.begin(), worn.end());
  // The draws come in random order, so the outfits are sorted first; they must then read 1 to 18
  // without a gap or repeat.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(worn[static_cast<std::size_t>(i)], i + 1);
  // The nineteenth draw finds the pool empty. It must add nothing to any of the fox lists, or
  // their indexes would no longer match.
  add_ene_rnd(g(), 30, 0, 8, 1);
  EXPECT_EQ(g().arr_fox_skin.size(), 18u);
  EXPECT_TRUE(record::lengths_equal(g().foxes()));
}

}  // namespace
}  // namespace mw::test

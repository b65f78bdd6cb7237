// The hand-written table of what each level holds agrees with the catalogue and the run's chest
// rewards for all twenty levels, also those whose files are not written yet.
#include "level/content/level_expectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "items/level_items.h"
#include "items/outfits.h"
#include "level/chest_rewards.h"
#include "level/data_game.h"
#include "level/game.h"

namespace mw::content {
namespace {

// The parameter is the level number.
class LevelExpectations : public ::testing::TestWithParam<int> {};

// Compares one row of the table with three independent sources: the level screen for size and
// theme, the item catalogue for outfits and collectibles, and the chest rewards. A change to any
// of them has to be matched in the table.
TEST_P(LevelExpectations, AgreeWithTheCatalogueTheLevelScreenAndTheChestRewards) {
  const int level = GetParam();
  const LevelExpectation* e = expectation_of(level);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->level, level);
  EXPECT_EQ(e->scenes, DataGame::level_size_of(level));
  EXPECT_EQ(e->theme, Game::theme_of(level, false));

  // Multisets ignore the order of the foxes but still notice an outfit that is listed twice on one
  // side.
  std::multiset<int> roster, listed;
  int droppable = 0;
  for (const RosterFox& f : e->roster) {
    roster.insert(f.outfit);
    droppable += items::head_ex(f.outfit) + items::body_ex(f.outfit) + items::hand_ex(f.outfit);
  }
  for (int i = 0; i < items::got_enemy_on_level(level); ++i) listed.insert(items::got_costumes_on_level(level, i));
  EXPECT_EQ(roster, listed);
  EXPECT_EQ(droppable, e->droppable_parts);

  const int one_time = static_cast<int>(e->one_time_chests.size());
  EXPECT_EQ(one_time, items::got_chest_on_level(level));
  // A level's collectibles are its droppable outfit parts plus its one-time chests. Key chests are
  // left out of the sum and checked separately below.
  EXPECT_EQ(e->droppable_parts + one_time, e->collectibles);
  EXPECT_EQ(items::level_collect_total(level), e->collectibles);

  for (const OneTimeChest& c : e->one_time_chests) {
    // A gold ticket must match the gold reward; any other ticket must match the general one.
    EXPECT_EQ(chests::chest_reward(level, c.id), c.ticket == Ticket::gold ? chests::gold : chests::general) << "chest " << c.id;
  }
  for (int id : e->key_chests) EXPECT_EQ(chests::chest_reward(level, id), chests::key) << "key chest " << id;
}

// The end of Range is exclusive, so this runs levels 1 to 20.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelExpectations, ::testing::Range(1, 21));

TEST(LevelExpectations, EveryOutfitIsWornByOneFixedFox) {
  std::multiset<int> outfits;
  for (int level = 1; level <= 20; ++level)
    for (const RosterFox& f : expectation_of(level)->roster) outfits.insert(f.outfit);
  // With 200 outfits in total and each id from 1 to 200 found exactly once, no outfit can be
  // missing, repeated or out of range.
  ASSERT_EQ(outfits.size(), 200u);
  for (int id = 1; id <= 200; ++id) EXPECT_EQ(outfits.count(id), 1u) << "outfit " << id;
  // Levels just outside 1..20 yield a null pointer, so callers have to check before they read.
  EXPECT_EQ(expectation_of(0), nullptr);
  EXPECT_EQ(expectation_of(21), nullptr);
}

// The collectible counts of the levels whose map totals were corrected.
TEST(LevelExpectations, CollectibleCountsOfLevelsThreeTenAndEleven) {
  EXPECT_EQ(expectation_of(3)->collectibles, 27);
  EXPECT_EQ(expectation_of(10)->collectibles, 29);
  EXPECT_EQ(expectation_of(11)->collectibles, 30);
}

}  // namespace
}  // namespace mw::content

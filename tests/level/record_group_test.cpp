/*
 * Checks that a record group's parallel arrays change together under push, erase and reverse, and
 * that lengths_equal notices when one of them has drifted.
 */
#include "level/record_group.h"

#include <gtest/gtest.h>

#include "level/records.h"

namespace mw {
namespace {

TEST(RecordGroup, PushEraseAndReverseKeepEveryArrayInStep) {
  ChestRecord chests;
  // The entry with id 2 also has type 2, so erasing index 1 must leave types 1, 1 beside ids 1, 3.
  for (double id : {1, 2, 3}) record::push(chests, Ref<MovieClip>(), 1.0, id == 2 ? 2.0 : 1.0, id);
  ASSERT_EQ(record::size(chests), 3u);
  record::erase(chests, 1);
  EXPECT_TRUE(record::lengths_equal(chests));
  EXPECT_EQ(chests.arr_chest_id, (Numbers{1, 3}));
  EXPECT_EQ(chests.arr_chest_type, (Numbers{1, 1}));
  record::reverse(chests);
  EXPECT_EQ(chests.arr_chest_id, (Numbers{3, 1}));
  record::erase(chests, 7);  // out of range: nothing
  EXPECT_EQ(record::size(chests), 2u);
}

TEST(RecordGroup, UnequalLengthsAreSeen) {
  CatRecord cats;
  record::push(cats, Ref<MovieClip>(), 0, 10, 5, 40, 40, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 74,
               1, 30);
  EXPECT_TRUE(record::lengths_equal(cats));
  // Pushing straight onto one array bypasses record::push and leaves it one entry longer than the
  // rest.
  cats.arr_cat_hp.push_back(1);
  EXPECT_FALSE(record::lengths_equal(cats));
}

}  // namespace
}  // namespace mw

// The gym's arithmetic: the rate table, the level-up rule and the threshold growth in full
// double precision, the machine frames by trained level, and hostile stored values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/services/store.h"
#include "squad/gym_training.h"

namespace mw::test {
namespace {

// The pools sit on both sides of each band's lower end. Fractions are not rounded up into the next
// band: 149.99 keeps rate 3 and 1299.5 keeps rate 8. An empty pool still has rate 3.
TEST(GymRate, FollowsThePoolBands) {
  struct Case {
    double pool;
    int rate;
  };
  const Case cases[] = {{0, 3},      {1, 3},     {149, 3},     {149.99, 3}, {150, 4},  {249, 4},
                        {250, 5},    {399, 5},   {400, 6},     {599, 6},    {600, 7},  {899, 7},
                        {900, 8},    {1299, 8},  {1299.5, 8},  {1300, 9},   {1e9, 9}};
  for (const Case& c : cases) EXPECT_EQ(gym::training_rate(c.pool), c.rate) << "pool " << c.pool;
}

// The smallest double above 25 levels up while 25 itself does not, which pins the comparison as
// strictly greater.
TEST(GymLevelUp, OnlyAProgressAboveTheThresholdLevelsUpAndOnlyOnce) {
  struct Case {
    double progress;
    bool up;
  };
  for (const Case& c : {Case{24, false}, Case{25, false}, Case{std::nextafter(25.0, 26.0), true}, Case{26, true},
                        Case{10000, true}}) {
    // The fields are progress, threshold and level, in this order.
    gym::StatTraining s{c.progress, 25, 10};
    EXPECT_EQ(gym::level_up(s), c.up) << "progress " << c.progress;
    if (c.up) {
      // The excess is dropped, one level a call however far above.
      EXPECT_EQ(s.progress, 0);
      EXPECT_EQ(s.threshold, 25 * 1.2);
      EXPECT_EQ(s.level, 11);
    } else {
      EXPECT_EQ(s.progress, c.progress);
      EXPECT_EQ(s.threshold, 25);
      EXPECT_EQ(s.level, 10);
    }
  }
}

// The expected value is built by the same chain of multiplications, because a power of 1.2 or a
// rounded step could differ in the last bits and fail the exact comparison.
TEST(GymLevelUp, TheThresholdIsTheRepeatedProductNeverRounded) {
  gym::StatTraining s{0, 25, 10};
  double product = 25;
  for (int i = 1; i <= 10; ++i) {
    // One above the current threshold makes each pass level up exactly once, however far the
    // threshold has grown.
    s.progress = s.threshold + 1;
    ASSERT_TRUE(gym::level_up(s));
    product *= 1.2;
    EXPECT_EQ(s.threshold, product) << "after " << i;  // bit for bit
    if (i == 3) {
      EXPECT_EQ(s.threshold, 43.199999999999996);
    }
  }
  EXPECT_EQ(s.level, 20);
}

// The weight steps up at levels 19, 24, 30 and 40, the pace at 20, 28 and 40. Each step is tested
// with the level just before it, and 500 shows that both stay at their last value.
TEST(GymMachines, TheWeightAndThePaceFollowTheTrainedLevel) {
  struct Case {
    double level;
    int dumbbell;
    int pace;
  };
  const Case cases[] = {{10, 1, 1}, {18, 1, 1}, {19, 2, 1}, {20, 2, 2}, {23, 2, 2}, {24, 3, 2}, {27, 3, 2},
                        {28, 3, 3}, {29, 3, 3}, {30, 4, 3}, {39, 4, 3}, {40, 5, 4}, {500, 5, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(gym::dumbbell_frame(c.level), c.dumbbell) << "level " << c.level;
    EXPECT_EQ(gym::treadmill_pace(c.level), c.pace) << "level " << c.level;
  }
}

TEST(GymStore, StatsRoundTripAndHostileValuesReadNeutral) {
  Store sav("SharedObject", make_memory_store_backend());
  // Absent keys: a new game's threshold, no progress, no level.
  gym::StatTraining absent = gym::read_stat(sav, 2, CatStat::speed);
  // The fallback has to be 25 and not 0: a threshold of 0 stays 0 when multiplied by 1.2, so any
  // progress would level up.
  EXPECT_EQ(absent.threshold, 25);
  EXPECT_EQ(absent.progress, 0);
  EXPECT_EQ(absent.level, 0);
  EXPECT_FALSE(sav.has("cat_2_speed_next"));  // a read creates nothing

  sav.set("cat_1_hp_ex", std::numeric_limits<double>::quiet_NaN());
  sav.set("cat_1_hp_next", std::numeric_limits<double>::infinity());
  sav.set("cat_1_hp_upg", 12);
  gym::StatTraining hostile = gym::read_stat(sav, 1, CatStat::hp);
  EXPECT_EQ(hostile.progress, 0);
  EXPECT_EQ(hostile.threshold, 25);
  // Fields are checked one by one: the unusable progress and threshold fall back, while the valid
  // level beside them is kept.
  EXPECT_EQ(hostile.level, 12);

  gym::write_stat(sav, 0, CatStat::attack, {3, 43.199999999999996, 13});
  EXPECT_EQ(sav.get("cat_0_attack_ex"), 3);
  EXPECT_EQ(sav.get("cat_0_attack_next"), 43.199999999999996);
  EXPECT_EQ(sav.get("cat_0_attack_upg"), 13);
}

}  // namespace
}  // namespace mw::test

// A squad of four cats with one hit point each, started at level 1 from the command line, loses
// its first battle: the defeat comes with the last cat's death, and the defeat table (its advert
// request "Show_Inter") 121 ticks later.
#include <gtest/gtest.h>

#include "run_binary.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

TEST(BattleDefeat, TheDefeatTableComes121TicksAfterTheLastCatFalls) {
  TempDir dir;
  auto edit = run_binary({"edit-store", "SharedObject", "cat_0_hp_upg=1", "cat_1_hp_upg=1", "cat_2_hp_upg=1",
                          "cat_3_hp_upg=1", "tuto5=2", "tuto6=2", "--data-dir", dir.path()});
  ASSERT_EQ(edit.exit_code, 0) << edit.err;
  write_file(dir.path() + "/s.txt",
             "0 wait-trace screen label=loc1 600\n+30 tap 400 300\n+1 wait-trace run op=defeat 3000\n+130 quit\n");
  auto r = run_binary({"--headless", "--level", "1", "--script", dir.path() + "/s.txt", "--trace", "-", "--data-dir",
                       dir.path()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const TraceLines lines = parse_trace(r.out);

  const TraceLines battles = of_kind(lines, "battle");
  ASSERT_FALSE(battles.empty());
  EXPECT_EQ(battles[0]["op"], "start");
  TraceLines cat_deaths;
  for (const auto& d : of_kind(lines, "death"))
    if (d["who"] == "cat") cat_deaths.push_back(d);
  ASSERT_EQ(cat_deaths.size(), 4u);

  const TraceLines runs = of_kind(lines, "run");
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back()["op"], "defeat");
  const long long defeat = runs.back()["f"];
  EXPECT_EQ(defeat, cat_deaths.back()["f"].get<long long>());
  const TraceLines stage = of_kind(lines, "stage");
  ASSERT_EQ(stage.size(), 1u);
  EXPECT_EQ(stage[0]["name"], "Show_Inter");
  EXPECT_EQ(stage[0]["f"].get<long long>(), defeat + 121);
  for (const auto& m : of_kind(lines, "miss")) ADD_FAILURE() << m.dump();
}

}  // namespace
}  // namespace mw::test

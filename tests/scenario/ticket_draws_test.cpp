// Tickets used in the wardrobe, played headless: a save made with edit-store holds two general
// tickets and a gold one and a finished tutorial chain; the run goes menu -> map -> wardrobe,
// opens the ticket panel, draws a general ticket, waits for its reveal, draws the gold one,
// closes the panel and leaves. The trace shows both draws, each with one flush, and the store the
// prizes, flushed. Counts damaged in the save draw and are stored within their bounds.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"
#include "run_binary.h"
#include "scripts.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

// The first nine outfits of the display order: what level 1 alone draws from.
const std::set<int> level_one_range = {67, 3, 117, 116, 115, 6, 7, 50, 51};

// A save made with edit-store: a finished tutorial chain and the given keys.
void make_save(const std::string& data, std::vector<std::string> keys) {
  for (int step = 1; step <= 11; ++step) keys.push_back("tuto" + std::to_string(step) + "=3");
  edit_store(data, keys);
}

// Menu -> map -> wardrobe -> ticket panel; a general draw, `reveal_wait` ticks, a gold draw; the
// panel closed and the wardrobe left. Returns the run's trace.
TraceLines draw_tickets(const TempDir& dir, const std::string& data, int reveal_wait) {
  write_file(dir.path() + "/tickets.txt", std::string(saved_game_to_map) + R"(+10 tap-name fitting_bt
+1 wait-screen fit_frame
+10 tap-name ticket_bt
+10 tap-name panel_ticket_cl.telo_1
+)" + std::to_string(reveal_wait) + R"( tap-name panel_ticket_cl.telo_2
+120 tap-name panel_ticket_cl.close_bt
+10 tap-name menu_bt
+1 wait-screen map_frame
+5 quit
)");
  auto r = run_binary({"--headless", "--seed", "3", "--script", dir.path() + "/tickets.txt", "--trace",
                       dir.path() + "/trace", "--data-dir", data});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const TraceLines trace = parse_trace(read_file(dir.path() + "/trace"));
  for (auto& m : of_kind(trace, "miss")) ADD_FAILURE() << m.dump();
  return trace;
}

TEST(TicketDraws, TheWardrobesTicketPanelDrawsAndTheStoreKeepsThePrizes) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  ASSERT_NO_FATAL_FAILURE(make_save(data, {"ticket_general=2", "ticket_gold=1"}));
  const TraceLines trace = draw_tickets(dir, data, 240);

  const TraceLines draws = of_kind(trace, "draw");
  ASSERT_EQ(draws.size(), 2U);
  EXPECT_EQ(draws[0]["kind"], "general");
  EXPECT_EQ(draws[0]["outcome"], 1);  // a new game owns nothing: a body, a head and a hand
  ASSERT_EQ(draws[0]["prizes"].size(), 3U);
  EXPECT_EQ(draws[1]["kind"], "gold");
  EXPECT_EQ(draws[1]["prizes"], nlohmann::json::parse(R"([{"artifact":4}])"));
  // Each draw is one flush, the spent ticket and its prizes together.
  for (const auto& draw : draws) {
    int flushes = 0;
    for (const auto& save : of_kind(trace, "save")) flushes += save["f"] == draw["f"] ? 1 : 0;
    EXPECT_EQ(flushes, 1) << draw.dump();
  }

  const auto store = dump_store(data);
  EXPECT_EQ(store["ticket_general"], 1);
  EXPECT_EQ(store["ticket_gold"], 0);
  EXPECT_EQ(store["artifact_4"], 1);
  int credited = 0;
  for (const auto& prize : draws[0]["prizes"]) {
    const std::string part = prize["part"];
    const int id = prize["id"];
    EXPECT_TRUE(level_one_range.contains(id)) << part << " " << id;
    EXPECT_EQ(store[part + "_" + std::to_string(id)], 1) << part << " " << id;
    EXPECT_EQ(store["collect_" + part + "_" + std::to_string(id)], 1);
    EXPECT_EQ(store["see_" + part + "_" + std::to_string(id)], 0);  // no new mark
    credited += id == 51 ? 0 : 1;
  }
  EXPECT_EQ(store["level_collect_1"], credited);
  EXPECT_EQ(store["level_collect_2"], 3 - credited);  // outfit 51 belongs to level 2
}

// An infinite general count draws nothing (it reads as 0); a gold count of 1e18 reads as the
// largest int and one draw takes one ticket from it. The wardrobe's opening flush stores both
// bounded.
TEST(TicketDraws, DamagedCountsDrawWithinTheirBounds) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  ASSERT_NO_FATAL_FAILURE(make_save(data, {}));
  {
    Store sav("SharedObject", make_sqlite_store_backend(data, "SharedObject"));
    sav.set("ticket_general", std::numeric_limits<double>::infinity());
    sav.set("ticket_gold", 1e18);
    ASSERT_TRUE(sav.flush());
  }
  const TraceLines trace = draw_tickets(dir, data, 10);
  const TraceLines draws = of_kind(trace, "draw");
  ASSERT_EQ(draws.size(), 1U);
  EXPECT_EQ(draws[0]["kind"], "gold");

  const auto store = dump_store(data);
  EXPECT_EQ(store["ticket_general"], 0);
  EXPECT_EQ(store["ticket_gold"], 2147483646);
  EXPECT_EQ(store["artifact_4"], 1);
}

}  // namespace
}  // namespace mw::test

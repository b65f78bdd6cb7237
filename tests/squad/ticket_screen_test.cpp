// The wardrobe's ticket panel on the game pack: opening and closing it, its counts (damaged ones
// too), the panel's hold on the rest of the wardrobe, the gold ticket's ray with the artifact put in at frame 40,
// the general ticket's rays in the order body, head, hand after waits of 11 frames, the redraw
// at the end, tickets spent for nothing, the one flush of each ticket, and leaving during a reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "items/outfit_lists.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "squad/ticket_reveal.h"
#include "ticket_screen.h"

namespace mw::test {
namespace {

// What a frame of a reveal shows in the top layer: one ray, with these pictures in it.
struct Picture {
  std::string symbol;
  int frame;  // of its h2
  double x, y;
  bool operator==(const Picture&) const = default;
};
struct Ray {
  int created;  // frames after the click
  int removed;
  std::vector<Picture> pictures;
};

// Owns the listed parts of the first 19 outfits of the display order (what level 1 draws from,
// widened once).
void own_in_range(Store& sav, const std::vector<PartSlot>& parts) {
  for (int i = 0; i < 19; ++i)
    for (PartSlot part : parts) sav.set(part_key(part, items::wears_order()[static_cast<std::size_t>(i)]), 1);
  sav.flush();
}

class TicketPanel : public TicketScreenTest {
 protected:
  void tickets(double general, double gold) {
    save().set(ticket_general_key, general);
    save().set(ticket_gold_key, gold);
  }
  void open_panel(double general, double gold) {
    tickets(general, gold);
    open_wardrobe();
    run_frames();
    tap_on("ticket_bt");
  }
  Ref<MovieClip> panel() { return fit()->clip("panel_ticket_cl"); }
  std::string count(const char* field) { return panel()->text_field(field)->text(); }

  // Runs a part reveal to its end, recording each ray.
  std::vector<Ray> record_part_reveal() {
    std::vector<Ray> rays;
    Ref<MovieClip> shown;
    for (int frame = 1; frame <= 2000 && fit()->ticket_wear_new_status == 3; ++frame) {
      run_frames();
      Ref<MovieClip> now = top_layer()->num_children() == 1 ? ref_cast<MovieClip>(top_layer()->child_at(0)) : nullptr;
      if (now && now != shown) {
        Ray ray{frame, 0, {}};
        EXPECT_EQ(now->symbol()->name, "ray2_vaz");
        EXPECT_EQ(now->x(), 384);
        EXPECT_EQ(now->y(), 240);
        Ref<MovieClip> holder = now->clip("cl_cl");
        for (int i = 0; i < holder->num_children(); ++i) {
          Ref<MovieClip> p = ref_cast<MovieClip>(holder->child_at(i));
          ray.pictures.push_back({p->symbol()->name, p->clip("h2")->current_frame(), p->x(), p->y()});
        }
        rays.push_back(ray);
      }
      if (!now && shown) rays.back().removed = frame;
      shown = now;
    }
    if (shown && !rays.empty()) rays.back().removed = -1;  // never removed: reported as a failure
    return rays;
  }
  // The prizes of the last general draw, from its trace line: part name -> outfit.
  std::map<std::string, int> last_prizes() {
    std::map<std::string, int> prizes;
    const TraceLines draws = traced("draw");
    if (draws.empty()) return prizes;
    for (const auto& p : draws.back()["prizes"]) prizes[p["part"]] = p["id"];
    return prizes;
  }
  int ray_length() { return runtime::pack()->symbol("ray2_vaz")->total_frames; }
};

TEST_F(TicketPanel, TheTicketButtonOpensThePanelWithTheCounts) {
  tickets(3, 2);
  open_wardrobe();
  EXPECT_FALSE(panel()->visible());
  run_frames();
  tap_on("ticket_bt");
  EXPECT_TRUE(fit()->ticket_mode);
  EXPECT_TRUE(panel()->visible());
  EXPECT_EQ(count("ticket1_tx"), "3");
  EXPECT_EQ(count("ticket2_tx"), "2");
  tap_on("panel_ticket_cl.close_bt");
  EXPECT_FALSE(fit()->ticket_mode);
  EXPECT_FALSE(panel()->visible());
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(TicketPanel, ATicketButtonWithoutTicketsDoesNothing) {
  open_panel(0, 0);
  tap_on("panel_ticket_cl.telo_1");
  tap_on("panel_ticket_cl.telo_2");
  EXPECT_EQ(fit()->ticket_wear_new_status, 1);
  EXPECT_TRUE(traced("draw").empty());
  EXPECT_EQ(top_layer()->num_children(), 0);
  EXPECT_EQ(*save().get(ticket_general_key), 0);
}

// A damaged count: what the panel shows, what the wardrobe's next flush (its opening's) stores,
// whether a press on the ticket draws, and the count stored after that press.
TEST_F(TicketPanel, DamagedCountsShowBoundedAndTheNextFlushStoresThemBounded) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    bool general;
    std::optional<double> damaged;  // nullopt: the key is absent
    const char* shown;
    std::optional<double> stored;   // at the opening's flush
    bool draws;
    std::optional<double> after;    // after the press
  };
  const Case cases[] = {
      {"general +inf", true, inf, "0", 0, false, 0},
      {"general 1e18", true, 1e18, "2147483647", 2147483647, true, 2147483646},
      {"general -1", true, -1, "0", 0, false, 0},
      {"general NaN", true, nan, "0", 0, false, 0},
      {"general absent stays absent", true, std::nullopt, "0", std::nullopt, false, std::nullopt},
      {"gold +inf", false, inf, "0", 0, false, 0},
      {"gold 1e18", false, 1e18, "2147483647", 2147483647, true, 2147483646},
      {"gold -1", false, -1, "0", 0, false, 0},
      {"gold NaN", false, nan, "0", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::string key(c.general ? ticket_general_key : ticket_gold_key);
    tickets(0, 0);
    if (c.damaged) {
      save().set(key, *c.damaged);
    } else {
      save().remove(key);
    }
    open_wardrobe();
    const auto on_disk = [&]() -> std::optional<double> {
      const auto found = flushed().find(key);
      return found == flushed().end() ? std::nullopt : std::optional<double>(found->second);
    };
    EXPECT_EQ(on_disk(), c.stored);
    run_frames();
    tap_on("ticket_bt");
    EXPECT_EQ(count(c.general ? "ticket1_tx" : "ticket2_tx"), c.shown);
    const std::size_t draws_before = traced("draw").size();
    tap_on(c.general ? "panel_ticket_cl.telo_1" : "panel_ticket_cl.telo_2");
    EXPECT_EQ(traced("draw").size() - draws_before, c.draws ? 1u : 0u);
    EXPECT_EQ(on_disk(), c.after);
  }
}

TEST_F(TicketPanel, TheGoldRayTakesTheArtifactAtFrame40AndPlaysOnToItsEnd) {
  open_panel(0, 1);
  tap_on("panel_ticket_cl.telo_2");
  EXPECT_EQ(*save().get(artifact_key(4)), 1);  // written in the click
  EXPECT_EQ(*save().get(ticket_gold_key), 0);
  EXPECT_EQ(count("ticket2_tx"), "0");
  EXPECT_EQ(fit()->ticket_wear_new_status, 2);
  EXPECT_EQ(fit()->rnd_item_got, 4);
  ASSERT_EQ(only_child(top_layer()), "ray_vaz");
  Ref<MovieClip> ray = ref_cast<MovieClip>(top_layer()->child_at(0));
  EXPECT_EQ(ray->x(), 384);
  EXPECT_EQ(ray->y(), 240);
  int frames = 0;
  while (ray->current_frame() < 40 && frames < 100) {
    run_frames();
    ++frames;
  }
  // The frame that showed 40 put the picture in and went on from 41.
  EXPECT_EQ(frames, 39);
  EXPECT_EQ(ray->current_frame(), 41);
  EXPECT_EQ(ray->clip("chest_1.arr_cl")->current_frame(), 4);
  const int rest = run_until_idle();
  EXPECT_EQ(rest, ray->total_frames() - 41);
  EXPECT_EQ(top_layer()->num_children(), 0);
  EXPECT_FALSE(has_frame_handler(fit().get(), &Fit::ticket_f));
  EXPECT_TRUE(fit()->ticket_mode);  // the panel stays open and idle
  EXPECT_EQ(miss_count(), 0);
}

// One row per pattern of the draw: the rays come in the order body, head, hand, a hand twice.
struct RevealCase {
  std::string what;
  std::vector<PartSlot> owned;  // throughout the range: those lists stay empty
  int outcome;
  std::vector<std::string> rays;  // the part each ray shows
};

class TicketReveal : public TicketPanel, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(TicketReveal, TheRaysComeInTheirSlotsAfterWaitsOf11Frames) {
  const RevealCase& c = GetParam();
  tickets(1, 0);
  own_in_range(save(), c.owned);
  open_wardrobe();
  run_frames();
  tap_on("ticket_bt");
  tap_on("panel_ticket_cl.telo_1");
  EXPECT_EQ(fit()->ticket_wear_new_status_getting, c.outcome);
  EXPECT_EQ(fit()->ticket_new_wear, 4 - static_cast<int>(c.rays.size()));
  const std::map<std::string, int> prizes = last_prizes();
  const std::vector<Ray> rays = record_part_reveal();
  ASSERT_EQ(rays.size(), c.rays.size());
  int wait_from = 0;  // the click
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const std::string& part = c.rays[i];
    const int id = prizes.at(part);
    EXPECT_EQ(rays[i].created, wait_from + 11) << "ray " << i;
    EXPECT_EQ(rays[i].removed, rays[i].created + ray_length() - 1) << "ray " << i;
    const std::vector<Picture> wanted =
        part == "hand" ? std::vector<Picture>{{"hand_arr_vaz", 1 + id, 5, -5}, {"hand_arr_vaz", 1 + id, -5, 0}}
                       : std::vector<Picture>{{part + "_arr_vaz", 1 + id, 0, 0}};
    EXPECT_EQ(rays[i].pictures, wanted) << "ray " << i;
    wait_from = rays[i].removed;
  }
  EXPECT_EQ(fit()->ticket_wear_new_status, 1);
  EXPECT_FALSE(has_frame_handler(fit().get(), &Fit::ticket_f));
  EXPECT_EQ(miss_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TicketReveal,
    ::testing::Values(RevealCase{"all_three", {}, 1, {"body", "head", "hand"}},
                      RevealCase{"head_and_hand", {PartSlot::body}, 2, {"head", "hand"}},
                      RevealCase{"body_and_hand", {PartSlot::head}, 3, {"body", "hand"}},
                      RevealCase{"body_and_head", {PartSlot::hand}, 4, {"body", "head"}},
                      RevealCase{"hand_alone", {PartSlot::body, PartSlot::head}, 5, {"hand"}},
                      RevealCase{"head_alone", {PartSlot::body, PartSlot::hand}, 6, {"head"}},
                      RevealCase{"body_alone", {PartSlot::head, PartSlot::hand}, 7, {"body"}}),
    [](const ::testing::TestParamInfo<RevealCase>& row) { return row.param.what; });

// One row per kind of ticket: the click that uses it reaches the disk in one flush that holds the
// spent ticket and every prize with its counts, so a crash cannot spend a ticket and lose what it
// won.
struct OneFlushCase {
  std::string what;
  double general, gold;
  std::vector<PartSlot> owned;  // throughout the range
  const char* button;
  std::string_view count_key;
};

class TicketFlush : public TicketPanel, public ::testing::WithParamInterface<OneFlushCase> {};

// The level whose fox outfits hold the outfit.
int level_of(int id) {
  for (int level = 1; level <= level_count; ++level) {
    const std::span<const int> outfits = items::level_outfits(level);
    if (std::find(outfits.begin(), outfits.end(), id) != outfits.end()) return level;
  }
  return 0;
}

TEST_P(TicketFlush, TheTicketAndAllItsPrizesReachTheDiskInOneFlush) {
  const OneFlushCase& c = GetParam();
  own_in_range(save(), c.owned);
  open_panel(c.general, c.gold);
  const std::size_t writes_before = writes().size();
  const int flushes_before = flushes();
  tap_on(c.button);
  const TraceLines draws = traced("draw");
  ASSERT_EQ(draws.size(), 1U);
  EXPECT_EQ(flushes(), flushes_before + 1);
  ASSERT_EQ(writes().size(), writes_before + 1);
  const Written& written = writes().back();
  std::vector<std::string> wanted = {std::string(c.count_key)};
  for (const auto& prize : draws[0]["prizes"]) {
    if (prize.contains("artifact")) {
      wanted.push_back(artifact_key(prize["artifact"]));
      continue;
    }
    const std::string part = prize["part"];
    const int id = prize["id"];
    wanted.push_back(part + "_" + std::to_string(id));
    wanted.push_back("collect_" + part + "_" + std::to_string(id));
    wanted.push_back(level_collect_key(level_of(id)));
  }
  for (const std::string& key : wanted) EXPECT_TRUE(written.contains(key)) << key;
  // Nothing of the click waits in memory for a later flush.
  EXPECT_EQ(Store::Data(flushed().begin(), flushed().end()), save().data());
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketFlush,
    ::testing::Values(OneFlushCase{"general_wins_three_parts", 1, 0, {}, "panel_ticket_cl.telo_1", ticket_general_key},
                      OneFlushCase{"general_wins_a_hand", 1, 0, {PartSlot::body, PartSlot::head}, "panel_ticket_cl.telo_1",
                                   ticket_general_key},
                      OneFlushCase{"general_finds_nothing", 1, 0, {PartSlot::body, PartSlot::head, PartSlot::hand},
                                   "panel_ticket_cl.telo_1", ticket_general_key},
                      OneFlushCase{"gold_grants_an_artifact", 0, 1, {}, "panel_ticket_cl.telo_2", ticket_gold_key}),
    [](const ::testing::TestParamInfo<OneFlushCase>& row) { return row.param.what; });

TEST_F(TicketPanel, TheSecondTicketsHandRayShowsOnlyItsOwnHand) {
  open_panel(2, 0);
  tap_on("panel_ticket_cl.telo_1");
  run_until_idle();
  const int first_hand = last_prizes().at("hand");
  own_in_range(save(), {PartSlot::body, PartSlot::head});  // the second ticket wins a hand alone
  tap_on("panel_ticket_cl.telo_1");
  const int second_hand = last_prizes().at("hand");
  ASSERT_NE(first_hand, second_hand);
  const std::vector<Ray> rays = record_part_reveal();
  ASSERT_EQ(rays.size(), 1U);
  for (const Picture& p : rays[0].pictures) EXPECT_EQ(p.frame, 1 + second_hand);
}

TEST_F(TicketPanel, AtTheEndTheMannequinsShowTheWonPartsAsOwned) {
  open_panel(1, 0);
  tap_on("panel_ticket_cl.telo_1");
  const std::map<std::string, int> prizes = last_prizes();
  // The opening view is level 1's: its outfits in list order, one a slot.
  const auto level_one = items::level_outfits(1);
  const auto button = [&](int id, const std::string& part) -> Ref<MovieClip> {
    for (std::size_t s = 0; s < level_one.size(); ++s)
      if (level_one[s] == id) return fit()->clip("wear_panel.man_" + std::to_string(s + 1) + "." + part + "_bt");
    return nullptr;
  };
  for (const auto& [part, id] : prizes) {
    if (Ref<MovieClip> b = button(id, part)) {
      EXPECT_EQ(b->current_frame(), 2) << part << " " << id << " before the end";
    }
  }
  run_until_idle();
  int shown = 0;
  for (const auto& [part, id] : prizes) {
    if (Ref<MovieClip> b = button(id, part)) {
      EXPECT_EQ(b->current_frame(), 1) << part << " " << id;
      EXPECT_FALSE(b->clip("wear2_cl")->visible()) << "a ticket's part gets no new mark";
      ++shown;
    }
  }
  EXPECT_GT(shown, 0);
}

TEST_F(TicketPanel, AGoldTicketOnTheArtifactPanelShowsTheNewArtifactInItsSlot) {
  tickets(0, 1);
  open_wardrobe();
  run_frames();
  tap_on("wear_panel.chest_bt");
  ASSERT_EQ(fit()->panel_mode, 2);
  EXPECT_FALSE(fit()->clip("wear_panel.chest_4.arr_cl")->visible());
  tap_on("ticket_bt");
  tap_on("panel_ticket_cl.telo_2");
  run_until_idle();
  EXPECT_TRUE(fit()->clip("wear_panel.chest_4.arr_cl")->visible());
  EXPECT_EQ(fit()->clip("wear_panel.chest_4.arr_cl")->current_frame(), 4);
}

TEST_F(TicketPanel, TicketsThatFindNothingAreSpentAndStartNoReveal) {
  open_panel(1, 1);
  own_in_range(save(), {PartSlot::body, PartSlot::head, PartSlot::hand});
  for (int a = 1; a <= artifact_count; ++a) save().set(artifact_key(a), 1);
  tap_on("panel_ticket_cl.telo_1");
  tap_on("panel_ticket_cl.telo_2");
  EXPECT_EQ(*save().get(ticket_general_key), 0);
  EXPECT_EQ(*save().get(ticket_gold_key), 0);
  EXPECT_EQ(count("ticket1_tx"), "0");
  EXPECT_EQ(count("ticket2_tx"), "0");
  EXPECT_EQ(fit()->ticket_wear_new_status, 1);
  EXPECT_EQ(fit()->ticket_wear_new_status_getting, 8);
  EXPECT_EQ(top_layer()->num_children(), 0);
  EXPECT_FALSE(has_frame_handler(fit().get(), &Fit::ticket_f));
  const TraceLines draws = traced("draw");
  ASSERT_EQ(draws.size(), 2U);
  EXPECT_EQ(draws[0]["outcome"], 8);
  EXPECT_EQ(draws[1]["outcome"], 8);
}

TEST_F(TicketPanel, WhileARevealRunsThePanelTakesNoClickNotEvenClose) {
  open_panel(2, 0);
  tap_on("panel_ticket_cl.telo_1");
  run_frames(20);
  tap_on("panel_ticket_cl.close_bt");
  tap_on("panel_ticket_cl.telo_1");
  EXPECT_TRUE(fit()->ticket_mode);
  EXPECT_EQ(traced("draw").size(), 1U);
  run_until_idle();
  tap_on("panel_ticket_cl.close_bt");
  EXPECT_FALSE(fit()->ticket_mode);
}

TEST_F(TicketPanel, TheOpenPanelHoldsTheWardrobeButTheExitWorks) {
  open_panel(1, 0);
  const std::string sort = fit()->chose_sort;
  tap_on("wear_panel.all_bt");
  EXPECT_EQ(fit()->chose_sort, sort);  // the view buttons are held
  tap_on("panel_ticket_cl.telo_1");
  run_frames(30);
  // Neither the panel nor a ray takes a press: what lies below them is hit.
  Stage& stage = runtime::stage();
  for (const Ref<MovieClip>& over : {panel(), ref_cast<MovieClip>(top_layer()->child_at(0))}) {
    ASSERT_TRUE(over);
    const auto box = over->stage_bounds();
    ASSERT_TRUE(box);
    for (DisplayObject* hit = stage.hit_target(box->x + box->w / 2, box->y + box->h / 2); hit; hit = hit->parent())
      EXPECT_NE(hit, over.get()) << over->name() << " took the press";
  }
  tap_on("menu_bt");
  int frames = 0;
  while (main->current_label() != "map_frame" && frames < 200) {
    run_frames();
    ++frames;
  }
  EXPECT_EQ(main->current_label(), "map_frame");
  // The prizes were saved in the click; the reveal went with the screen.
  EXPECT_FALSE(has_frame_handler(fit().get(), &Fit::ticket_f));
  for (const auto& [part, id] : last_prizes()) {
    const PartSlot slot = part == "body" ? PartSlot::body : part == "head" ? PartSlot::head : PartSlot::hand;
    EXPECT_EQ(*save().get(part_key(slot, id)), 1);
  }
}

}  // namespace
}  // namespace mw::test

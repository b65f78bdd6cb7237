// The game pack's screens as a new player meets them, measured in stage space: what must lie on
// the 765 x 510 stage does, for every outfit the menu's decor can wear, and each tip that stays
// while the player works stands clear of the controls and figures the player needs meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/map/map_classes.h"
#include "squad_fixture.h"
#include "tests/support/stage_boxes.h"

namespace mw::test {
namespace {

constexpr int decor_outfits = 80;  // the menu dresses its decor from outfits 1..80

Rect unite(const Rect& a, const Rect& b) {
  const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// What an object draws, in stage space: hidden parts draw nothing, though they count for hits.
std::optional<Rect> drawn_bounds(const DisplayObject& object) {
  if (!object.visible()) return std::nullopt;
  std::optional<Rect> drawn = object.content_stage_bounds();
  if (const auto* container = dynamic_cast<const Container*>(&object)) {
    for (int i = 0; i < container->num_children(); ++i) {
      const std::optional<Rect> child = drawn_bounds(*container->child_at(i));
      if (child) drawn = drawn ? unite(*drawn, *child) : *child;
    }
  }
  return drawn;
}

class ScreenLayoutTest : public SquadScreenTest {
 protected:
  void SetUp() override {
    SquadScreenTest::SetUp();
    register_map_classes();
  }
  // The started game the menu's Clear acts on.
  void started_game() {
    new_game(save());
    save().set("game_ex", 1);
    save().flush();
  }
  // The screen clip the main timeline shows on its screens layer.
  Ref<MovieClip> screen() const {
    for (const char* name : {"menu", "map", "fit"})
      if (Ref<MovieClip> s = main->clip(name)) return s;
    return nullptr;
  }
  Rect stage_rect(const std::string& path) const {
    Ref<DisplayObject> object = screen()->child(path);
    EXPECT_TRUE(object) << path;
    std::optional<Rect> r = object ? object->stage_bounds() : std::nullopt;
    EXPECT_TRUE(r.has_value()) << path << " has no bounds";
    return r.value_or(Rect{});
  }
  // The one clip the screen placed in a layer (a tip, a dialog).
  Ref<MovieClip> only_child_of(const std::string& layer) const {
    Ref<MovieClip> zone = screen()->clip(layer);
    if (!zone || zone->num_children() != 1) return nullptr;
    return ref_cast<MovieClip>(zone->child_at(0));
  }
};

TEST_F(ScreenLayoutTest, TheClearDialogLiesOnTheStage) {
  started_game();
  open_screen("mem");
  const Rect button = stage_rect("clear_bt");
  tap({button.x + button.w / 2, button.y + button.h / 2});
  Ref<MovieClip> dialog = only_child_of("obuc_zone");
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->symbol()->name, "danet_vaz");
  const Rect r = drawn_bounds(*dialog).value();
  EXPECT_TRUE(on_stage(r)) << describe(r);
}

// The five decor figures stand where the menu shows them; each may wear any outfit of the pool,
// so each is measured in every one of them.
TEST_F(ScreenLayoutTest, TheMenuDecorLiesOnTheStageInEveryOutfit) {
  open_screen("mem");
  for (const char* name : {"tower1_cl", "tower2_cl", "fox1_cl", "fox2_cl", "fox3_cl"}) {
    Ref<MovieClip> figure = screen()->clip(name);
    ASSERT_TRUE(figure) << name;
    for (int outfit = 1; outfit <= decor_outfits; ++outfit) {
      figure::dress_in_outfit(*figure, figure::decor_skin, outfit);
      const Rect r = drawn_bounds(*figure).value();
      EXPECT_TRUE(on_stage(r)) << name << " in outfit " << outfit << ": " << describe(r);
    }
  }
}

// A tip that stays while the player goes on, and what it must leave in sight and in reach.
struct TipCase {
  std::string what;
  const char* screen;
  std::function<void(Store&)> save;
  std::string tip;
  std::vector<std::string> clear_of;
};

// The info panel's part panes with their stat rows, and its removal rows (the area a click on
// takes a part off, in which its removal mark plays, and the artifact's area).
std::vector<std::string> info_panel_rows() {
  std::vector<std::string> rows;
  for (const char* child : {"pane", "eff_", "telo_"})
    for (int row = 1; row <= 3; ++row) rows.push_back("info_panel." + std::string(child) + std::to_string(row));
  rows.push_back("info_panel.telo_artef");
  return rows;
}

class ScreenLayoutTip : public ScreenLayoutTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ScreenLayoutTip, StandsClearOfWhatThePlayerNeeds) {
  const TipCase& c = GetParam();
  new_game(save());
  for (int step = 1; step <= tuto_count; ++step) set_tuto(save(), step, TutoState::finished);
  c.save(save());
  save().flush();
  open_screen(c.screen);
  run_frames(2);
  Ref<MovieClip> tip = only_child_of("panel_zone");
  ASSERT_TRUE(tip);
  ASSERT_EQ(tip->symbol()->name, c.tip);
  for (int frame = 1; frame <= tip->total_frames(); ++frame) {
    tip->goto_and_stop(frame);
    const Rect r = drawn_bounds(*tip).value();
    for (const std::string& path : c.clear_of) {
      const Rect target = stage_rect(path);
      EXPECT_FALSE(overlap(r, target)) << c.tip << " on its frame " << frame << " " << describe(r) << " covers "
                                       << path << " " << describe(target);
    }
  }
}

constexpr int level_1_outfit = 67;  // the first outfit of level 1's view, where the wardrobe opens

INSTANTIATE_TEST_SUITE_P(
    Tips, ScreenLayoutTip,
    ::testing::Values(
        // Step A's last tip, once a cat wears a part: it stays until the wardrobe closes.
        TipCase{"wardrobe_part_worn", "fit_frame",
                [](Store& s) {
                  set_tuto(s, 7, TutoState::not_yet);
                  s.set(part_key(PartSlot::head, level_1_outfit), 1);
                  s.set(cat_wear_key(0, PartSlot::head), level_1_outfit);
                },
                "tuto8_vaz", info_panel_rows()},
        // Step C: the click that closes it first does its ordinary work.
        TipCase{"wardrobe_whole_outfit", "fit_frame",
                [](Store& s) {
                  set_tuto(s, 10, TutoState::not_yet);
                  for (PartSlot slot : {PartSlot::head, PartSlot::body, PartSlot::hand})
                    s.set(part_key(slot, level_1_outfit), 1);
                },
                "tuto15_vaz", info_panel_rows()},
        // The map back from level 1 on a new game: level 1's icon and percentage stay in sight,
        // and the wardrobe button the tip sends the player to stays in reach.
        TipCase{"map_after_level_1", "map_frame",
                [](Store& s) {
                  set_tuto(s, 6, TutoState::shown);
                  s.set(level_key(1), 1);
                  s.set("map_pos_x", -20);
                  s.set("map_pos_y", 5);
                },
                "tuto6_vaz", {"maps_cl.icon_1", "maps_cl.icon_1.score_tx", "fitting_bt"}}),
    [](const ::testing::TestParamInfo<TipCase>& param) { return param.param.what; });

}  // namespace
}  // namespace mw::test

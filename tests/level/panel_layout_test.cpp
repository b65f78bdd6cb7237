// The level screen's panels in the real pack, placed where the screen places them: the start
// card says how to begin and the pause panel's sketch does not; a result table's level rows fit
// the panel at their longest; a boss result shows only its title, the boss picture and the two
// buttons, with the boss clear of its cats; the first result table's tip points at Map and
// covers neither button nor any row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/pack/asset_pack_loader.h"
#include "tests/support/stage_boxes.h"

namespace mw::test {
namespace {

// The level screen's layers lie at the stage's origin, so these are stage positions.
constexpr double card_x = 375, card_y = 292;    // the start card
constexpr double pause_x = 383, pause_y = 240;  // the pause panel
constexpr double table_x = 382, table_y = 250;  // a result table
constexpr int level_cards = 20;
constexpr int pause_sketches = 21;  // the levels and the boss runs
constexpr int bosses = 4;
// A tip's tail ends at most this far from what it points at.
constexpr double tail_reach = 12;

const char* const tables[] = {"final_table_vaz", "final_table2_vaz"};

// The distance between two ranges; negative when they overlap.
double gap(double from_a, double to_a, double from_b, double to_b) {
  return std::max(from_a, from_b) - std::min(to_a, to_b);
}

// A tail points at a box when it lies straight beside it (their ranges overlap on one axis) and
// ends short of it, within reach, on the other.
bool points_at(const Rect& tail, const Rect& target) {
  const double across = gap(tail.x, tail.x + tail.w, target.x, target.x + target.w);
  const double down = gap(tail.y, tail.y + tail.h, target.y, target.y + target.h);
  return (down < 0 && across > 0 && across <= tail_reach) || (across < 0 && down > 0 && down <= tail_reach);
}

class PanelLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::set_pack(std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK)));
  }
  void TearDown() override {
    runtime::reset();
    runtime::set_pack(nullptr);
  }

  static Ref<MovieClip> place(const char* symbol, double x, double y) {
    Ref<MovieClip> clip = runtime::create_clip(symbol);
    clip->set_x(x);
    clip->set_y(y);
    runtime::stage().add_child(clip);
    return clip;
  }

  static Rect bounds(const Ref<DisplayObject>& object, const std::string& what) {
    EXPECT_TRUE(object) << what << " is missing";
    const auto b = object ? object->stage_bounds() : std::nullopt;
    EXPECT_TRUE(b) << what << " has no bounds";
    return b.value_or(Rect{});
  }
};

TEST_F(PanelLayoutTest, TheStartCardSaysHowToBeginOnEveryLevelAndThePauseSketchDoesNot) {
  Ref<MovieClip> card = place("sheme_level_vaz", card_x, card_y);
  for (int level = 1; level <= level_cards; ++level) {
    card->goto_and_stop(level);
    const Rect prompt = bounds(card->child("start_prompt"), "the start prompt of level " + std::to_string(level));
    EXPECT_TRUE(on_stage(prompt)) << "level " << level << ": " << describe(prompt);
  }
  // A tap on the pause panel must not start the run, so its sketch carries no prompt to start.
  Ref<MovieClip> sketch = place("pausa_vaz", pause_x, pause_y)->clip("sheme_cl");
  ASSERT_TRUE(sketch);
  for (int frame = 1; frame <= pause_sketches; ++frame) {
    sketch->goto_and_stop(frame);
    EXPECT_FALSE(sketch->child("start_prompt")) << "pause sketch " << frame;
  }
}

class ResultTableLayoutTest : public PanelLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResultTableLayoutTest, TheBossFormShowsOnlyTheTitleTheBossPictureAndTheButtons) {
  Ref<MovieClip> table = place(GetParam(), table_x, table_y);
  for (const char* row : {"score_tx", "bonus_fish_cl", "arr_chest", "arr_wear"})
    EXPECT_TRUE(table->child(row)) << "the level form shows " << row;
  const int level_form_parts = table->num_children();
  table->goto_and_stop(2);
  // The panel with its title, and the three named parts: no row of the level form is left.
  std::vector<std::string> named;
  for (const auto& part : table->children())
    if (!part->name().empty()) named.push_back(part->name());
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"again_bt", "boss_cim", "map_bt"}));
  EXPECT_EQ(table->num_children(), 4) << "the level form had " << level_form_parts;

  Ref<MovieClip> picture = table->clip("boss_cim");
  ASSERT_TRUE(picture);
  const Rect again = bounds(table->child("again_bt"), "Again");
  const Rect map = bounds(table->child("map_bt"), "Map");
  for (int boss = 1; boss <= bosses; ++boss) {
    picture->goto_and_stop(boss);
    std::vector<Rect> cats, boss_art;
    for (const auto& part : picture->children()) {
      const Rect box = bounds(part, "a part of boss picture " + std::to_string(boss));
      (part->name().rfind("cat", 0) == 0 ? cats : boss_art).push_back(box);
    }
    ASSERT_EQ(cats.size(), 4u) << "boss " << boss;
    ASSERT_FALSE(boss_art.empty()) << "boss " << boss;
    for (const Rect& face : boss_art) {
      for (const Rect& cat : cats)
        EXPECT_FALSE(overlap(face, cat)) << "boss " << boss << " " << describe(face) << " covers a cat " << describe(cat);
    }
    const Rect whole = bounds(picture, "boss picture " + std::to_string(boss));
    EXPECT_FALSE(overlap(whole, again) || overlap(whole, map)) << "boss " << boss << ": " << describe(whole);
  }
}

TEST_P(ResultTableLayoutTest, TheLevelRowsAtTheirLongestFitThePanelApartFromEachOtherAndTheButtons) {
  Ref<MovieClip> table = place(GetParam(), table_x, table_y);
  table->clip("arr_chest")->goto_and_stop(3);
  table->clip("arr_wear")->goto_and_stop(12);
  // The panel itself is the bottom layer.
  const Rect panel = bounds(table->children().front(), "the panel");
  const char* const parts[] = {"score_tx", "bonus_fish_cl", "arr_chest", "arr_wear", "again_bt", "map_bt"};
  for (const char* part : parts) {
    const Rect box = bounds(table->child(part), part);
    EXPECT_TRUE(box.x >= panel.x && box.y >= panel.y && box.x + box.w <= panel.x + panel.w &&
                box.y + box.h <= panel.y + panel.h)
        << part << " " << describe(box) << " leaves the panel " << describe(panel);
    for (const char* other : parts) {
      if (std::string(part) < other) {
        EXPECT_FALSE(overlap(box, bounds(table->child(other), other))) << part << " and " << other;
      }
    }
  }
}

TEST_P(ResultTableLayoutTest, TheFirstTablesTipPointsAtMapAndCoversNoButtonAndNoRow) {
  Ref<MovieClip> table = place(GetParam(), table_x, table_y);
  Ref<MovieClip> tip = place("tuto5_vaz", 0, 0);
  // The longest rows: three chests, twelve costume figures.
  table->clip("arr_chest")->goto_and_stop(3);
  table->clip("arr_wear")->goto_and_stop(12);
  const Rect whole = bounds(tip, "the tip");
  EXPECT_TRUE(on_stage(whole)) << describe(whole);
  const Rect map = bounds(table->child("map_bt"), "Map");
  const Rect again = bounds(table->child("again_bt"), "Again");
  for (const char* part : {"map_bt", "again_bt", "score_tx", "bonus_fish_cl", "arr_chest", "arr_wear"}) {
    const Rect box = bounds(table->child(part), part);
    EXPECT_FALSE(overlap(whole, box)) << "the tip " << describe(whole) << " covers " << part << " " << describe(box);
  }
  const Rect tail = bounds(tip->child("tail"), "the tip's tail");
  EXPECT_TRUE(points_at(tail, map)) << "tail " << describe(tail) << ", Map " << describe(map);
  EXPECT_FALSE(points_at(tail, again)) << "tail " << describe(tail) << ", Again " << describe(again);
}

INSTANTIATE_TEST_SUITE_P(BothTables, ResultTableLayoutTest, ::testing::ValuesIn(tables));

}  // namespace
}  // namespace mw::test

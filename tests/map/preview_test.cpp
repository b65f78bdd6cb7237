// The level and boss previews: what a tap opens, what the previews show, and how they close and
// start a level.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "map_fixture.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw::test {
namespace {

// Starts each test from a save with the tutorial finished and levels 1 to 20 open, so a test
// writes just the keys it is about. One that needs a hidden level sets its key back to 0 in its
// own body, after SetUp has run.
class PreviewTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    finished_tutorial_save();
    for (int level = 1; level <= 20; ++level) save().set(level_key(level), 1);
  }
  // Returns the clip the panel holds after the tap. It would be null if the tap opened nothing, so
  // use this for levels that are open in the save.
  Ref<MovieClip> open_level(int level) {
    open_map();
    tap(icon(level));
    return panel_child();
  }
  // Reads the current frames of the clips named prefix plus 1 to count, in order, so that one
  // comparison covers a whole row.
  std::vector<int> frames_of(const Ref<MovieClip>& row, const char* prefix, int count) {
    std::vector<int> frames;
    for (int n = 1; n <= count; ++n) frames.push_back(row->clip(prefix + std::to_string(n))->current_frame());
    return frames;
  }
};

// Chest 2 is saved as opened, so c_2 shows frame 2 while the untouched c_1 stays on frame 1.
// Ability 5 saved for cat 1 comes out in s_1 of arr_aby2, the first slot, whatever the cat's
// number.
TEST_F(PreviewTest, LevelOnePreviewShowsItsChestsCostumesAndAbilities) {
  save().set(chest_key(1, 2), 2);
  save().set(cat_key(1, CatField::set_aby), 5);
  Ref<MovieClip> preview = open_level(1);
  ASSERT_EQ(panel_symbol(), "preview_level_table_vaz");
  EXPECT_EQ(preview->x(), 382);
  EXPECT_EQ(preview->y(), 187);
  EXPECT_EQ(preview->clip("name_level_cl")->current_frame(), 1);

  Ref<MovieClip> chests = preview->clip("arr_chest");
  EXPECT_EQ(chests->current_frame(), 2);
  EXPECT_EQ(frames_of(chests, "c_", 2), (std::vector<int>{1, 2}));

  Ref<MovieClip> wear = preview->clip("arr_wear");
  EXPECT_EQ(wear->current_frame(), 8);
  const std::array<int, 8> outfits = {67, 3, 117, 116, 115, 6, 7, 50};
  for (int n = 1; n <= 8; ++n) {
    Ref<MovieClip> figure = wear->clip("m_" + std::to_string(n));
    EXPECT_EQ(figure->clip("head_cl")->current_frame(), 20) << n;
    EXPECT_EQ(figure->clip("tail_cl")->current_frame(), 20) << n;
    // A costume id shows one frame further on: outfit 67 in m_1 means frame 68 on all five layers,
    // and outfit 3 in m_2 means frame 4. The dots in a layer name step into nested clips.
    for (const char* layer : {"head_cl.h2", "hand_l_cl.w2", "body_cl.b2", "foot2_cl.p2", "cloak_cl"})
      EXPECT_EQ(figure->clip(layer)->current_frame(), outfits[static_cast<std::size_t>(n - 1)] + 1) << n << layer;
  }

  Ref<MovieClip> needed = preview->clip("arr_aby");
  EXPECT_EQ(needed->current_frame(), 3);
  EXPECT_EQ(frames_of(needed, "s_", 2), (std::vector<int>{8, 5}));

  Ref<MovieClip> squad = preview->clip("arr_aby2");
  EXPECT_EQ(squad->current_frame(), 5);
  EXPECT_EQ(squad->clip("s_1")->current_frame(), 5);
  EXPECT_TRUE(squad->clip("s_1")->visible());
}

TEST_F(PreviewTest, OpeningALevelSetsWhatTheLevelScreenPlays) {
  open_map();
  // Both flags start at the opposite of what a level tap must leave behind, so the checks fail if
  // the tap does not write them itself.
  Main::boss_mode = true;
  Main::from_map = false;
  tap(icon(7));
  EXPECT_EQ(Main::location, 7);
  EXPECT_EQ(Main::last_level, 7);
  EXPECT_FALSE(Main::boss_mode);
  EXPECT_TRUE(Main::from_map);
}

// One saved state of a level's chests and the row it must give. A slot's frame is 2 when the chest
// it stands for is opened and 1 otherwise, and the slot count is also the frame of arr_chest.
struct ChestCase {
  int level;
  std::vector<int> opened;  // chest ids saved as opened
  int slots;
  std::vector<int> frames;  // c_1..c_<slots>
};

class PreviewChestTest : public PreviewTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(PreviewChestTest, SlotsShowTheLevelsOneTimeChests) {
  const ChestCase& c = GetParam();
  for (int chest : c.opened) save().set(chest_key(c.level, chest), 2);
  Ref<MovieClip> chests = open_level(c.level)->clip("arr_chest");
  EXPECT_EQ(chests->current_frame(), c.slots);
  EXPECT_EQ(frames_of(chests, "c_", c.slots), c.frames);
}

// A slot number is not a chest id. On level 10 chests 1 and 3 are opened but the frames are 1, 2:
// chest 3 fills c_2 and chest 1 has no slot. On level 6 chest 2 sits in c_1. Levels 5 and 20 come
// twice, once with a chest that has no slot and once with the one behind c_2.
INSTANTIATE_TEST_SUITE_P(Chests, PreviewChestTest,
                         ::testing::Values(ChestCase{20, {3}, 2, {1, 1}}, ChestCase{20, {2}, 2, {1, 2}},
                                           ChestCase{3, {1}, 1, {2}}, ChestCase{15, {3}, 3, {1, 1, 2}},
                                           ChestCase{5, {2}, 2, {1, 1}}, ChestCase{5, {3}, 2, {1, 2}},
                                           ChestCase{6, {2}, 2, {2, 1}}, ChestCase{9, {1}, 2, {2, 1}},
                                           ChestCase{10, {1, 3}, 2, {1, 2}}, ChestCase{12, {1}, 2, {1, 1}},
                                           ChestCase{14, {2}, 2, {2, 1}}, ChestCase{17, {3}, 2, {1, 2}}));

struct NeededCase {
  int level;
  std::vector<int> icons;
};

class PreviewNeededTest : public PreviewTest, public ::testing::WithParamInterface<NeededCase> {};

TEST_P(PreviewNeededTest, NeededAbilitiesFillTheRowInOrder) {
  const NeededCase& c = GetParam();
  Ref<MovieClip> row = open_level(c.level)->clip("arr_aby");
  // The row stands one frame past its icon count: level 10 needs 5, 3, 1, so it must be on frame
  // 4.
  EXPECT_EQ(row->current_frame(), static_cast<int>(c.icons.size()) + 1);
  EXPECT_EQ(frames_of(row, "s_", static_cast<int>(c.icons.size())), c.icons);
}

INSTANTIATE_TEST_SUITE_P(Levels, PreviewNeededTest,
                         ::testing::Values(NeededCase{2, {8}}, NeededCase{10, {5, 3, 1}}, NeededCase{15, {8, 3, 5}},
                                           NeededCase{18, {5, 4}}, NeededCase{20, {1, 3, 4}}));

struct SquadCase {
  std::array<double, 4> set_aby;  // cat0..cat3
  std::vector<int> shown;         // icons in s_1.., the rest hidden
};

class PreviewSquadTest : public PreviewTest, public ::testing::WithParamInterface<SquadCase> {};

TEST_P(PreviewSquadTest, SquadAbilitiesArePackedToTheFront) {
  const SquadCase& c = GetParam();
  for (int cat = 0; cat < 4; ++cat)
    save().set(cat_key(cat, CatField::set_aby), c.set_aby[static_cast<std::size_t>(cat)]);
  Ref<MovieClip> row = open_level(4)->clip("arr_aby2");
  for (int slot = 1; slot <= 4; ++slot) {
    Ref<MovieClip> icon_clip = row->clip("s_" + std::to_string(slot));
    // Packing drops the gaps: saved abilities 0, 5, 0, 8 put 5 in s_1 and 8 in s_2, and hide s_3
    // and s_4. A hidden slot's frame is not checked.
    const bool shown = slot <= static_cast<int>(c.shown.size());
    EXPECT_EQ(icon_clip->visible(), shown) << slot;
    if (shown) {
      EXPECT_EQ(icon_clip->current_frame(), c.shown[static_cast<std::size_t>(slot - 1)]) << slot;
    }
  }
}

// Duplicates are kept, so 3, 3, 12, 1 fills all four slots. Values such as 99 and -1 give no icon,
// just like 0, which leaves 4 alone in s_1.
INSTANTIATE_TEST_SUITE_P(Squads, PreviewSquadTest,
                         ::testing::Values(SquadCase{{0, 0, 0, 0}, {}}, SquadCase{{0, 5, 0, 8}, {5, 8}},
                                           SquadCase{{3, 3, 12, 1}, {3, 3, 12, 1}}, SquadCase{{99, 0, -1, 4}, {4}}));

TEST_F(PreviewTest, BossPreviewShowsTheSketchAndKeepsTheLastLevel) {
  save().set(level_boss_key(2), 1);
  save().set(level_boss_dead_key(2), 1);
  open_map();
  // 6 differs from the boss number 2, so a boss tap that wrote last_level would fail the last
  // check.
  Main::last_level = 6;
  tap(maps_cl()->clip("boss2_cl"));
  ASSERT_EQ(panel_symbol(), "preview2_level_table_vaz");
  Ref<MovieClip> sketch = panel_child()->clip("boss_sketch");
  // The sketch's frame follows the boss number, and s2 inside it must be on frame 2 for a boss
  // saved as dead.
  EXPECT_EQ(sketch->current_frame(), 2);
  EXPECT_EQ(sketch->clip("s2")->current_frame(), 2);
  EXPECT_EQ(Main::location, 2);
  EXPECT_TRUE(Main::boss_mode);
  EXPECT_TRUE(Main::from_map);
  EXPECT_EQ(Main::last_level, 6);
}

TEST_F(PreviewTest, TapsOnHiddenLevelsAndLockedBossesDoNothing) {
  save().set(level_key(9), 0);
  save().set(level_boss_key(1), 0);
  open_map();
  tap(icon(9));
  tap(maps_cl()->clip("boss1_cl"));
  EXPECT_FALSE(map()->preview_ex);
  EXPECT_EQ(panel_child(), nullptr);
}

TEST_F(PreviewTest, TapOnTwoIconsOpensTheFirstOfBossesThenLevels) {
  save().set(level_boss_key(4), 1);
  open_map();
  // Levels 2 and 5 now share the spot of boss 4, so one tap reaches three icons. The open boss
  // must win, and once it is locked the lower level, 2, must win even though the tap aims at icon
  // 5.
  for (int level : {2, 5}) {
    icon(level)->set_x(boss_icon_x(4));
    icon(level)->set_y(boss_icon_y);
  }
  tap(icon(5));
  EXPECT_TRUE(Main::boss_mode);
  EXPECT_EQ(Main::location, 4);
  tap(panel_child()->clip("close_bt"));
  save().set(level_boss_key(4), 0);
  // Map taps are ignored for ten frames after a preview closes, so without this wait the second
  // tap would open nothing.
  run_frames(10);
  tap(icon(5));
  EXPECT_FALSE(Main::boss_mode);
  EXPECT_EQ(Main::location, 2);
}

TEST_F(PreviewTest, DecorOverAnIconPlaysAndTheIconStillOpens) {
  open_map();
  Ref<MovieClip> decor = maps_cl()->clip("map2.obj_aim_1");
  EXPECT_FALSE(decor->is_playing());
  tap(icon(1));
  EXPECT_TRUE(decor->is_playing());
  EXPECT_EQ(Main::location, 1);
  // The second decor clip must stay still, which shows that the tap starts just the decor it hits.
  EXPECT_FALSE(maps_cl()->clip("map2.obj_aim_2")->is_playing());
}

TEST_F(PreviewTest, ClosingIgnoresMapTapsForTenFramesAndTheClosingTapItself) {
  open_map();
  tap(icon(1));
  // The close button lies over level icon 3, so its tap also reaches the map there.
  Ref<MovieClip> close = panel_child()->clip("close_bt");
  const auto box = close->stage_bounds();
  ASSERT_TRUE(box.has_value());
  // stage_bounds() is in stage coordinates while an icon's position is relative to maps_cl, hence
  // the subtraction.
  icon(3)->set_x(box->x - maps_cl()->x());
  icon(3)->set_y(box->y - maps_cl()->y());
  tap(close);
  EXPECT_FALSE(map()->preview_ex);
  EXPECT_EQ(panel_child(), nullptr);
  // Opening icon 3 would have set this to 3, so 1 shows that the closing tap did not go through to
  // the map.
  EXPECT_EQ(Main::location, 1);
  // After nine frames the tap on icon 2 is still dropped. The next run_frames() ends the wait, and
  // the same tap then opens level 2.
  run_frames(9);
  tap(icon(2));
  EXPECT_FALSE(map()->preview_ex);
  run_frames();
  tap(icon(2));
  EXPECT_TRUE(map()->preview_ex);
  EXPECT_EQ(Main::location, 2);
}

TEST_F(PreviewTest, ClosingKeepsTheChoiceItMade) {
  open_map();
  tap(icon(12));
  tap(panel_child()->clip("close_bt"));
  EXPECT_EQ(Main::location, 12);
  EXPECT_EQ(Main::last_level, 12);
  EXPECT_FALSE(Main::boss_mode);
  EXPECT_TRUE(Main::from_map);
}

TEST_F(PreviewTest, PlayLeavesForTheLevelScreenAndDropsEveryHandler) {
  open_map();
  // Keeps the map object alive across the screen change, so that its address can still be used to
  // look up listeners and its count can be read at the end. This reference is the 1 that
  // ref_count() must return.
  Ref<Map> screen = map();
  tap(icon(4));
  tap(panel_child()->clip("again_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "loc1");
  EXPECT_EQ(Main::location, 4);
  Stage& stage = runtime::stage();
  EXPECT_FALSE(stage.has_listeners(event::click));
  EXPECT_FALSE(stage.has_event_listener(event::mouse_down, screen.get(), &Map::map_drag_f));
  EXPECT_FALSE(stage.has_event_listener(event::mouse_up, screen.get(), &Map::map_up_f));
  EXPECT_EQ(screen->ref_count(), 1) << "something still holds the map";
}

}  // namespace
}  // namespace mw::test

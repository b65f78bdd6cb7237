/*
 * Builds a small asset pack in memory, symbol by symbol, and drives the map on it through the
 * stage's pointer and frame calls. SetUp installs the pack, the clip classes and the services but
 * shows nothing; a test first writes its save and then calls open_map, because the map takes its
 * state from the save when it appears. From there taps and drags go in as stage coordinates,
 * frames are run by hand, and results are read back from the clips, the save and the trace. The
 * positions in the pack are chosen so that a tap at the centre of a box hits one target.
 */
#include "map_fixture.h"

#include <string>

#include "audio/music_state.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/map/map_classes.h"
#include "shell/shell_classes.h"
#include "tests/support/figure_pack.h"
#include "tests/support/pack_builder.h"
#include "tests/support/seeded_random.h"

namespace mw::test {
namespace {
// The tests reach clips by the instance names given in this pack, and taps rely on these boxes, so
// a changed name or size here can turn a tap into a miss.
constexpr double icon_side = 40;

// A field of the level icon: 30 x 15 at (x, y).
Rect icon_text_box(double x, double y) { return {x, y, 30, 15}; }

// Joins the parts of an instance name: numbered("boss", 3, "_cl") gives "boss3_cl".
std::string numbered(const std::string& prefix, int n, const std::string& suffix = {}) {
  return prefix + std::to_string(n) + suffix;
}

// The map layer starts on frame 20, the map_frame label, and spans 10 frames, so a jump to
// fit_frame at 30 or to another exit takes the map off the timeline. The door clip waits on its
// first frame.
void add_main(AssetPack& pack) {
  stop_at(add_symbol(pack, "door_clip", 12), 1);
  Symbol& main = add_symbol(pack, "Main", 70, "Main");
  main.labels = {{"mem", 10}, {"map_frame", 20}, {"fit_frame", 30}, {"gym_frame", 40}, {"loc1", 50}, {"again", 60}};
  add_layer(main, "map_screen", "map", 0, 0, 20, 10);
  add_layer(main, "door_clip", "door_cl");
}

void add_map_world(AssetPack& pack) {
  add_symbol(pack, "bird", 800);
  Symbol& submarine = add_symbol(pack, "submarine", 60);
  submarine.labels = {{"da", 60}};
  // With stops at 1, 30 and 60, one play call runs the submarine for a single stretch and then it
  // rests. The intro tests read is_playing on both sides of such a stretch.
  for (int frame : {1, 30, 60}) stop_at(submarine, frame);
  stop_at(add_boxed(pack, "boss_icon", 2, icon_side, icon_side), 1);
  Symbol& icon = add_boxed(pack, "level_icon", 2, icon_side, icon_side);
  stop_at(icon, 1);
  // Both fields lie inside the 40 x 40 box, so they do not widen the icon's bounds or shift the
  // centre that tap aims at.
  add_text(icon, "score_tx", icon_text_box(5, 0));
  add_text(icon, "n_tx", icon_text_box(5, 20));
  add_boxed(pack, "telo", 1, icon_side, icon_side);
  Symbol& decor = add_symbol(pack, "decor", 10);
  stop_at(decor, 1);
  add_layer(decor, "telo", "telo");
  Symbol& decor_layer = add_symbol(pack, "decor_layer", 1);
  for (int n = 1; n <= 46; ++n) {
    const bool on_icon = n == 1;
    add_layer(decor_layer, "decor", numbered("obj_aim_", n), on_icon ? level_icon_x(1) : 50.0 * n,
              on_icon ? level_icon_y : decor_y);
  }

  Symbol& world = add_symbol(pack, "map_world", 1);
  add_layer(world, "decor_layer", "map2");
  for (int n = 1; n <= 6; ++n) add_layer(world, "bird", numbered("bird_", n));
  add_layer(world, "submarine", "submarine_cl", 1500, 1100);
  for (int b = 1; b <= 4; ++b)
    add_layer(world, "boss_icon", numbered("boss", b, "_cl"), boss_icon_x(b), boss_icon_y);
  // Level icons fill y 100 to 140 and boss icons y 200 to 240, so the two rows can share the same
  // x positions without overlapping.
  for (int l = 1; l <= 20; ++l) add_layer(world, "level_icon", numbered("icon_", l), level_icon_x(l), level_icon_y);
}

void add_map_screen(AssetPack& pack) {
  add_boxed(pack, "button", 1, 100, 40);
  add_symbol(pack, "zone", 1);
  add_symbol(pack, "button_frame", 1);
  // The class name "Map" ties this symbol to the screen under test; MapTest::map casts to that
  // type.
  Symbol& screen = add_symbol(pack, "map_screen", 1, "Map");
  add_layer(screen, "map_world", "maps_cl");
  add_layer(screen, "button_frame", "frame_bt", 0, 440);
  add_layer(screen, "button", "fitting_bt", 20, 450);
  add_layer(screen, "button", "gym_bt", 140, 450);
  add_layer(screen, "button", "menu_bt", 650, 460);
  add_layer(screen, "zone", "panel_zone");
  // The tips are defined but not placed on the screen. They have no box, so a tip on show does not
  // cover the icon or button that a test taps.
  for (const char* tip : {"tuto1_vaz", "tuto6_vaz", "tuto9_vaz", "tuto13_vaz", "go_gum_vaz", "go_gum2_vaz"})
    add_symbol(pack, tip, 1);
}

// A row whose frame n shows the slots 1..n - offset of `slot` named prefix + number.
void add_slot_row(AssetPack& pack, const std::string& name, int frames, const std::string& slot,
                  const std::string& prefix, int offset) {
  Symbol& row = add_symbol(pack, name, frames);
  // A slot appears on frame n + offset and stays to the end of the row. With 5 frames and offset
  // 1, slots 1 to 4 start on frames 2 to 5 and frame 1 is empty; with offset 0, frame 1 already
  // shows one slot.
  for (int n = 1; n + offset <= frames; ++n) add_layer(row, slot, numbered(prefix, n), 60.0 * n, 0, n + offset);
}

void add_previews(AssetPack& pack) {
  // The wear row below is made of cat_figure, which no other call in this pack defines, so this
  // call has to stay.
  add_figure(pack);
  add_symbol(pack, "level_name", 20);
  add_symbol(pack, "chest_slot", 2);
  add_symbol(pack, "skill_icon", 13);
  add_slot_row(pack, "chest_row", 3, "chest_slot", "c_", 0);
  add_slot_row(pack, "wear_row", 12, "cat_figure", "m_", 0);
  add_slot_row(pack, "ability_row", 5, "skill_icon", "s_", 1);
  Symbol& level = add_symbol(pack, "preview_level_table_vaz", 1);
  add_layer(level, "button", "again_bt", -100, 200);
  add_layer(level, "button", "close_bt", 250, -150);
  add_layer(level, "level_name", "name_level_cl");
  add_layer(level, "chest_row", "arr_chest", -300, -100);
  add_layer(level, "wear_row", "arr_wear", -350, 0);
  add_layer(level, "ability_row", "arr_aby", -300, 120);
  add_layer(level, "ability_row", "arr_aby2", 50, 120);

  add_symbol(pack, "boss_name", 4);
  Symbol& sketch = add_symbol(pack, "boss_sketch", 2);
  add_layer(sketch, "boss_name", "s2");
  // Both previews name their buttons again_bt and close_bt, so a test can leave or close either
  // one in the same way.
  Symbol& boss = add_symbol(pack, "preview2_level_table_vaz", 1);
  add_layer(boss, "button", "again_bt", -100, 200);
  add_layer(boss, "button", "close_bt", 250, -150);
  add_layer(boss, "boss_sketch", "boss_sketch");
}

AssetPack make_map_pack() {
  AssetPack pack;
  add_main(pack);
  add_map_world(pack);
  add_map_screen(pack);
  add_previews(pack);
  return pack;
}
}  // namespace

// Steps of 60 leave a gap of 20 between boxes 40 wide: level 1 covers 60 to 100 and level 2 starts
// at 120.
double level_icon_x(int level) { return 60.0 * level; }
double boss_icon_x(int boss) { return 60.0 * boss; }

void MapTest::SetUp() {
  install(make_map_pack());
  register_shell_classes();
  register_map_classes();
  env_.install(seeded_random(11));
}

// The fixture's reference to the timeline goes first, while the services are still installed.
void MapTest::TearDown() {
  main = nullptr;
  env_.uninstall();
}

// Starts from a new game and then marks step 1 as shown, which keeps the intro from running, and
// steps 6 to 8 as finished, which keeps their tips away. A test that wants one tip sets that step
// back to shown.
void MapTest::finished_tutorial_save() {
  new_game_save();
  set_tuto(save(), 1, TutoState::shown);
  for (int step : {6, 7, 8}) set_tuto(save(), step, TutoState::finished);
}

void MapTest::new_game_save() { new_game(save()); }

void MapTest::open_map() {
  main = runtime::create_clip("Main");
  main->set_name("root");
  runtime::stage().add_child(main);
  // This jump puts the map on the timeline, so changes to the save must come before open_map.
  main->goto_and_stop("map_frame");
}

// Valid while the timeline is on the map's frames. A test that looks at the map after leaving it
// must take its own Ref beforehand.
Ref<Map> MapTest::map() const { return ref_cast<Map>(main->clip("map")); }

Ref<MovieClip> MapTest::icon(int level) const { return maps_cl()->clip("icon_" + std::to_string(level)); }

Ref<MovieClip> MapTest::panel_child() const {
  Ref<MovieClip> zone = map()->clip("panel_zone");
  // Two clips at once count as none, so a tip left behind under a preview makes the checks on the
  // panel fail.
  return zone->num_children() == 1 ? ref_cast<MovieClip>(zone->child_at(0)) : nullptr;
}

std::string MapTest::panel_symbol() const {
  Ref<MovieClip> child = panel_child();
  return child && child->symbol() ? child->symbol()->name : "";
}

void MapTest::run_frames(int n) {
  for (int i = 0; i < n; ++i) {
    // Audio advances before the stage in each frame. A count of 0 does nothing, which lets tests
    // pass a computed distance of 0.
    env_.audio().tick();
    runtime::stage().run_frame();
  }
}

void MapTest::run_until_screen_changes() {
  // Reaching the limit of 20 is not reported here, so the caller has to check label() afterwards.
  for (int i = 0; i < 20 && label() == "map_frame"; ++i) run_frames();
}

std::string MapTest::label() const { return main ? main->current_label() : ""; }

void MapTest::tap_at(double x, double y) {
  // No frame passes between press and release. Changes that the map makes in a frame handler need
  // a run_frames call before they are checked.
  runtime::stage().pointer_down(x, y);
  runtime::stage().pointer_up(x, y);
}

void MapTest::tap(const Ref<DisplayObject>& target) {
  auto box = target->stage_bounds();
  // A failed ASSERT leaves this helper but not the calling test. With the map at rest, level icon
  // 1 has its box at (42, 102), so the tap lands on (62, 122).
  ASSERT_TRUE(box.has_value());
  tap_at(box->x + box->w / 2, box->y + box->h / 2);
}

void MapTest::drag(double dx, double dy) {
  // With the map at rest this point lies below the decor row, which ends at stage y 342, and above
  // the menu button, which starts at 460, so the press starts a drag and hits no icon or button.
  constexpr double from_x = 700, from_y = 400;
  Stage& stage = runtime::stage();
  stage.pointer_down(from_x, from_y);
  stage.pointer_move(from_x + dx, from_y + dy);
  run_frames();
  stage.pointer_up(from_x + dx, from_y + dy);
}

std::vector<nlohmann::json> MapTest::traced(const std::string& kind) const { return env_.trace().of_kind(kind); }

}  // namespace mw::test

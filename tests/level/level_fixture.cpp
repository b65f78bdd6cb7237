/*
 * Builds a small asset pack in memory, puts the level screen up from it and drives that screen
 * frame by frame. The pack is plain data: symbols refer to each other by name, and clips are made
 * from them when open_level creates the main timeline and goes to "loc1". Level elements are then
 * placed by code, each as a clip in a zone of the screen plus an entry in a list or record group
 * that Game holds. The save has to be prepared before open_level, and elements come after it
 * because they need the live Game. run_frames steps audio and stage, then checks the run's
 * invariants.
 */
#include "level_fixture.h"

#include "audio/music_state.h"
#include "level/level_classes.h"
#include "level/run_invariants.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "shell/shell_classes.h"
#include "tests/support/figure_pack.h"
#include "tests/support/pack_builder.h"
#include "tests/support/seeded_random.h"

namespace mw::test {
namespace {


void add_main(AssetPack& pack) {
  stop_at(add_symbol(pack, "door_clip", 12), 1);
  Symbol& main = add_symbol(pack, "Main", 70, "Main");
  main.labels = {{"mem", 10}, {"map_frame", 20}, {"loc1", 50}, {"again", 60}, {"to_frame", 65}};
  // The level screen spans ten frames from "loc1" at 50, so it ends just before "again" at 60. A
  // retry that passes through "again" therefore gets a new screen. The instance name "game" is the
  // one game_ref() looks up.
  add_layer(main, "level_screen", "game", 0, 0, 50, 10);
  add_layer(main, "door_clip", "door_cl");
}

void add_screen(AssetPack& pack) {
  add_symbol(pack, "zone", 1);
  Symbol& bg = add_symbol(pack, "bg", 5);
  stop_at(bg, 1);
  Symbol& bg4 = add_symbol(pack, "bg4", 5);
  stop_at(bg4, 1);
  add_layer(bg4, "zone", "wall_in");
  stop_at(add_symbol(pack, "basket", 10), 1);
  add_boxed(pack, "button", 1, 40, 40);
  add_boxed(pack, "none_area", 1, 115, 56);
  Symbol& screen = add_symbol(pack, "level_screen", 1, "Game");
  add_layer(screen, "bg", "bg0");
  // Gives ten backgrounds, bg1_1 to bg5_2, in pairs at x 0 and 800. Row 4 uses "bg4" because that
  // symbol alone has the inner "wall_in" clip.
  for (int n = 1; n <= 5; ++n)
    for (int m = 1; m <= 2; ++m)
      add_layer(screen, n == 4 ? "bg4" : "bg", "bg" + std::to_string(n) + "_" + std::to_string(m), m == 1 ? 0 : 800,
                300);
  add_layer(screen, "bg", "sun_light_cl");
  // Game finds its layers by these names; world_zone, up_all_zone and panel_zone are also the
  // parents the tests hand to _sp.
  for (const char* z : {"preworld_zone", "tree_zone", "world_zone", "fox_zone", "cats_zone", "up_hero_zone",
                        "up_all_zone", "panel_zone", "obuc_zone", "pausa_zone"})
    add_layer(screen, "zone", z);
  add_layer(screen, "basket", "backet_cl", 8, 8);
  // Covers x 650 to 765 and y 0 to 56, which takes in both pause buttons. The tests tap at (700,
  // 20) to hit it and at (300, 300) to miss it.
  add_layer(screen, "none_area", "none_zone", 650, 0);
  add_layer(screen, "button", "pausa2_bt", 662, 8);
  add_layer(screen, "button", "pausa_bt", 715, 8);
  add_text(screen, "score_tx", Rect{60, 14, 90, 30});
}

void add_panels(AssetPack& pack) {
  stop_at(add_symbol(pack, "sheme_level_vaz", 20), 1);
  Symbol& scheme = add_symbol(pack, "pause_scheme", 21);
  stop_at(scheme, 1);
  add_layer(scheme, "button", "ok_bt");
  Symbol& pause = add_symbol(pack, "pausa_vaz", 1);
  add_layer(pause, "pause_scheme", "sheme_cl", 0, -100);
  add_layer(pause, "button", "resume_bt", -20, 0);
  add_layer(pause, "button", "again_bt", -100, 80);
  add_layer(pause, "button", "home_bt", 60, 80);
  for (const char* tip : {"tuto2_vaz", "tuto3_vaz", "tuto4_vaz", "tuto5_vaz"}) add_symbol(pack, tip, 1);

  Symbol& slot = add_symbol(pack, "chest_slot", 2);
  stop_at(slot, 1);
  Symbol& chests = add_symbol(pack, "chest_row", 3);
  stop_at(chests, 1);
  // Slot n starts at frame n, so frame 1 of the row has c_1 alone and the others join on later
  // frames. The wear row below is built the same way.
  for (int n = 1; n <= 3; ++n) add_layer(chests, "chest_slot", "c_" + std::to_string(n), 50.0 * n, 0, n);
  Symbol& wear = add_symbol(pack, "wear_row", 12);
  stop_at(wear, 1);
  for (int n = 1; n <= 12; ++n) add_layer(wear, "cat_figure", "m_" + std::to_string(n), 30.0 * n, 0, n);
  Symbol& boss = add_symbol(pack, "boss_picture", 4);
  stop_at(boss, 1);
  for (int n = 1; n <= 4; ++n) add_layer(boss, "cat_figure", "cat" + std::to_string(n), 40.0 * n, 0);
  Symbol& bonus = add_symbol(pack, "bonus_box", 1);
  add_text(bonus, "score_tx", Rect{0, 0, 50, 20});
  add_text(bonus, "score2_tx", Rect{60, 0, 50, 20});
  for (const char* name : {"final_table_vaz", "final_table2_vaz"}) {
    // The table's two frames are two layouts: the chest and wear rows are limited to frame 1 and
    // the boss picture to frame 2. The last argument of add_symbol names the class, as for "Main"
    // and "Game".
    Symbol& table = add_symbol(pack, name, 2, name);
    add_layer(table, "button", "again_bt", -100, 150);
    add_layer(table, "button", "map_bt", 60, 150);
    add_layer(table, "bonus_box", "bonus_fish_cl", 40, -160);
    add_layer(table, "chest_row", "arr_chest", -60, -90, 1, 1);
    add_layer(table, "wear_row", "arr_wear", -200, 60, 1, 1);
    add_layer(table, "boss_picture", "boss_cim", 0, 0, 2, 1);
    add_text(table, "score_tx", Rect{-70, -166, 100, 34});
  }
}

void add_effects(AssetPack& pack) {
  Symbol& fish_kind = add_symbol(pack, "fish_kind", 5);
  stop_at(fish_kind, 1);
  for (const char* name : {"fish2_vaz", "fish_vaz"}) {
    Symbol& fish = add_boxed(pack, name, 1, 24, 24);
    // Replaces the box from add_boxed with one centred on the clip, reaching 12 px to each side of
    // its position.
    fish.hit_box = Rect{-12, -12, 24, 24};
    add_layer(fish, "fish_kind", "f_1");
  }
  add_symbol(pack, "key_got_vaz", 1).hit_box = Rect{-12, -12, 24, 24};
  add_symbol(pack, "key2_vaz", 1);
  add_boxed(pack, "teleball_vaz", 1, 50, 50);
  Symbol& kind = add_symbol(pack, "two_kinds", 2);
  stop_at(kind, 1);
  Symbol& ticket = add_symbol(pack, "talon_vaz", 1);
  add_layer(ticket, "two_kinds", "t2");
  add_symbol(pack, "wear_got_panel_vaz", 1);
  Symbol& picture = add_symbol(pack, "part_picture", 201);
  stop_at(picture, 1);
  for (const char* name : {"body_arr_vaz", "head_arr_vaz", "hand_arr_vaz", "hand2_arr_vaz"})
    add_layer(add_symbol(pack, name, 1), "part_picture", "h2");
  add_symbol(pack, "call_hp_vaz", 10);
  Symbol& title_kind = add_symbol(pack, "title_kind", 4);
  stop_at(title_kind, 1);
  add_layer(add_symbol(pack, "title_boss_vaz", 20), "title_kind", "f1");
  stop_at(add_symbol(pack, "confety_vaz", 5), 1);
}

// Level elements with plain boxes; a box's top-left is at the clip's position unless said.
void add_elements(AssetPack& pack) {
  add_boxed(pack, "floor_zone", 1, 400, 10);
  add_boxed(pack, "dead_zone", 1, 90, 10);
  // Reaches upwards from the clip's position, so an element placed at floor height stands on the
  // floor: at y 475 the box covers 355 to 475.
  add_symbol(pack, "body_box", 1).hit_box = Rect{0, -120, 20, 120};
  // A wall's box sits one level deeper than a door's: telo, then telo2, where a door has the box
  // directly as telo.
  Symbol& hit = add_symbol(pack, "wall_hit", 1);
  add_layer(hit, "body_box", "telo2");
  Symbol& look = add_symbol(pack, "wall_look", 3);
  stop_at(look, 1);
  Symbol& wall = add_symbol(pack, "wall_vaz", 2);
  stop_at(wall, 1);
  add_layer(wall, "wall_hit", "telo");
  add_layer(wall, "wall_look", "w2");
  Symbol& door = add_symbol(pack, "door_vaz", 2);
  stop_at(door, 1);
  add_layer(door, "body_box", "telo");
  add_symbol(pack, "chest_box", 1).hit_box = Rect{0, -40, 40, 40};
  Symbol& chest = add_symbol(pack, "chest_vaz", 2);
  stop_at(chest, 1);
  add_layer(chest, "chest_box", "telo");
  Symbol& trap = add_symbol(pack, "trap_vaz", 2);
  stop_at(trap, 1);
  add_layer(trap, "zone", "warning_cl");
  add_symbol(pack, "pad_box", 1).hit_box = Rect{0, -10, 50, 10};
  Symbol& pad = add_symbol(pack, "teleport_vaz", 2);
  stop_at(pad, 1);
  add_layer(pad, "pad_box", "telo");
  Symbol& santa = add_symbol(pack, "santa", 2);
  stop_at(santa, 1);
  Symbol& finish = add_symbol(pack, "finish_vaz", 2);
  stop_at(finish, 1);
  add_layer(finish, "santa", "santa_cl");
}

// The order of the calls is free as far as names go: add_main already refers to "level_screen",
// which add_screen adds later.
AssetPack make_level_pack() {
  AssetPack pack;
  add_main(pack);
  add_probed_cat(pack);
  add_screen(pack);
  add_panels(pack);
  add_effects(pack);
  add_elements(pack);
  return pack;
}

}  // namespace

// Pack and classes must be in place before open_level creates "Main" by name. The fixed seed gives
// each test the same sequence of random draws.
void LevelTest::SetUp() {
  install(make_level_pack());
  register_shell_classes();
  register_level_classes();
  env_.install(seeded_random(5));
}

// Lets go of the fixture's clip tree while the services are still installed.
void LevelTest::TearDown() {
  main = nullptr;
  env_.uninstall();
}

// With new_game alone, tutorials 5 and 6 are still to come and their tips interrupt the run; tests
// that want those tips call new_game directly.
void LevelTest::played_save() {
  new_game(save());
  set_tuto(save(), 5, TutoState::shown);
  set_tuto(save(), 6, TutoState::shown);
}

// Main's static fields are set before the jump to "loc1", since that frame builds the level
// screen. They outlive a test, so each call writes all three and nothing carries over from the
// test before. A failed ASSERT returns from this helper, not from the test that called it.
void LevelTest::open_level(int level, bool from_map, double music_next) {
  main = runtime::create_clip("Main");
  main->set_name("root");
  runtime::stage().add_child(main);
  Main::location = level;
  Main::from_map = from_map;
  Main::music_next = music_next;
  main->goto_and_stop("loc1");
  ASSERT_TRUE(game_ref());
}

// On return the walk is over and the run has begun, so jumps are accepted and elements can be
// placed relative to the leader.
void LevelTest::start_run() {
  press_key(40);
  run_frames(76);
}

void LevelTest::run_frames(int n) {
  for (int f = 0; f < n; ++f) {
    env_.audio().tick();
    runtime::stage().run_frame();
    // Fetched anew on each frame, because a retry replaces the screen and leaving for the map
    // removes it. Without a screen the invariants are skipped. The frame number in the message
    // counts from 0 within this call.
    if (Ref<Game> g = game_ref()) {
      std::vector<std::string> faults = run_invariant_faults(*g);
      ASSERT_TRUE(faults.empty()) << "frame " << f << ": " << faults.front();
    }
  }
}

Ref<Game> LevelTest::game_ref() const { return main ? ref_cast<Game>(main->clip("game")) : nullptr; }

// Needs the level screen to be up. Where it may be gone, as after an exit, test game_ref() first.
Game& LevelTest::game() const { return *game_ref().get(); }

// Puts the clip in the world layer and in scene list 1. The element has no behaviour of its own
// kind until the caller also enters it in the matching list or record group.
Ref<MovieClip> LevelTest::add_element(const char* symbol, double x, double y) {
  Game& g = game();
  Ref<MovieClip> clip = g._sp(nullptr, symbol, g.clip("world_zone"), x, y);
  g.arr_scene[1].push_back(clip);
  return clip;
}

Ref<MovieClip> LevelTest::add_floor(double x, double y) {
  Ref<MovieClip> zone_clip = add_element("floor_zone", x, y);
  game().arr_up_skin.push_back(zone_clip);
  return zone_clip;
}

Ref<MovieClip> LevelTest::add_dead_zone(double x, double y) {
  Ref<MovieClip> zone_clip = add_element("dead_zone", x, y);
  game().arr_dead_skin.push_back(zone_clip);
  return zone_clip;
}

// Game is made up of several record groups, and the cast picks the one to extend. record::push
// appends one value to each array of that group, which keeps their lengths equal.
Ref<MovieClip> LevelTest::add_wall(double x, double y) {
  Ref<MovieClip> wall = add_element("wall_vaz", x, y);
  record::push(static_cast<WallRecord&>(game()), wall, 1.0);
  return wall;
}

Ref<MovieClip> LevelTest::add_door(double x, double y) {
  Ref<MovieClip> door = add_element("door_vaz", x, y);
  record::push(static_cast<DoorRecord&>(game()), door, 1.0);
  return door;
}

Ref<MovieClip> LevelTest::add_chest(double x, double y, int type, int id, int status) {
  Ref<MovieClip> chest = add_element("chest_vaz", x, y);
  chest->goto_and_stop(status);
  // The group takes status, type, id, while this helper's parameters run type, id, status. The
  // clip's frame and the stored status are set from the same value.
  record::push(static_cast<ChestRecord&>(game()), chest, status, type, id);
  return chest;
}

Ref<MovieClip> LevelTest::add_trap(double x, double y) {
  Ref<MovieClip> trap = add_element("trap_vaz", x, y);
  trap->child("warning_cl")->set_visible(false);
  record::push(static_cast<TrapRecord&>(game()), trap, 1.0);
  return trap;
}

Ref<MovieClip> LevelTest::add_pad(double x, double y, int to_partner) {
  Ref<MovieClip> pad = add_element("teleport_vaz", x, y);
  record::push(static_cast<TelePads&>(game()), pad, to_partner);
  return pad;
}

// Goes past add_element, so a fish is in the world layer and its record group but not in the scene
// list. Its score is added to the level's overall fish as well, which keeps that total in step
// with the fish placed.
Ref<MovieClip> LevelTest::add_fish(double x, double y, int type, int score) {
  Game& g = game();
  Ref<MovieClip> fish = g._sp(nullptr, "fish_vaz", g.clip("world_zone"), x, y);
  record::push(static_cast<FishRecord&>(g), fish, type, score);
  g.fish_per_level_overall += score;
  return fish;
}

// Game holds a single finish, so a second call would redirect finish_cl while the first clip
// stayed in the scene list.
Ref<MovieClip> LevelTest::add_finish(double x, double y) {
  Game& g = game();
  g.finish_cl = add_element("finish_vaz", x, y);
  g.finish_ex = true;
  return g.finish_cl;
}

void LevelTest::tap_at(double x, double y) {
  runtime::stage().pointer_down(x, y);
  runtime::stage().pointer_up(x, y);
}

// Sends both halves with no frame between them: the start reacts to the release, the jump during
// the run to the key going down.
void LevelTest::press_key(int code) {
  runtime::stage().key_down(code);
  runtime::stage().key_up(code);
}

}  // namespace mw::test

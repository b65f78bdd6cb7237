#include "tests/level/battle_fixture.h"

#include <string>

#include "audio/music_state.h"
#include "level/level_classes.h"
#include "level/record_group.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/main_timeline.h"
#include "shell/shell_classes.h"
#include "tests/support/figure_pack.h"
#include "tests/support/pack_builder.h"

namespace mw::test {
namespace {

// Used twice: to build the screen's layers and to empty them again in SetUp.
constexpr const char* zones[] = {"preworld_zone", "tree_zone",    "world_zone", "fox_zone",  "cats_zone",
                                 "up_hero_zone",  "up_all_zone",  "panel_zone", "obuc_zone", "pausa_zone"};

// Each zone becomes a layer named after itself, the name by which the fixture later asks Game for
// it.
void add_level_screen(AssetPack& pack) {
  add_symbol(pack, "Main", 1, "Main");
  add_symbol(pack, "zone", 1);
  add_boxed(pack, "button", 1, 40, 40);
  stop_at(add_symbol(pack, "basket", 11), 1);
  stop_at(add_symbol(pack, "sheme_level_vaz", 21), 1);
  Symbol& screen = add_symbol(pack, "level_screen", 1, "Game");
  for (const char* zone : zones) add_layer(screen, "zone", zone);
  add_layer(screen, "basket", "backet_cl", 20, 20);
  add_layer(screen, "button", "pausa_bt", 700, 10);
  add_layer(screen, "button", "pausa2_bt", 650, 10);
  add_layer(screen, "button", "none_zone", 600, 10);
  add_text(screen, "score_tx", {60, 10, 60, 20});
}

// The panel as the game's: two sides of four slots, the boss bar on frame 2 of a side, and the
// closing animation from "da".
void add_battle_panel(AssetPack& pack) {
  stop_at(add_symbol(pack, "reload_bar", 100), 1);
  Symbol& slot = add_symbol(pack, "battle_slot", 3);
  stop_at(slot, 1);
  add_layer(slot, "part_head_cl", "head_cl", 30, 10, 1, 1);
  add_layer(slot, "reload_bar", "skala_reload", 5, 62, 1, 1);
  // The text exists on frame 1 only, so a slot on frame 2 or 3 has no hp_tx to find.
  add_text(slot, "hp_tx", {2, 40, 76, 20}).last_frame = 1;
  stop_at(add_symbol(pack, "boss_icon", 4), 1);
  Symbol& boss_bar = add_symbol(pack, "boss_bar", 100);
  stop_at(boss_bar, 1);
  add_layer(boss_bar, "boss_icon", "icon_boss_cl");
  Symbol& side = add_symbol(pack, "battle_side", 2);
  stop_at(side, 1);
  // Slots stand 86 apart, at x 0, 86, 172 and 258.
  for (int n = 1; n <= 4; ++n) add_layer(side, "battle_slot", "slot" + std::to_string(n), 86.0 * (n - 1), 0, 1, 1);
  add_layer(side, "boss_bar", "skala_hp", 6, 26, 2, 1);
  add_text(side, "hp_tx", {36, 44, 300, 24}).first_frame = 2;
  Symbol& panel = add_symbol(pack, "panel_battle_vaz", 16);
  panel.labels = {{"da", 2}};
  stop_at(panel, 1);
  // With stops on 1 and 16 the panel rests when created, and a jump to "da" on frame 2 plays
  // through to the end and halts there.
  stop_at(panel, 16);
  add_layer(panel, "battle_side", "p_1", -372, -84);
  add_layer(panel, "battle_side", "p_2", 30, -84);
}

void add_battle_effects(AssetPack& pack) {
  Symbol& number = add_symbol(pack, "damage_number", 1);
  add_text(number, "d_tx", {-40, -14, 80, 28});
  Symbol& damage = add_symbol(pack, "damage2_vaz", 30);
  stop_at(damage, 30);
  add_layer(damage, "damage_number", "d2");
  for (const char* effect : {"crit_vaz", "sonic_wheels_vaz", "cross_vaz", "call_hp_vaz"})
    stop_at(add_symbol(pack, effect, 10), 10);
  stop_at(add_symbol(pack, "shot_picture", 35), 1);
  // The box reaches 12 to either side of the origin and 5 above and below it.
  add_symbol(pack, "shot_probe", 1).hit_box = Rect{-12, -5, 24, 10};
  Symbol& arrow = add_symbol(pack, "arrow_vaz", 2);
  stop_at(arrow, 1);
  add_layer(arrow, "shot_picture", "arr_cl");
  add_layer(arrow, "shot_probe", "telo");
  Symbol& boss = add_symbol(pack, "boss_vaz", 8);
  // The box ends at y 0, so a boss placed at ground height stands on the ground.
  boss.hit_box = Rect{-30, -100, 60, 100};
  stop_at(boss, 1);
  stop_at(add_symbol(pack, "dropped_part", 3), 1);
  // The three frames of "b2" let a test read which kind of part was dropped.
  add_layer(add_symbol(pack, "body_wear_vaz", 1), "dropped_part", "b2");
}

AssetPack make_battle_pack() {
  AssetPack pack;
  add_probed_cat(pack);
  add_level_screen(pack);
  add_battle_panel(pack);
  add_battle_effects(pack);
  return pack;
}
}  // namespace

void BattleTest::SetUp() {
  install(make_battle_pack());
  register_shell_classes();
  register_level_classes();
  // Random numbers come from the queue in order, and 0.0 once it is empty, so a test queues only
  // the draws it cares about.
  env_.install([this] {
    if (random_.empty()) return 0.0;
    const double r = random_.front();
    random_.pop_front();
    return r;
  });
  new_game(save());
  for (int step : {5, 6, 7}) set_tuto(save(), step, TutoState::shown);
  // These are static and outlive a test, so they are set afresh each time, before the Game is
  // created.
  Main::location = 1;
  Main::boss_mode = false;
  Main::from_map = true;
  main_ = runtime::create_clip("Main");  // the main timeline opens the save store
  game_ = ref_cast<Game>(runtime::create_clip("Game"));
  ASSERT_TRUE(game_);
  runtime::stage().add_child(game_);
  // An empty arena: no start inputs, no level elements, no foxes.
  Game& g = game();
  g.registrations.clear();
  for (const char* zone : zones) {
    // The cats stay for squad_from_save to use; squad clears this zone itself.
    if (std::string(zone) == "cats_zone") continue;
    Ref<MovieClip> layer = g.zone(zone);
    while (layer->num_children() > 0) layer->remove_child_at(0);
  }
  record::clear(g.foxes());
  g.arr_up_skin.clear();
  g.arr_dead_skin.clear();
  g.arr_back_skin.clear();
  g.start_ex = g.finish_ex = false;
  g.direct_move = 1;
  g.speed_game = DataGame::SPEED_WORLD_CONST;
  // Cleared last, so that what creating the screen traced or missed does not count in a test.
  env_.trace().clear();
  reset_miss_count();
}

void BattleTest::TearDown() {
  // The check is needed because GoogleTest runs TearDown even when the assertion in SetUp has
  // failed and game_ is null.
  if (game_) game_->registrations.clear();
  game_ = nullptr;
  main_ = nullptr;
  env_.uninstall();
}

// Call it before squad, which picks the start places, the facing and the trail from direct_move.
void BattleTest::run_left() {
  game().direct_move = 2;
  game().speed_game = -DataGame::SPEED_WORLD_CONST;
}

void BattleTest::squad(const std::vector<Fighter>& cats) {
  Game& g = game();
  Ref<MovieClip> cats_zone = g.zone("cats_zone");
  while (cats_zone->num_children() > 0) cats_zone->remove_child_at(0);
  record::clear(g.cats());
  for (std::size_t k = 0; k < cats.size(); ++k) {
    const Fighter& c = cats[k];
    const bool right = g.direct_move == 1;
    Ref<MovieClip> clip = DataMovieClip::_sp({}, "cat_vaz", cats_zone, right ? Game::cat_i_x[k] : Game::cat2_i_x[k], ground);
    clip->goto_and_stop(right ? figure::facing_right : figure::facing_left);
    // The values are positional, one for each of the parallel cat arrays, so their order must
    // follow that of g.cats(). The hit points go in twice. A speed of 10 gives c.speed * 2 + 30 =
    // 50.
    record::push(g.cats(), clip, static_cast<double>(k), c.speed, c.attack, c.hp, c.hp, 0.0, 0.0, 0.0,
                 static_cast<double>(c.type), 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                 c.speed * 2 + 30, k == 0 ? 0.0 : 1.0, static_cast<double>(c.attack_frame), 1.0, 30.0);
    // Needs the record pushed just above, because it finds the cat by index.
    g.load_cat_run(static_cast<int>(k));
  }
  fill_trail();
}

// Keeps the cats the Game already has, and only moves them to the places for a run to the right.
void BattleTest::squad_from_save() {
  Game& g = game();
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) g.arr_cat_skin[k]->set_x(Game::cat_i_x[k]);
  fill_trail();
}

void BattleTest::fill_trail() {
  Game& g = game();
  // The trail as the start walk leaves it: the leader on the ground in its run pose.
  record::clear(g.trail());
  // Fills entries 0 to 75, which is why next_action then stands at 76.
  for (int e = 0; e < 76; ++e) record::push(g.trail(), ground, g.direct_move == 1 ? 1.0 : 2.0, 1.0, 1.0);
  g.next_action = 76;
  g.cat1_const_y = ground;
}

// The parameters run head, body, hand, but the record takes body, hand, head. Returns the new
// fox's index, which stays valid as long as no earlier fox is removed.
int BattleTest::add_fox(double x, const Fighter& f, double head, double body, double hand, bool random) {
  Game& g = game();
  Ref<MovieClip> clip = DataMovieClip::_sp({}, "cat_vaz", g.zone("fox_zone"), x, ground);
  clip->goto_and_stop(figure::facing_left);
  record::push(g.foxes(), clip, 5.0, f.speed, f.attack, f.hp, f.hp, body, hand, head, static_cast<double>(f.type),
               1.0, 0.0, 0.0, body, 0.0, 0.0, 0.0, f.speed + 30, static_cast<double>(f.attack_frame), 0.0, 30.0,
               random ? 1.0 : 0.0);
  const int n = static_cast<int>(g.arr_fox_skin.size()) - 1;
  // Pose 71 is the idle one the defeat tests look for.
  clip->clip("cat1")->goto_and_stop(71);
  g.load_fox_detail(n);
  return n;
}

// Kept apart from SetUp so that cats and foxes can be placed before the Game adds its handlers.
void BattleTest::start_run() { game().add_function(); }

void BattleTest::run_frames(int n) {
  for (int k = 0; k < n; ++k) {
    // The audio clock moves once per frame, ahead of the stage, so frame handlers see it already
    // advanced.
    env_.audio().tick();
    runtime::stage().run_frame();
  }
}

Ref<MovieClip> BattleTest::slot(const std::string& path) {
  // Gives a null reference while there is no panel; otherwise the dotted path, such as
  // "p_2.slot1", is followed from the panel.
  return game().panel_battle_var ? game().panel_battle_var->clip(path) : Ref<MovieClip>();
}

}  // namespace mw::test

// Level start: the scene assembly in its slots with the world theme and the random pool, the
// start inputs, the run music, the start walk and the registration of the run handlers.
#include <array>
#include <string>

#include "level/boss_parts.h"
#include "level/content/level_library.h"
#include "level/content/scene_registry.h"
#include "level/game.h"
#include "level/run_trace.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "save/game_counts.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

// Slot codes of the scene slots 1..9; slot n lies at 765 (n - 1).
constexpr std::array<int, 9> slot_codes = {0, 3, 4, 5, 7, 8, 9, 10, 11};
// Code 6 is missing from slot_codes because it belongs to no numbered slot; init_location builds
// the lead-in scene under it, with scene list 0.
constexpr int lead_in_code = 6;

struct Theme {
  double bg2, bg3, bg4, bg5;
};
// Row t - 1 serves theme t; load_world copies its four values into dist_bg_2 to dist_bg_5.
constexpr std::array<Theme, 5> themes = {{
    {794, 1545, 1235, 1698},
    {857, 1707, 1235, 1698},
    {794, 1545, 1590, 1698},
    {857, 1235, 1696, 1240},
    {857, 1235, 765, 1504},
}};

constexpr std::array<const char*, 12> theme_clips = {"bg0",   "bg1_1", "bg1_2", "bg2_1", "bg2_2", "bg3_1",
                                                     "bg3_2", "bg4_1", "bg4_2", "bg5_1", "bg5_2", "sun_light_cl"};

// Level 20's fixed foxes wear these; its random foxes draw from the other outfits.
constexpr std::array<int, 12> level_20_outfits = {9, 32, 109, 110, 120, 121, 124, 125, 126, 127, 128, 191};
constexpr int pool_size = 18;  // every other run draws from 1..18

constexpr int start_walk_run = 340;  // px the leader starts left of its home
constexpr int title_final_boss_frame = 4;

}  // namespace

// Builders receive the slot code and the scene list through direct_move and load_scene_type, so
// both must be set before the lookup. Both keep their new values afterwards, even when no builder
// has the name.
bool Game::build_scene(std::string_view name, int slot_code, int list) {
  direct_move = slot_code;
  load_scene_type = list;
  return run_scene_builder(*this, name);
}

void Game::fill_random_pool(bool level_20) {
  arr_all_rnd_wear.clear();
  if (!level_20) {
    for (int id = 1; id <= pool_size; ++id) arr_all_rnd_wear.push_back(id);
    return;
  }
  for (int id = 1; id <= outfit_count; ++id)
    if (std::find(level_20_outfits.begin(), level_20_outfits.end(), id) == level_20_outfits.end())
      arr_all_rnd_wear.push_back(id);
}

// Four levels share a theme: level 8 gives 7 / 4 + 1 = 2 and level 9 gives 8 / 4 + 1 = 3. Boss
// runs 1 to 3 use the theme of their own number, and boss run 4 uses theme 5, the same as level
// 20.
int Game::theme_of(int level, bool boss_run) {
  if (boss_run) return level == 4 ? 5 : std::clamp(level, 1, 3);
  return std::clamp((level - 1) / 4 + 1, 1, 5);
}

void Game::init_location() {
  game_level = to_int(Main::location);
  const bool level_20_run = game_level == 20 && !boss_mode;
  fill_random_pool(level_20_run);
  // The final cut-scene watches the whole run of level 20, before the run loops.
  if (level_20_run) registrations.add_frame_handler(this, &Game::mirrow_dead_f);
  load_world(theme_of(game_level, boss_mode));
  // The final boss run is assembled from level 20's scenes. The switch comes after the pool and
  // the handler test above, so this run draws from 1..18 and gets mirrow_dead_f only at the end of
  // the start walk.
  if (boss_mode && game_level == 4) {
    boss_mode = false;
    game_level = 20;
  }
  if (!boss_mode) {
    const int size = level_size_of(game_level);
    level_size = size;
    build_scene(content::scene_builder_name(game_level, 1), slot_codes[0], 1);
    dist_x = 765;
    for (int n = 2; n <= std::min(size, 8); ++n)
      build_scene(content::scene_builder_name(game_level, n), slot_codes[static_cast<std::size_t>(n - 1)], n);
    // A closing scene goes into the slot after the last one: size 5 fills slots 2 to 5 above, then
    // takes slot_codes[5], which is 8, with list 6. The upper bound of 8 keeps the index inside
    // the nine codes.
    if (size >= 3 && size <= 8) build_scene("load_level_1_0", slot_codes[static_cast<std::size_t>(size)], size + 1);
  } else {
    level_size = 5;
    build_scene("load_level_1_boss1", 0, 1);
    dist_x = 765;
    build_scene("load_level_1_boss2", 3, 1);
    build_scene("load_level_1_boss3", 4, 3);
    build_scene("load_level_1_boss4", 5, 4);
    build_scene("load_level_1_0", 7, 5);
  }
  build_scene("load_level_1_0", lead_in_code, 0);
  // Each build_scene call left its slot code in direct_move, so this must follow the last build
  // and precede the scrolling in start_final_boss_run.
  direct_move = 1;
  if (boss_mode2 && game_level == 20) start_final_boss_run();
}

// Scrolls the finished level forward 1170 steps within one call, so the start walk begins at the
// far position. Setting game_level back to 4 is also what lets cat_from_castle_f recognise this
// run.
void Game::start_final_boss_run() {
  game_level = 4;
  for (int step = 0; step < 1170; ++step) {
    move_world();
    dist_x += speed_game;
  }
  boss::add_title(*this, title_final_boss_frame);
  boss_status = 6;
  child("backet_cl")->set_visible(false);
  child("score_tx")->set_visible(false);
}

void Game::load_world(int t) {
  for (const char* name : theme_clips) clip(name)->goto_and_stop(t);
  game_type_level = t;
  const Theme& theme = themes[static_cast<std::size_t>(std::clamp(t, 1, 5) - 1)];
  dist_bg_2 = theme.bg2;
  dist_bg_3 = theme.bg3;
  dist_bg_4 = theme.bg4;
  dist_bg_5 = theme.bg5;
  if (t == 5) {
    koff_minus_bg5 = 1;
    koff_munis_bg4_y = 1;
    maska_zone = make<MovieClip>();
    maska2_zone = make<MovieClip>();
    for (const auto& [mask, layer] : {std::pair{maska_zone, "bg5_1"}, std::pair{maska2_zone, "bg5_2"}}) {
      add_child(mask);
      clip(layer)->set_mask(mask);
      // init_location calls load_world before its first build_scene, so the masks join whichever
      // list load_scene_type names at that moment.
      arr_scene[static_cast<std::size_t>(load_scene_type)].push_back(mask);
    }
  }
  // Only an ordinary run at location 20 leaves wall_in as it is. The test reads Main, not
  // game_level, so the final boss run hides it too.
  if (Main::location != 20 || Main::boss_mode)
    for (const char* layer : {"bg4_1", "bg4_2"}) clip(layer)->child("wall_in")->set_visible(false);
}

void Game::start_run_f() {
  if (game_stop || pausa_var) return;
  start_run();
}

void Game::start_run_bt_f() {
  if (game_stop || pausa_var || _mo(child("none_zone"))) return;
  start_run();
}

// Both start listeners go first, so a second key release or click cannot start another walk.
void Game::start_run() {
  registrations.remove_event_listener(runtime::stage(), event::key_up, this, &Game::start_run_f);
  registrations.remove_event_listener(runtime::stage(), event::click, this, &Game::start_run_bt_f);
  registrations.add_frame_handler(this, &Game::cat_from_castle_f);
  if (sheme_level_cl) _re(sheme_level_cl, zone("panel_zone"));
  // The pause panel hides and shows sheme_level_cl only while this flag is set, so clearing it
  // keeps the pause away from the removed scheme.
  sheme_level_ex = false;
  if (start_cl) start_cl->goto_and_stop(2);
  load_run_music();
  run_trace::run("walk", game_level);
}

// Entering from the map alternates tracks 2 and 4; a retry repeats the last one. With music_next 1
// the map entry plays 2 and stores 2, and a retry then finds 2 and plays 2 again.
void Game::load_run_music() {
  if (boss_mode2) return;
  if (Main::from_map) {
    if (Main::music_next == 1) {
      _music->sounds_f(2);
      Main::music_next = 2;
    } else {
      _music->sounds_f(4);
      Main::music_next = 1;
    }
  } else {
    _music->sounds_f(Main::music_next == 1 ? 4 : 2);
  }
}

void Game::cat_from_castle_f() {
  if (game_stop || game_pausa) return;
  Ref<MovieClip> lead = leader();
  if (!lead) return;
  lead->set_x(lead->x() + speed_game);
  arr_cat_moves_x.push_back(lead->x());
  record_trail(lead->y());
  cat1_const_y = lead->y();
  for (int k = 1; k < static_cast<int>(arr_cat_skin.size()); ++k) {
    // A follower leaves its set-up spot only once the trail holds more than its delay, on entry 1.
    const int e = next_action - follower_delay(k);
    // Follower 1, with delay 12, first moves when next_action is 13; follower 3, with delay 34,
    // when it is 35.
    if (e < 1) continue;
    const auto entry = static_cast<std::size_t>(e);
    if (entry >= arr_cat_moves_x.size()) {
      ++trail_misses;
      continue;
    }
    Ref<MovieClip> cat = arr_cat_skin[static_cast<std::size_t>(k)];
    cat->set_x(arr_cat_moves_x[entry]);
    cat->set_y(arr_cat_moves_y[entry]);
    replay_frames(k, entry, true);
  }
  // The test is strict and the overshoot is taken back: from 340 px left of home at speed 4, step
  // 85 lands exactly on home, step 86 passes it by 4, and the leader is then set back.
  if (lead->x() > cat_i_x[0]) {
    lead->set_x(cat_i_x[0]);
    if (start_cl) start_cl->goto_and_stop(1);
    add_function();
    registrations.remove_frame_handler(this, &Game::cat_from_castle_f);
    // The final boss's run starts in the throne hall, where the cut-scene takes over at once.
    if (boss_mode2 && game_level == 4) registrations.add_frame_handler(this, &Game::mirrow_dead_f);
  }
}

void Game::add_function() {
  registrations.add_frame_handler(this, &Game::world_f);
  registrations.add_frame_handler(this, &Game::arrow_f);
  registrations.add_frame_handler(this, &Game::cats_f);
  registrations.add_frame_handler(this, &Game::enemy_f);
  registrations.add_frame_handler(this, &Game::other_f);
  // While the save holds 1 under this key, tuto5_f takes the place of the jump input, so key
  // presses and taps reach neither jump handler until add_jump_input is called.
  if (save_equals(Main::sav(), tuto_key(5), 1)) {
    registrations.add_frame_handler(this, &Game::tuto5_f);
    can_add_jump_to = false;
  } else {
    add_jump_input();
  }
  run_trace::run("go", game_level);
}

void Game::add_jump_input() {
  registrations.add_event_listener(runtime::stage(), event::key_down, this, &Game::key_down_f);
  registrations.add_event_listener(runtime::stage(), event::mouse_down, this, &Game::click_f);
}

// Mirrors add_jump_input call for call; a listener changed in one must be changed in the other.
void Game::remove_jump_input() {
  registrations.remove_event_listener(runtime::stage(), event::key_down, this, &Game::key_down_f);
  registrations.remove_event_listener(runtime::stage(), event::mouse_down, this, &Game::click_f);
}

}  // namespace mw

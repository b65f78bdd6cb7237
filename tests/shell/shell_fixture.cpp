/*
 * Builds by hand the symbols that the shell classes look up, and drives them as a player would.
 * SetUp installs the pack, registers the classes and points the shared services at objects the
 * fixture owns; start_game or show then puts the main timeline on the stage, run_frames moves it
 * and tap presses it. The screens share one layer and the instance name "screen", so a single
 * accessor finds whichever is up. The services hold pointers into the fixture, so TearDown has to
 * clear them.
 */
#include "shell_fixture.h"

#include <tuple>
#include <utility>

#include "audio/music_state.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/clock.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "save/save_store.h"
#include "shell/links.h"
#include "shell/load_progress.h"
#include "shell/shell_classes.h"
#include "tests/support/figure_pack.h"
#include "tests/support/pack_builder.h"
#include "tests/support/seeded_random.h"

namespace mw::test {
namespace {
// Every sound class resolves to this one entry, so no name is unknown to the player. It has to
// outlive the player, which is given its address.
SoundInfo any_sound{"", 2000};

// Buttons and clips that take taps have a 100 x 40 box.
constexpr double box_w = 100, box_h = 40;
const Rect text_box{0, 0, 80, 30};

void add_menu(AssetPack& pack) {
  add_figure(pack);
  add_boxed(pack, "button", 1, box_w, box_h);
  add_symbol(pack, "zone", 1);
  Symbol& holy = add_symbol(pack, "holiday_panel", 1);
  add_layer(holy, "case_clip", "case_cl");
  add_text(holy, "d_cl", text_box);
  add_symbol(pack, "case_clip", 2);
  Symbol& menu = add_symbol(pack, "menu_screen", 1, "Menu");
  // Placed at the height expected in the holidays. Out of season the tests expect 344, so that
  // move has to come from the menu class and not from the pack.
  add_layer(menu, "button", "play_bt", 330, 300);
  add_layer(menu, "button", "clear_bt", 330, 400);
  add_layer(menu, "button", "more_bt", 600, 450);
  add_layer(menu, "holiday_panel", "holy_cl", 500, 50);
  int x = 0;
  for (const char* f : {"tower1_cl", "tower2_cl", "fox1_cl", "fox2_cl", "fox3_cl"})
    add_layer(menu, "cat_figure", f, x += 100, 150);
  add_layer(menu, "zone", "obuc_zone");
  Symbol& dialog = add_symbol(pack, "danet_vaz", 1);
  add_layer(dialog, "button", "da", 0, 100);
  add_layer(dialog, "button", "net", 200, 100);
}

void add_preloader(AssetPack& pack) {
  add_symbol(pack, "bar", 100);
  add_boxed(pack, "play_clip", 10, box_w, box_h);
  Symbol& s = add_symbol(pack, "preloader_screen", 1, "Preloader");
  add_layer(s, "bar", "skala", 100, 400);
  add_layer(s, "play_clip", "play_cl", 330, 300);
  add_text(s, "tx_tx", text_box);
}

void add_comics(AssetPack& pack) {
  for (auto [name, cls, frames] : {std::tuple{"comic1", "Comics", 498}, std::tuple{"comic2", "Comics2", 480}}) {
    // The 20 extra frames keep the timeline from simply running out at the frame in the table, so
    // a halt there has to be the class's doing.
    Symbol& s = add_symbol(pack, name, frames + 20, cls);
    add_layer(s, "button", "play_bt", 600, 450);
  }
}

void add_main(AssetPack& pack) {
  stop_at(add_symbol(pack, "door_clip", 12), 1);
  add_symbol(pack, "map_stub", 1);
  add_symbol(pack, "developer_splash", 5);
  Symbol& splash = add_symbol(pack, "portal_splash", 1, "Splash");
  add_layer(splash, "developer_splash", "splash_ombrel_cl");
  Symbol& main = add_symbol(pack, "Main", 200, "Main");
  main.labels = {{"mem", 100}, {"comics_frame", 110}, {"comics2_frame", 120}, {"map_frame", 130},
                 {"loc1", 160}, {"again", 190}, {"NEA", 198}};
  Layer screens = layer({}, "screens");
  // The start frames after the preloader's repeat those of the labels above, so the two must
  // change together. No screen starts at loc1, again or NEA.
  for (auto [symbol, from] : {std::pair{"preloader_screen", 1}, std::pair{"menu_screen", 100},
                              std::pair{"comic1", 110}, std::pair{"comic2", 120}, std::pair{"map_stub", 130}})
    screens.keyframes.push_back(key(from, 10, place(symbol, "screen")));
  main.layers.push_back(std::move(screens));
  add_layer(main, "developer_splash", "splash_ombrel_cl", 0, 0, 3, 5);
  add_layer(main, "door_clip", "door_cl");
}
}  // namespace

RecordingAudio::RecordingAudio() : inner_([](std::string_view) { return &any_sound; }) {}

int RecordingAudio::play(std::string_view sound_class, double start_ms, double volume) {
  int channel = inner_.play(sound_class, start_ms, volume);
  played.emplace_back(sound_class);
  channels_.emplace_back(std::string(sound_class), channel);
  return channel;
}

void RecordingAudio::stop(int channel) { inner_.stop(channel); }

bool RecordingAudio::sounding(std::string_view sound_class) const {
  // Searches backwards from the newest start, so an older pass of the same sound that still plays
  // doesn't count. A class that was never started gives false.
  for (auto it = channels_.rbegin(); it != channels_.rend(); ++it)
    if (it->first == sound_class) return inner_.is_playing(it->second);
  return false;
}

AssetPack make_shell_pack() {
  AssetPack pack;
  add_main(pack);
  add_preloader(pack);
  add_menu(pack);
  add_comics(pack);
  return pack;
}

void ShellTest::SetUp() {
  install(make_shell_pack());
  register_shell_classes();
  audio = std::make_unique<RecordingAudio>();
  save_ = std::make_unique<Store>(std::string(save_store_name), make_memory_store_backend());
  date_ms = civil_to_ms(CivilTime{2024, 6, 1});
  Services& s = services();
  s.audio = audio.get();
  s.store = [this](const std::string&) -> Store& { return *save_; };
  // Reads date_ms at each call, so a test moves the clock by assigning to it.
  s.now_ms = [this] { return date_ms; };
  s.random = seeded_random(7);
  trace_.start();
  set_url_launcher({});
  reset_miss_count();
}

void ShellTest::TearDown() {
  main = nullptr;
  runtime::reset();
  reset_music_state();
  set_load_progress_source({});
  reset_link_settings();
  trace_.stop();
  // The services go last: while runtime::reset clears the display they still point at the live
  // audio and store, which are destroyed only with the fixture.
  services() = Services{};
}

void ShellTest::start_game() {
  main = runtime::create_clip("Main");
  main->set_name("root");
  runtime::stage().add_child(main);
}

void ShellTest::show(const std::string& target) {
  if (!main) start_game();
  // Jumps straight to the label without waiting for the door or running frames. An existing main
  // clip is reused, so its state carries over between calls.
  main->goto_and_stop(target);
}

void ShellTest::run_frames(int n) {
  for (int i = 0; i < n; ++i) {
    audio->tick();
    runtime::stage().run_frame();
  }
}

void ShellTest::run_until_screen_changes(int limit) {
  const std::string from = label();
  // Gives up silently at the limit, so callers check label() afterwards.
  for (int i = 0; i < limit && label() == from; ++i) run_frames();
}

void ShellTest::tap(const Ref<DisplayObject>& target) {
  auto box = target->stage_bounds();
  ASSERT_TRUE(box.has_value());
  // A button at 330,300 with a 100 by 40 box is pressed at 380,320. The press goes to the stage at
  // that point, not to the target itself, so a hidden target may not get it.
  const double x = box->x + box->w / 2, y = box->y + box->h / 2;
  runtime::stage().pointer_down(x, y);
  runtime::stage().pointer_up(x, y);
}

std::string ShellTest::label() const { return main ? main->current_label() : ""; }

Ref<MovieClip> ShellTest::screen() const { return main->clip("screen"); }

Ref<MovieClip> ShellTest::door() const { return main->clip("door_cl"); }

Store& ShellTest::save() { return *save_; }

std::vector<nlohmann::json> ShellTest::traced(const std::string& kind) const { return trace_.of_kind(kind); }

}  // namespace mw::test

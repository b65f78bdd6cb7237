#include "shell_fixture.h"

#include <algorithm>

#include "audio/music_state.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "platform/trace.h"
#include "platform/url_opener.h"
#include "shell/links.h"
#include "shell/load_progress.h"
#include "shell/save_store.h"
#include "shell/shell_classes.h"

namespace mw::test {
namespace {
SoundInfo any_sound{"", 2000};

// One layer holding one element from `from` for `frames` frames.
Layer layer_of(const std::string& symbol, const std::string& instance, int from, int frames, double x = 0,
               double y = 0) {
  Element e;
  e.symbol = symbol;
  e.instance_name = instance;
  e.matrix.tx = x;
  e.matrix.ty = y;
  Keyframe k;
  k.start = from;
  k.duration = frames;
  k.element = e;
  k.run = 0;
  return Layer{instance.empty() ? symbol : instance, {k}};
}

Symbol symbol_of(const std::string& name, int frames, std::string class_name = {}) {
  Symbol s;
  s.name = name;
  s.total_frames = frames;
  s.class_name = std::move(class_name);
  return s;
}

// A button or clip with a 100 x 40 box.
Symbol boxed(const std::string& name, int frames = 1) {
  Symbol s = symbol_of(name, frames);
  s.hit_box = Rect{0, 0, 100, 40};
  return s;
}

TextFieldDef text_def(const std::string& instance) {
  TextFieldDef t;
  t.instance_name = instance;
  t.box = {0, 0, 80, 30};
  return t;
}

void add(AssetPack& pack, Symbol s) { pack.symbols.emplace(s.name, std::move(s)); }

void add_figure(AssetPack& pack) {
  add(pack, symbol_of("outfit_layer", 303));
  Symbol part = symbol_of("figure_part", 20);
  for (const char* layer : {"h2", "w2", "s2", "b2", "sleeve_cl", "p2"})
    part.layers.push_back(layer_of("outfit_layer", layer, 1, 20));
  add(pack, part);
  Symbol figure = symbol_of("decor_figure", 1);
  for (const char* p : {"head_cl", "hand_l_cl", "hand_r_cl", "body_cl", "foot1_cl", "foot2_cl", "tail_cl"})
    figure.layers.push_back(layer_of("figure_part", p, 1, 1));
  for (const char* l : {"skirt_cl", "cloak_cl"}) figure.layers.push_back(layer_of("outfit_layer", l, 1, 1));
  add(pack, figure);
}

void add_menu(AssetPack& pack) {
  add_figure(pack);
  add(pack, boxed("button"));
  add(pack, symbol_of("zone", 1));
  Symbol holy = symbol_of("holiday_panel", 1);
  holy.layers.push_back(layer_of("case_clip", "case_cl", 1, 1));
  holy.texts.push_back(text_def("d_cl"));
  add(pack, holy);
  add(pack, symbol_of("case_clip", 2));
  Symbol menu = symbol_of("menu_screen", 1, "Menu");
  menu.layers.push_back(layer_of("button", "play_bt", 1, 1, 330, 300));
  menu.layers.push_back(layer_of("button", "clear_bt", 1, 1, 330, 400));
  menu.layers.push_back(layer_of("button", "more_bt", 1, 1, 600, 450));
  menu.layers.push_back(layer_of("holiday_panel", "holy_cl", 1, 1, 500, 50));
  int x = 0;
  for (const char* f : {"tower1_cl", "tower2_cl", "fox1_cl", "fox2_cl", "fox3_cl"})
    menu.layers.push_back(layer_of("decor_figure", f, 1, 1, x += 100, 150));
  menu.layers.push_back(layer_of("zone", "obuc_zone", 1, 1));
  add(pack, menu);
  Symbol dialog = symbol_of("danet_vaz", 1);
  dialog.layers.push_back(layer_of("button", "da", 1, 1, 0, 100));
  dialog.layers.push_back(layer_of("button", "net", 1, 1, 200, 100));
  add(pack, dialog);
}

void add_preloader(AssetPack& pack) {
  add(pack, symbol_of("bar", 100));
  add(pack, boxed("play_clip", 10));
  Symbol s = symbol_of("preloader_screen", 1, "Preloader");
  s.layers.push_back(layer_of("bar", "skala", 1, 1, 100, 400));
  s.layers.push_back(layer_of("play_clip", "play_cl", 1, 1, 330, 300));
  s.texts.push_back(text_def("tx_tx"));
  add(pack, s);
}

void add_comics(AssetPack& pack) {
  for (auto [name, cls, frames] : {std::tuple{"comic1", "Comics", 498}, std::tuple{"comic2", "Comics2", 480}}) {
    Symbol s = symbol_of(name, frames + 20, cls);
    s.layers.push_back(layer_of("button", "play_bt", 1, frames + 20, 600, 450));
    add(pack, s);
  }
}

void add_main(AssetPack& pack) {
  Symbol door = symbol_of("door_clip", 12);
  door.actions[1].push_back(FrameAction{FrameAction::Kind::stop, {}});
  add(pack, door);
  add(pack, symbol_of("map_stub", 1));
  add(pack, symbol_of("developer_splash", 5));
  Symbol splash = symbol_of("portal_splash", 1, "Splash");
  splash.layers.push_back(layer_of("developer_splash", "splash_ombrel_cl", 1, 1));
  add(pack, splash);
  Symbol main = symbol_of("Main", 200, "Main");
  main.labels = {{"mem", 100}, {"comics_frame", 110}, {"comics2_frame", 120}, {"map_frame", 130},
                 {"loc1", 160}, {"again", 190}, {"NEA", 198}};
  Layer screens{"screens", {}};
  int run = 0;
  for (auto [symbol, from] : {std::pair{"preloader_screen", 1}, std::pair{"menu_screen", 100},
                              std::pair{"comic1", 110}, std::pair{"comic2", 120}, std::pair{"map_stub", 130}}) {
    Keyframe k;
    k.start = from;
    k.duration = 10;
    k.element = Element{};
    k.element->symbol = symbol;
    k.element->instance_name = "screen";
    k.run = run++;
    screens.keyframes.push_back(k);
  }
  main.layers.push_back(screens);
  main.layers.push_back(layer_of("developer_splash", "splash_ombrel_cl", 3, 5));
  main.layers.push_back(layer_of("door_clip", "door_cl", 1, 200));
  add(pack, main);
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
  runtime::set_pack(std::make_shared<const AssetPack>(make_shell_pack()));
  register_shell_classes();
  audio = std::make_unique<RecordingAudio>();
  save_ = std::make_unique<Store>(std::string(save_store_name), make_memory_store_backend());
  date_ms = civil_to_ms(CivilTime{2024, 6, 1});
  Services& s = services();
  s.audio = audio.get();
  s.store = [this](const std::string&) -> Store& { return *save_; };
  s.now_ms = [this] { return date_ms; };
  s.random = [this] {
    random_state_ = random_state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(random_state_ >> 11) / 9007199254740992.0;
  };
  trace::set_sink([this](const std::string& line) { trace_.push_back(nlohmann::json::parse(line)); });
  set_url_launcher({});
  reset_miss_count();
}

void ShellTest::TearDown() {
  main = nullptr;
  runtime::reset();
  reset_music_state();
  set_load_progress_source({});
  reset_link_settings();
  trace::set_sink({});
  services() = Services{};
}

void ShellTest::start_game() {
  main = runtime::create_clip("Main");
  main->set_name("root");
  runtime::stage().add_child(main);
}

void ShellTest::show(const std::string& target) {
  if (!main) start_game();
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
  for (int i = 0; i < limit && label() == from; ++i) run_frames();
}

void ShellTest::tap(const Ref<DisplayObject>& target) {
  auto box = target->stage_bounds();
  ASSERT_TRUE(box.has_value());
  const double x = box->x + box->w / 2, y = box->y + box->h / 2;
  runtime::stage().pointer_down(x, y);
  runtime::stage().pointer_up(x, y);
}

std::string ShellTest::label() const { return main ? main->current_label() : ""; }

Ref<MovieClip> ShellTest::screen() const { return main->clip("screen"); }

Ref<MovieClip> ShellTest::door() const { return main->clip("door_cl"); }

Store& ShellTest::save() { return *save_; }

std::vector<nlohmann::json> ShellTest::traced(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  std::copy_if(trace_.begin(), trace_.end(), std::back_inserter(out),
               [&](const nlohmann::json& j) { return j.value("ev", "") == kind; });
  return out;
}

}  // namespace mw::test

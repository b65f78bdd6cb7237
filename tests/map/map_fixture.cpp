#include "map_fixture.h"

#include <algorithm>
#include <utility>

#include "audio/music_state.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "platform/trace.h"
#include "shell/map/map_classes.h"
#include "shell/save_store.h"
#include "shell/shell_classes.h"

namespace mw::test {
namespace {
constexpr double icon_side = 40;
const SoundInfo any_sound{"", 2000};

Symbol symbol_of(const std::string& name, int frames, std::string class_name = {}) {
  Symbol s;
  s.name = name;
  s.total_frames = frames;
  s.class_name = std::move(class_name);
  return s;
}

Symbol boxed(const std::string& name, int frames, double w, double h) {
  Symbol s = symbol_of(name, frames);
  s.hit_box = Rect{0, 0, w, h};
  return s;
}

void stop_at(Symbol& s, int frame) { s.actions[frame].push_back(FrameAction{FrameAction::Kind::stop, {}}); }

// A layer placing `symbol` as `instance` on frames from..from + frames - 1.
void place(Symbol& parent, const std::string& symbol, const std::string& instance, double x = 0, double y = 0,
           int from = 1, int frames = 0) {
  Element e;
  e.symbol = symbol;
  e.instance_name = instance;
  e.matrix.tx = x;
  e.matrix.ty = y;
  Keyframe k;
  k.start = from;
  k.duration = frames > 0 ? frames : parent.total_frames - from + 1;
  k.element = e;
  k.run = 0;
  parent.layers.push_back(Layer{instance, {k}});
}

TextFieldDef text_def(const std::string& instance, double x, double y) {
  TextFieldDef t;
  t.instance_name = instance;
  t.box = {x, y, 30, 15};
  return t;
}

std::string numbered(const std::string& prefix, int n, const std::string& suffix = {}) {
  return prefix + std::to_string(n) + suffix;
}

void add(AssetPack& pack, Symbol s) { pack.symbols.emplace(s.name, std::move(s)); }

void add_main(AssetPack& pack) {
  Symbol door = symbol_of("door_clip", 12);
  stop_at(door, 1);
  add(pack, door);
  Symbol main = symbol_of("Main", 70, "Main");
  main.labels = {{"mem", 10}, {"map_frame", 20}, {"fit_frame", 30}, {"gym_frame", 40}, {"loc1", 50}, {"again", 60}};
  place(main, "map_screen", "map", 0, 0, 20, 10);
  place(main, "door_clip", "door_cl");
  add(pack, main);
}

void add_map_world(AssetPack& pack) {
  add(pack, symbol_of("bird", 800));
  Symbol submarine = symbol_of("submarine", 60);
  submarine.labels = {{"da", 60}};
  for (int frame : {1, 30, 60}) stop_at(submarine, frame);
  add(pack, submarine);
  Symbol boss = boxed("boss_icon", 2, icon_side, icon_side);
  stop_at(boss, 1);
  add(pack, boss);
  Symbol icon = boxed("level_icon", 2, icon_side, icon_side);
  stop_at(icon, 1);
  icon.texts = {text_def("score_tx", 5, 0), text_def("n_tx", 5, 20)};
  add(pack, icon);
  add(pack, boxed("telo", 1, icon_side, icon_side));
  Symbol decor = symbol_of("decor", 10);
  stop_at(decor, 1);
  place(decor, "telo", "telo");
  add(pack, decor);
  Symbol decor_layer = symbol_of("decor_layer", 1);
  for (int n = 1; n <= 46; ++n) {
    const bool on_icon = n == 1;
    place(decor_layer, "decor", numbered("obj_aim_", n), on_icon ? level_icon_x(1) : 50.0 * n,
          on_icon ? level_icon_y : decor_y);
  }
  add(pack, decor_layer);

  Symbol world = symbol_of("map_world", 1);
  place(world, "decor_layer", "map2");
  for (int n = 1; n <= 6; ++n) place(world, "bird", numbered("bird_", n));
  place(world, "submarine", "submarine_cl", 1500, 1100);
  for (int b = 1; b <= 4; ++b) place(world, "boss_icon", numbered("boss", b, "_cl"), boss_icon_x(b), boss_icon_y);
  for (int l = 1; l <= 20; ++l) place(world, "level_icon", numbered("icon_", l), level_icon_x(l), level_icon_y);
  add(pack, world);
}

void add_map_screen(AssetPack& pack) {
  add(pack, boxed("button", 1, 100, 40));
  add(pack, symbol_of("zone", 1));
  add(pack, symbol_of("button_frame", 1));
  Symbol screen = symbol_of("map_screen", 1, "Map");
  place(screen, "map_world", "maps_cl");
  place(screen, "button_frame", "frame_bt", 0, 440);
  place(screen, "button", "fitting_bt", 20, 450);
  place(screen, "button", "gym_bt", 140, 450);
  place(screen, "button", "menu_bt", 650, 460);
  place(screen, "zone", "panel_zone");
  add(pack, screen);
  for (const char* tip : {"tuto1_vaz", "tuto6_vaz", "tuto9_vaz", "tuto13_vaz", "go_gum_vaz", "go_gum2_vaz"})
    add(pack, symbol_of(tip, 1));
}

void add_figure(AssetPack& pack) {
  add(pack, symbol_of("outfit_layer", 201));
  Symbol part = symbol_of("figure_part", 20);
  for (const char* layer : {"h2", "w2", "s2", "b2", "sleeve_cl", "p2"}) place(part, "outfit_layer", layer);
  add(pack, part);
  Symbol figure = symbol_of("figure", 1);
  for (const char* p : {"head_cl", "hand_l_cl", "hand_r_cl", "body_cl", "foot1_cl", "foot2_cl", "tail_cl"})
    place(figure, "figure_part", p);
  for (const char* l : {"skirt_cl", "cloak_cl"}) place(figure, "outfit_layer", l);
  add(pack, figure);
}

// A row whose frame n shows the slots 1..n - offset of `slot` named prefix + number.
Symbol slot_row(const std::string& name, int frames, const std::string& slot, const std::string& prefix, int offset) {
  Symbol row = symbol_of(name, frames);
  for (int n = 1; n + offset <= frames; ++n) place(row, slot, numbered(prefix, n), 60.0 * n, 0, n + offset);
  return row;
}

void add_previews(AssetPack& pack) {
  add_figure(pack);
  add(pack, symbol_of("level_name", 20));
  add(pack, symbol_of("chest_slot", 2));
  add(pack, symbol_of("skill_icon", 13));
  add(pack, slot_row("chest_row", 3, "chest_slot", "c_", 0));
  add(pack, slot_row("wear_row", 12, "figure", "m_", 0));
  add(pack, slot_row("ability_row", 5, "skill_icon", "s_", 1));
  Symbol level = symbol_of("preview_level_table_vaz", 1);
  place(level, "button", "again_bt", -100, 200);
  place(level, "button", "close_bt", 250, -150);
  place(level, "level_name", "name_level_cl");
  place(level, "chest_row", "arr_chest", -300, -100);
  place(level, "wear_row", "arr_wear", -350, 0);
  place(level, "ability_row", "arr_aby", -300, 120);
  place(level, "ability_row", "arr_aby2", 50, 120);
  add(pack, level);

  add(pack, symbol_of("boss_name", 4));
  Symbol sketch = symbol_of("boss_sketch", 2);
  place(sketch, "boss_name", "s2");
  add(pack, sketch);
  Symbol boss = symbol_of("preview2_level_table_vaz", 1);
  place(boss, "button", "again_bt", -100, 200);
  place(boss, "button", "close_bt", 250, -150);
  place(boss, "boss_sketch", "boss_sketch");
  add(pack, boss);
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

double level_icon_x(int level) { return 60.0 * level; }
double boss_icon_x(int boss) { return 60.0 * boss; }

void MapTest::SetUp() {
  runtime::set_pack(std::make_shared<const AssetPack>(make_map_pack()));
  register_shell_classes();
  register_map_classes();
  audio_ = std::make_unique<NullAudio>([](std::string_view) { return &any_sound; });
  save_ = std::make_unique<Store>(std::string(save_store_name), make_memory_store_backend());
  Services& s = services();
  s.audio = audio_.get();
  s.store = [this](const std::string&) -> Store& { return *save_; };
  s.now_ms = [] { return 0.0; };
  s.random = [this] {
    random_state_ = random_state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(random_state_ >> 11) / 9007199254740992.0;
  };
  trace::set_sink([this](const std::string& line) { trace_.push_back(nlohmann::json::parse(line)); });
  reset_miss_count();
}

void MapTest::TearDown() {
  main = nullptr;
  runtime::reset();
  reset_music_state();
  trace::set_sink({});
  services() = Services{};
}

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
  main->goto_and_stop("map_frame");
}

Ref<Map> MapTest::map() const { return ref_cast<Map>(main->clip("map")); }

Ref<MovieClip> MapTest::icon(int level) const { return maps_cl()->clip("icon_" + std::to_string(level)); }

Ref<MovieClip> MapTest::panel_child() const {
  Ref<MovieClip> zone = map()->clip("panel_zone");
  return zone->num_children() == 1 ? ref_cast<MovieClip>(zone->child_at(0)) : nullptr;
}

std::string MapTest::panel_symbol() const {
  Ref<MovieClip> child = panel_child();
  return child && child->symbol() ? child->symbol()->name : "";
}

void MapTest::run_frames(int n) {
  for (int i = 0; i < n; ++i) {
    audio_->tick();
    runtime::stage().run_frame();
  }
}

void MapTest::run_until_screen_changes() {
  for (int i = 0; i < 20 && label() == "map_frame"; ++i) run_frames();
}

std::string MapTest::label() const { return main ? main->current_label() : ""; }

void MapTest::tap_at(double x, double y) {
  runtime::stage().pointer_down(x, y);
  runtime::stage().pointer_up(x, y);
}

void MapTest::tap(const Ref<DisplayObject>& target) {
  auto box = target->stage_bounds();
  ASSERT_TRUE(box.has_value());
  tap_at(box->x + box->w / 2, box->y + box->h / 2);
}

void MapTest::drag(double dx, double dy) {
  constexpr double from_x = 700, from_y = 400;
  Stage& stage = runtime::stage();
  stage.pointer_down(from_x, from_y);
  stage.pointer_move(from_x + dx, from_y + dy);
  run_frames();
  stage.pointer_up(from_x + dx, from_y + dy);
}

std::vector<nlohmann::json> MapTest::traced(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  std::copy_if(trace_.begin(), trace_.end(), std::back_inserter(out),
               [&](const nlohmann::json& j) { return j.value("ev", "") == kind; });
  return out;
}

}  // namespace mw::test

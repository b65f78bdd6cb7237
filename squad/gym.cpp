/*
 * Runs the gym screen from two sides: stage presses change the state and engine_f acts on it each
 * frame. A press chooses a cat, sends the chosen one home or starts a hold. During a hold engine_f
 * moves experience from the cat's pool into a stat; otherwise it walks the cats and follows the
 * pointer with hints and panel. The two sides share chose_cat, start_traning and cat_sost.
 * Training changes only the store in memory until stop_traning flushes it.
 */
#include "squad/gym.h"

#include <algorithm>
#include <array>

#include "platform/display/app_lifecycle.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "platform/services/trace.h"
#include "save/save_bounds.h"
#include "shell/cat_figure.h"
#include "shell/data_movie_clip.h"
#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "shell/screen_labels.h"
#include "squad/gym_training.h"

namespace mw {
namespace {
constexpr int gym_track = 5;
constexpr int gym_tutorial_flag = 8;
constexpr int coach_start_frames = 500;
constexpr int window_count = 3;

// Pose frames of the cat's pose clip.
constexpr int pose_walk = 1;
constexpr int pose_stand = 72;
constexpr int pose_tired = 73;

// Where the cats live and train.
constexpr std::array<double, 5> home_x = {0, 599, 489, 383, 278};  // by cat number
constexpr double home_y = 497;
constexpr double spot_x = 411, spot_y = 407;

// Frames of the machines and the zone hints.
constexpr int machine_idle = 1, machine_in_use = 2;
constexpr int hint_rest = 1, hint_shown = 36;

// The zones in their order: 1 attack, 2 hp, 3 speed.
constexpr std::array<CatStat, 4> zone_stat = {CatStat::attack, CatStat::attack, CatStat::hp, CatStat::speed};
constexpr std::array<const char*, 4> zone_machine = {"", "punch_cl", "dumb_cl", "tread_cl"};
constexpr int zone_count = 3;

// The panel lists hp first: texts and bars 1, 2, 3 are hp, attack, speed.
constexpr std::array<CatStat, 3> panel_order = {CatStat::hp, CatStat::attack, CatStat::speed};
constexpr int panel_no_cat = 5;
constexpr int bar_frames = 100;

// Cats 3 and 4 live left of the spot and walk right to it; cats 1 and 2 walk left.
bool lives_left_of_spot(int n) { return n >= 3; }

// One axis step of `step` toward `to`, never past it.
double step_toward(double from, double to, double step) {
  // Clamping lands the value exactly on the target, which the equality tests in walk depend on:
  // with 8 px left, a step of 12 moves 8.
  if (from < to) return std::min(from + step, to);
  if (from > to) return std::max(from - step, to);
  return from;
}
}  // namespace

Gym::Gym() : MovieClip("Gym"), main_tm(Main::timeline()) {
  music_->sounds_f(gym_track);
  Stage& stage = runtime::stage();
  // Presses come from the whole stage; map_drag_f finds what was hit by testing the telo_ and
  // zona_ clips.
  registrations_.add_event_listener(stage, event::mouse_down, this, &Gym::map_drag_f);
  registrations_.add_event_listener(stage, event::mouse_up, this, &Gym::map_up_f);
  // A press that never sees its release ends a hold as a release does.
  registrations_.add_event_listener(stage, event::pointer_cancel, this, &Gym::map_up_f);
  registrations_.add_event_listener(application_events(), event::deactivate, this, &Gym::map_up_f);
  registrations_.add_event_listener(*clip("menu_bt"), event::click, this, &Gym::bt_play_f);
  clip("coach_cl")->clip("c2")->goto_and_play(DataMovieClip::_rnd(coach_start_frames));
  registrations_.add_frame_handler(this, &Gym::engine_f);
  for (int n = 1; n <= cat_count; ++n) {
    Ref<MovieClip> cat = cat_clip(n);
    cat->set_x(home_x[static_cast<std::size_t>(n)]);
    cat->set_y(home_y);
    cat->goto_and_stop(1);
    pose_of(n)->goto_and_stop(pose_stand);
    load_dress(*figure::figure_of(*cat), n);
  }
  load_data(0);
  Store& sav = Main::sav();
  if (tuto_is(sav, gym_tutorial_flag, TutoState::not_yet)) start_tutorial(sav);
  start_fish();
}

// Each fish starts at its own random frame, so the windows do not move in step.
void Gym::start_fish() {
  Ref<MovieClip> bg = clip("bg_cl");
  for (int i = 1; i <= window_count; ++i) {
    Ref<MovieClip> window = bg->clip(numbered_name("window_", i));
    window->clip("fish_1")->goto_and_play(3 + DataMovieClip::_rnd(1000));
    window->clip("fish_2")->goto_and_play(3 + DataMovieClip::_rnd(1000));
    window->clip("fish_3")->goto_and_play(3 + DataMovieClip::_rnd(400));
  }
}

Ref<MovieClip> Gym::cat_clip(int n) const { return clip(numbered_name("cat", n, "_cl")); }
Ref<MovieClip> Gym::pose_of(int n) const { return cat_clip(n)->clip("cat1"); }

// Cats are numbered 1 to 4 here but indexed 0 to 3 in the store, so callers must rule out
// chose_cat 0 first.
double Gym::pool(int n) const { return save_pool(Main::sav(), n - 1); }

bool Gym::over(const char* name, int i) const { return DataMovieClip::_mo(clip(numbered_name(name, i))) == 1; }

void Gym::load_dress(MovieClip& figure, int n) { figure::dress_in_gym_uniform(figure, n); }

// ---- per frame ----

void Gym::engine_f() {
  // A hold takes over the frame: at a rate of 4, a pool of 200 drops to 196 and the zone's stat
  // gains 4.
  if (start_traning > 0) {
    for (int z = 1; z <= zone_count; ++z) clip(numbered_name("help_", z))->set_visible(false);
    Store& sav = Main::sav();
    const int k = chose_cat - 1;
    const std::string pool_key = cat_key(k, CatField::points_exp);
    sav.set(pool_key, pool(chose_cat) - speed_traning);
    Ref<MovieClip> panel = clip("panel_cl");
    for (int n = 1; n <= cat_count; ++n)
      panel->text_field(numbered_name("score", n, "_tx"))->set_text(num_to_text(to_int(pool(n))));
    const CatStat stat = zone_stat[static_cast<std::size_t>(start_traning)];
    sav.set(cat_stat_key(k, stat, CatStatField::ex), save_stat_or(sav, k, stat, CatStatField::ex, 0) + speed_traning);
    load_data2(chose_cat);
    if (!(pool(chose_cat) > 0)) {
      // The last step can overshoot, as with 2 left at 3 a frame, so the pool is set to exactly 0.
      // This must come before stop_traning, which flushes the store.
      sav.set(pool_key, 0);
      panel->text_field(numbered_name("score", chose_cat, "_tx"))->set_text("0");
      stop_traning();
    }
    // Leaving here pauses hover and walking during a hold: a cat on its way home waits and walks
    // on when the hold ends.
    return;
  }
  if (chose_cat != 0 && pool(chose_cat) > 0) show_hints_on_hover();
  for (int n = 1; n <= cat_count; ++n) clip(numbered_name("p_", n))->set_visible(false);
  show_panel_on_hover();
  for (int n = 1; n <= cat_count; ++n)
    if (n != chose_cat && over("telo_", n)) clip(numbered_name("p_", n))->set_visible(true);
  for (int n = 1; n <= cat_count; ++n) walk(n);
}

void Gym::show_hints_on_hover() {
  for (int z = 1; z <= zone_count; ++z) {
    Ref<MovieClip> hint = clip(numbered_name("help_", z));
    const bool pointed = over("zona_", z);
    // A hint starts only from its rest frame and is released only from its held frame. In between
    // its animation runs on, so a quick pass of the pointer does not cut it short.
    if (pointed && hint->current_frame() == hint_rest) hint->goto_and_play(hint_rest + 1);
    if (!pointed && hint->current_frame() == hint_shown) hint->play();
  }
}

void Gym::stop_hints() {
  for (int z = 1; z <= zone_count; ++z) clip(numbered_name("help_", z))->goto_and_stop(hint_rest);
}

void Gym::show_panel_on_hover() {
  for (int i = 1; i <= cat_count + 1; ++i) {
    if (i == chose_cat || !over("telo_", i)) continue;
    // With a cat chosen, the panel reloads only when the hovered area changes, and area 5 brings
    // the chosen cat back. With none chosen, area 5 has no cat to show and is skipped.
    if (chose_cat != 0 ? last_load_data != i : i != cat_count + 1) load_data(i);
  }
}

// The axes move separately, so a cat walks diagonally until one is done. Cat 1 has 188 px to the
// spot in x and 90 in y: at 12 a frame, y is done after 8 frames and x after 16, when it arrives.
void Gym::walk(int n) {
  Ref<MovieClip> cat = cat_clip(n);
  const double home = home_x[static_cast<std::size_t>(n)];
  const double step = sko_cat;
  switch (cat_sost[n]) {
    case to_spot:
      // Each cat walks only toward the spot's side of its home.
      if (lives_left_of_spot(n) ? cat->x() < spot_x : cat->x() > spot_x) cat->set_x(step_toward(cat->x(), spot_x, step));
      if (cat->y() > spot_y) cat->set_y(step_toward(cat->y(), spot_y, step));
      if (cat->x() == spot_x && cat->y() == spot_y) arrive(n, standing);
      break;
    case going_home:
      if (lives_left_of_spot(n) ? cat->x() > home : cat->x() < home) cat->set_x(step_toward(cat->x(), home, step));
      if (cat->y() < home_y) cat->set_y(step_toward(cat->y(), home_y, step));
      if (cat->x() == home && cat->y() == home_y) {
        arrive(n, at_home);
        // The choice is dropped only when all cats are back. A cat chosen meanwhile is not at
        // home, so the old cat's arrival leaves the new choice alone. The hints are reset here
        // because hover stops driving them once chose_cat is 0.
        if (all_cat_sost_0() == 1) {
          chose_cat = 0;
          stop_hints();
        }
      }
      break;
    case tired:
      if (figure::figure_of(*cat)->on_last_frame()) arrive(n, standing);
      break;
    default:
      break;
  }
}

void Gym::arrive(int n, int state) {
  cat_sost[n] = state;
  // The pose comes first because its frame decides which figure the cat shows; that figure is then
  // looked up and dressed.
  pose_of(n)->goto_and_stop(pose_stand);
  load_dress(*figure::figure_of(*cat_clip(n)), n);
}

int Gym::all_cat_sost_0() const {
  for (int n = 1; n <= cat_count; ++n)
    if (cat_sost[n] != at_home) return 0;
  return 1;
}

// ---- input ----

void Gym::map_drag_f() {
  const auto sendable = [this](int n) {
    return cat_sost[n] == to_spot || cat_sost[n] == standing || cat_sost[n] == tired;
  };
  if (chose_cat != 0 && over("telo_", cat_count + 1) && sendable(chose_cat)) send_home(chose_cat);
  for (int n = 1; n <= cat_count; ++n) {
    if (!(pool(n) > 0) || n == chose_cat || !over("telo_", n)) continue;
    // Cats that are out are sent home before choose marks cat n as to_spot; in the other order
    // this loop would send the new cat home too.
    for (int other = 1; other <= cat_count; ++other)
      if (sendable(other)) send_home(other);
    choose(n);
  }
  if (chose_cat == 0 || !(pool(chose_cat) > 0)) return;
  for (int z = 1; z <= zone_count; ++z)
    if (over("zona_", z)) start_hold(z);
}

void Gym::send_home(int n) {
  // chose_cat stays set on purpose of the walk back: walk clears it once every cat is home.
  cat_sost[n] = going_home;
  Ref<MovieClip> figure = figure::figure_of(*cat_clip(n));
  figure->goto_and_stop(1);
  load_dress(*figure, n);
}

void Gym::choose(int n) {
  chose_cat = n;
  // Needs chose_cat to be set already. The rate then holds until stop_traning sets the next one,
  // however far the pool drains: a pool of 1000 trains at 8 a frame throughout.
  set_speed();
  // The panel shows the cat about to train, so its numbers appear under it at once.
  load_data(n);
  clip(numbered_name("p_", n))->set_visible(false);
  cat_sost[n] = to_spot;
  pose_of(n)->goto_and_stop(pose_walk);
  load_dress(*figure::figure_of(*cat_clip(n)), n);
}

void Gym::start_hold(int zone) {
  start_traning = zone;
  cat_clip(chose_cat)->set_visible(false);
  Ref<MovieClip> machine = clip(zone_machine[static_cast<std::size_t>(zone)]);
  // The machine must be on its in-use frame before the figure inside it is looked up.
  machine->goto_and_stop(machine_in_use);
  clip("coach_cl")->set_visible(false);
  const Store& sav = Main::sav();
  const int k = chose_cat - 1;
  Ref<MovieClip> figure;
  if (zone == 1) {
    figure = machine->clip("p2");
  } else if (zone == 2) {
    figure = machine->clip("d2");
    // The weight, like the pace below, is read once as the hold begins, so a level-up during the
    // hold shows from the next one. An hp level of 24 gives frame 3.
    figure->clip("d3")->goto_and_stop(gym::dumbbell_frame(gym::read_stat(sav, k, CatStat::hp).level));
  } else {
    Ref<MovieClip> pace = machine->clip("t2")->clip("cat1");
    pace->goto_and_stop(gym::treadmill_pace(gym::read_stat(sav, k, CatStat::speed).level));
    figure = pace->clip("cat2");
  }
  load_dress(*figure, chose_cat);
  figure::show_face(*figure, figure::face_effort);
  stop_hints();
  trace::emit("gym", {{"op", "hold"}, {"cat", chose_cat}, {"stat", gym::stat_name(zone_stat[static_cast<std::size_t>(zone)])}});
}

void Gym::map_up_f() {
  // A hold that emptied the pool has already ended itself, so the release that follows finds
  // start_traning at 0 and does nothing.
  if (start_traning > 0) stop_traning();
}

void Gym::stop_traning() {
  flush_save();
  pose_of(chose_cat)->goto_and_stop(pose_tired);
  Ref<MovieClip> figure = figure::figure_of(*cat_clip(chose_cat));
  load_dress(*figure, chose_cat);
  cat_sost[chose_cat] = tired;
  figure::show_face(*figure, figure::face_tired);
  set_speed();
  // This returns engine_f to hover and walking. chose_cat stays set, so the same cat can train
  // again at once if its pool is not empty.
  start_traning = 0;
  for (int z = 1; z <= zone_count; ++z) clip(zone_machine[static_cast<std::size_t>(z)])->goto_and_stop(machine_idle);
  for (int n = 1; n <= cat_count; ++n) cat_clip(n)->set_visible(true);
  for (int z = 1; z <= zone_count; ++z) clip(numbered_name("help_", z))->set_visible(true);
  clip("coach_cl")->set_visible(true);
  trace::emit("gym", {{"op", "release"}, {"cat", chose_cat}, {"pool", pool(chose_cat)}});
}

void Gym::set_speed() { speed_traning = gym::training_rate(pool(chose_cat)); }

// ---- panel ----

void Gym::load_data(int p) {
  last_load_data = p;
  Ref<MovieClip> panel = clip("panel_cl");
  // With chose_cat 3, p 5 gives k 2 and so panel frame 3. With no cat chosen k is -1, and the
  // pools are shown instead.
  const int k = p == cat_count + 1 ? chose_cat - 1 : p - 1;
  if (p <= 0 || p > cat_count + 1 || k < 0) {
    panel->goto_and_stop(panel_no_cat);
    for (int n = 1; n <= cat_count; ++n)
      panel->text_field(numbered_name("score", n, "_tx"))->set_text(num_to_text(to_int(pool(n))));
    for (int i = 1; i <= 3; ++i) {
      panel->text_field(numbered_name("stat", i, "_tx"))->set_text("0");
      Ref<MovieClip> bar = panel->clip(numbered_name("skala", i));
      bar->goto_and_stop(1);
      bar->text_field("stat_tx")->set_text("0");
    }
    return;
  }
  panel->goto_and_stop(k + 1);
  draw_cat_numbers(k);
}

void Gym::load_data2(int n) {
  Store& sav = Main::sav();
  const int k = n - 1;
  // All three stats are tested although a hold feeds one; only a stat that levelled up is written
  // back.
  for (CatStat stat : panel_order) {
    gym::StatTraining value = gym::read_stat(sav, k, stat);
    if (!gym::level_up(value)) continue;
    gym::write_stat(sav, k, stat, value);
    trace::emit("train", {{"cat", n}, {"stat", gym::stat_name(stat)}, {"level", to_int(value.level)}});
  }
  draw_cat_numbers(k);
}

void Gym::draw_cat_numbers(int k) {
  const Store& sav = Main::sav();
  Ref<MovieClip> panel = clip("panel_cl");
  for (std::size_t i = 0; i < panel_order.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const gym::StatTraining value = gym::read_stat(sav, k, panel_order[i]);
    panel->text_field(numbered_name("stat", row, "_tx"))->set_text(num_to_text(to_int(value.level)));
    Ref<MovieClip> bar = panel->clip(numbered_name("skala", row));
    // Progress 10 of 25 gives frame 40. Progress 0 is lifted to 1, the first frame, and stored
    // progress above its threshold stops at 100.
    bar->goto_and_stop(std::clamp(to_int(value.progress / value.threshold * bar_frames), 1, bar_frames));
    bar->text_field("stat_tx")->set_text(num_to_text(to_int(value.level + 1)));
  }
}

// ---- tutorial ----

void Gym::start_tutorial(Store& sav) {
  // Marked and flushed before the first tip appears, so leaving halfway does not start the
  // tutorial again.
  set_tuto(sav, gym_tutorial_flag, TutoState::shown);
  flush_save();
  tuto_cl = DataMovieClip::_sp(tuto_cl, "tuto10_vaz", clip("panel_zone"), 0, 0);
  registrations_.add_frame_handler(this, &Gym::tuto10_f);
}

void Gym::replace_tip(const char* tip) {
  Ref<MovieClip> zone = clip("panel_zone");
  DataMovieClip::_re(tuto_cl, zone);
  tuto_cl = DataMovieClip::_sp(tuto_cl, tip, zone, 0, 0);
}

void Gym::tuto10_f() {
  // Polls each frame until a cat is chosen, then hands over to tuto11_f, so one tutorial handler
  // runs at a time.
  if (chose_cat == 0) return;
  replace_tip("tuto11_vaz");
  registrations_.remove_frame_handler(this, &Gym::tuto10_f);
  registrations_.add_frame_handler(this, &Gym::tuto11_f);
}

void Gym::tuto11_f() {
  if (start_traning == 0) return;
  replace_tip("tuto12_vaz");
  registrations_.remove_frame_handler(this, &Gym::tuto11_f);
}

// ---- the store ----

void Gym::flush_save() {
  Store& sav = Main::sav();
  // A damaged number the screen has read bounded reaches the disk bounded, never as it was.
  store_bounded_numbers(sav);
  sav.flush();
}

// ---- leaving ----

void Gym::bt_play_f() { door::start(this, &Gym::go_to_game_f, screen_label::map); }

void Gym::go_to_game_f() { door::leave_at_change_frame(this, &Gym::go_to_game_f); }

void Gym::delete_f() {
  // The stage and the application events outlive the screen, so their handlers must be removed
  // before it goes.
  registrations_.clear();
  music_->stop_f();
}

}  // namespace mw

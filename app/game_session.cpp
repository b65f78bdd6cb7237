/*
 * Builds one run of the game from the pack, the level files, the stores and the services, then
 * drives it tick by tick without a window or in one. run_game calls start() first and goes on only
 * when it succeeds, because the run functions need the loop created there. The loop's on_tick hook
 * leads to tick_services, and pictures are rendered after a tick; outputs_complete then decides
 * whether the run produced what was asked for. The services, trace sink and load progress source
 * are global and point into the session, so the destructor clears them and two sessions must not
 * overlap.
 */
#include "app/game_session.h"

#include <iostream>

#include "app/game_classes.h"
#include "app/level_content.h"
#include "app/link_settings.h"
#include "app/paths.h"
#include "app/script.h"
#include "level/content/level_library.h"
#include "host/host.h"
#include "host/host_settings.h"
#include "host/movie_loader.h"
#include "host/os_flags.h"
#include "host/trelby_main.h"
#include "platform/curl/http_curl.h"
#include "platform/display/app_lifecycle.h"
#include "platform/display/frame_loop.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/null/audio_null.h"
#include "platform/null/http_null.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/sdl/audio_sdl.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/image_decode.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/window.h"
#include "platform/services/audio.h"
#include "platform/services/http.h"
#include "platform/services/log.h"
#include "platform/services/main_queue.h"
#include "platform/services/services.h"
#include "platform/services/trace.h"
#include "platform/services/url_opener.h"
#include "save/save_store.h"
#include "shell/direct_start.h"
#include "shell/load_progress.h"

namespace mw {
namespace {
// A double, so a tick rate that does not divide 1000 keeps its fraction: 30 ticks a second would
// give 33.33 ms, not 33.
constexpr double tick_ms = 1000.0 / FrameLoop::tick_rate;
// Bytes of the pack read per tick while the preloader shows: spreads even a small pack over
// several frames, and keeps a large one from stalling a frame.
constexpr std::size_t load_chunk = 256 * 1024;

Clock make_clock(const Options& o) {
  if (!o.date.empty()) {
    // A date that does not parse falls through to the cases below, since a constructor's helper
    // has no way to report it; start() rejects the same text before the clock is put to use.
    if (auto t = parse_civil_time(o.date)) return Clock(civil_to_ms(*t));
  }
  // Headless time is virtual even without a date: it starts at the wall clock and then only
  // advances with the ticks, so runs do not depend on the machine's speed.
  if (o.headless) return Clock(Clock().now_ms());
  return Clock();
}

// An explicit seed wins, even 0, because the test is for presence and not for value. Without one,
// a headless run takes the fixed seed 1 so that it can be repeated, and a windowed run takes the
// time.
unsigned long long make_seed(const Options& o) {
  if (o.seed) return *o.seed;
  if (o.headless) return 1;
  return static_cast<unsigned long long>(Clock().now_ms());
}
}  // namespace

GameSession::GameSession(const Options& options)
    : options_(options), clock_(make_clock(options)), shots_taken_(options.screenshots.size(), false) {}

// The host movie closes first, while the audio, HTTP and store objects it was given still exist.
// The globals that hold `this` or raw pointers to members are cleared next, before the members
// themselves are destroyed. This also runs after a start() that failed halfway, hence the null
// test.
GameSession::~GameSession() {
  if (host_root_) host_root_->close();
  host_root_ = nullptr;
  host::clear_packaged_movies();
  set_load_progress_source({});
  set_direct_start(std::nullopt);
  application_events().remove_all_listeners();
  runtime::reset();
  services() = Services{};
  trace::set_sink({});
}

// The order of the steps matters: each uses what earlier ones made, such as the stores before the
// direct start and the services before the host movie. A failure returns at once and leaves what
// was already set up to the destructor.
bool GameSession::start(std::string& error) {
  if (!options_.date.empty() && !parse_civil_time(options_.date)) {
    error = "--date needs YYYY-MM-DDTHH:MM:SS, got " + options_.date;
    return false;
  }
  // The sink is set before the pack and levels load, so lines traced during the rest of the start
  // reach it as well.
  if (!options_.trace_file.empty()) {
    if (options_.trace_file == "-") {
      trace::set_sink([](const std::string& line) { std::cout << line << '\n'; });
    } else {
      trace_file_.open(options_.trace_file, std::ios::out | std::ios::trunc);
      if (!trace_file_) {
        error = "cannot write the trace file " + options_.trace_file;
        return false;
      }
      trace::set_sink([this](const std::string& line) { trace_file_ << line << '\n'; });
    }
  }
  try {
    pack_ = std::make_shared<const AssetPack>(load_asset_pack(asset_dir(options_)));
  } catch (const AssetPackError& e) {
    error = e.what();
    return false;
  }
  runtime::set_pack(pack_);
  try {
    content::install_levels(content::read_level_folder(levels_dir(options_)));
  } catch (const content::LevelFileError& e) {
    error = e.what();
    return false;
  }
  try {
    load_ = std::make_unique<PackReader>(asset_dir(options_));
  } catch (const AssetPackError& e) {
    error = e.what();
    return false;
  }
  // The callback reads load_ and load_done_ each time it is asked, so the preloader sees the
  // progress that tick_services makes.
  set_load_progress_source([this] {
    LoadProgress p;
    p.loaded = static_cast<double>(load_->loaded_bytes());
    p.total = static_cast<double>(load_->total_bytes());
    p.complete = load_done_;
    return p;
  });

  load_link_settings(data_dir(options_));
  random_ = std::make_unique<Random>(make_seed(options_));
  stores_ = std::make_unique<StoreShelf>(data_dir(options_));
  auto pack = pack_;
  // The lookup returns a pointer to the one SoundInfo it holds, so the next successful lookup
  // through the same copy overwrites the result. The captured shared pointer keeps the pack alive
  // as long as the lookup.
  SoundLookup lookup = [pack, info = SoundInfo{}](std::string_view name) mutable -> const SoundInfo* {
    const SoundDef* s = pack->sound(name);
    if (!s) return nullptr;
    info = SoundInfo{s->file, s->length_ms};
    return &info;
  };
  host::HostSettings host_settings = host::load_host_settings(data_dir(options_));
  // A config address from the options replaces both platform addresses, so it applies whichever
  // one the OS flags select below.
  if (!options_.config_url.empty()) host_settings.urlJsonAndroid = host_settings.urlJsonIOS = options_.config_url;
  const std::string platform_code = options_.platform.empty() ? services().platform_code : options_.platform;
  const host::OsFlags os = host::os_flags(platform_code);
  HttpLimits http_limits;
  // The limits must be read here, since host_settings is moved into the host movie at the end of
  // start().
  http_limits.timeout = std::chrono::milliseconds(static_cast<long long>(host_settings.http_timeout_ms));
  if (options_.headless) {
    audio_ = std::make_unique<NullAudio>(lookup);
    // A headless run reaches the network only when it is given a config address to ask.
    if (host_settings.urlJson(os).empty()) {
      http_ = std::make_unique<NullHttpClient>();
    } else {
      http_ = make_curl_http_client(http_limits);
    }
    set_url_launcher({});
  } else {
    audio_ = make_sdl_audio(lookup);
    http_ = make_curl_http_client(http_limits);
  }

  Services& s = services();
  // These are borrowed pointers; the session owns the objects, and the lambdas below capture
  // `this` in the same way.
  s.audio = audio_.get();
  s.http = http_.get();
  s.store = [this](const std::string& name) -> Store& { return stores_->open(name); };
  s.now_ms = [this] { return clock_.now_ms(); };
  s.random = [this] { return random_->next(); };
  s.platform_code = platform_code;
  s.config_url = options_.config_url;

  Stage& stage = runtime::stage();
  stage.set_frame_rate(pack_->frame_rate);
  loop_ = std::make_unique<FrameLoop>(stage);
  loop_->on_tick = [this] { tick_services(); };

  // Armed before the game movie is created, and after stores_ exists, because the check looks into
  // the save store.
  if (options_.run && !prepare_direct_start(*options_.run, error)) return false;
  register_game_classes();
  // The host movie is the root: it loads the game movie from the pack beneath its own clips.
  host::register_packaged_movie(host::TrelbyMain::game_movie, [pack = pack_] {
    // The copied pack pointer keeps the pack alive until the destructor clears the registered
    // movies.
    Ref<MovieClip> game = runtime::create_clip(pack->main_symbol);
    game->set_name("root");
    return game;
  });
  // The host gets the same clock, stores and random source as the game's services, so both share
  // one time and draw from one random sequence.
  host_root_ = make<host::TrelbyMain>(
      host::HostContext{stage, *audio_, *http_, s.store, s.now_ms, os, stage.stage_width(), nullptr, decode_image, s.random},
      std::move(host_settings));
  host_root_->set_name("host");
  stage.add_child(host_root_);
  return true;
}

// Requires an existing save, recognised by the game_ex key, and a level file for the level to be
// built. The choice is armed only after both checks pass, so a refused run leaves nothing set.
bool GameSession::prepare_direct_start(const RunChoice& run, std::string& error) {
  const std::string option = (run.boss ? "--boss " : "--level ") + std::to_string(run.number);
  if (!stores_->open(std::string(save_store_name)).has(game_ex_key)) {
    error = option + ": no game: use edit-store";
    return false;
  }
  // A boss run builds level 1's plain scene around its arena; the final boss's run replays the
  // end of level 20.
  constexpr int final_boss = 4, final_level = 20;
  // `--level 7` needs level 7, `--boss 2` needs level 1 and `--boss 4` needs level 20.
  const int level = !run.boss ? run.number : run.number == final_boss ? final_level : 1;
  if (!level_has_content(level)) {
    error = option + ": " + (run.boss && level == final_level ? "the final boss's run plays the end of level 20, and " : "") +
            "level " + std::to_string(level) + " has no level file (" + content::level_file_name(level) + " in " +
            levels_dir(options_) + ")";
    return false;
  }
  set_direct_start(run);
  return true;
}

void GameSession::tick_services() {
  // Time moves first, so the audio, the host's poll and the loading step of this tick work with
  // the new time.
  clock_.advance_ms(tick_ms);
  if (audio_) audio_->tick();
  if (host_root_) host_root_->host().poll();
  // load_done_ is set once and stays set, which keeps the reader from being stepped after it has
  // finished or failed. After a failure the progress counts as complete even if loaded is below
  // total.
  if (load_ && !load_done_) {
    try {
      load_done_ = load_->step(load_chunk);
    } catch (const AssetPackError& e) {
      // The pack was parsed at start; a media file that vanished since only ends the progress.
      log_line(e.what());
      load_done_ = true;
    }
  }
}

std::string GameSession::current_screen() const {
  const Ref<MovieClip> game = host_root_ ? host_root_->game() : Ref<MovieClip>();
  return game ? game->current_label() : "";
}

// Renders the files queued by the runner's screenshot hook. The queue is emptied even after a
// failure, so no picture is tried again on the next tick.
bool GameSession::take_script_screenshots() {
  bool ok = true;
  // render_shot stands on the left of `&&` so that one failed picture does not skip the rest.
  for (const std::string& file : script_shots_) ok = render_shot(file) && ok;
  script_shots_.clear();
  return ok;
}

bool GameSession::render_shot(const std::string& file) {
  std::string error;
  if (render_to_png(runtime::stage(), *pack_, file, error)) return true;
  log_line("screenshot " + file + " failed: " + error);
  return false;
}

bool GameSession::take_screenshots(long long tick) {
  bool ok = true;
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    const Screenshot& shot = options_.screenshots[i];
    if (shot.frame != tick) continue;
    // Marked before rendering: the flag means the tick was reached, while a failed write is
    // reported through the return value. outputs_complete can then name only the shots whose tick
    // never came.
    shots_taken_.at(i) = true;
    ok = render_shot(shot.file) && ok;
  }
  return ok;
}

// Returns 0 for a complete run, 1 when a picture or the trace failed, 2 for a script that cannot
// be read or parsed and 3 for a script that fails while running.
int GameSession::run_headless(const HeadlessHooks& hooks) {
  std::unique_ptr<ScriptRunner> script;
  if (!options_.script_file.empty()) {
    std::string text, error;
    if (!read_script_file(options_.script_file, text, error)) {
      std::cerr << "mewrance: " << error << '\n';
      return 2;
    }
    auto steps = parse_script(text, error);
    if (!steps) {
      std::cerr << "mewrance: " << error << '\n';
      return 2;
    }
    ScriptRunner::Hooks runner_hooks;
    runner_hooks.stage = &runtime::stage();
    runner_hooks.current_screen = [this] { return current_screen(); };
    runner_hooks.activate = notify_app_activate;
    runner_hooks.deactivate = notify_app_deactivate;
    runner_hooks.screenshot = [this](const std::string& file) { script_shots_.push_back(file); };
    script = std::make_unique<ScriptRunner>(std::move(*steps), runner_hooks);
  }
  // Tracing costs time, so lines are made only when someone reads them.
  if (script || hooks.observe) {
    // `hooks` is captured by reference and the runner as a raw pointer, so the observer must not
    // outlive this call.
    trace::set_observer([runner = script.get(), &hooks](const nlohmann::ordered_json& line) {
      if (runner) runner->observe(line);
      if (hooks.observe) hooks.observe(line);
    });
  }
  // The runner goes with this function; so must the observer that points at it.
  struct ObserverGuard {
    ~ObserverGuard() { trace::set_observer({}); }
  } observer_guard;
  // Without a frame limit or a script, the last picture sets the length: shots at 5 and 12 run
  // ticks 1 to 12, and no shots means no tick at all.
  long long last_shot = 0;
  for (const auto& s : options_.screenshots) last_shot = std::max(last_shot, s.frame);
  // -1 stands for no limit. A limit of 10 runs ticks 1 to 10, and 0 runs none.
  long long limit = options_.frames ? *options_.frames : -1;
  bool shots_ok = true;
  for (long long tick = 1;; ++tick) {
    if (limit >= 0 && tick > limit) break;
    if (script) {
      // The script acts before the loop's tick, so its input takes effect in the same tick and its
      // pictures, rendered below, show the result.
      auto status = script->on_tick(tick);
      if (status == ScriptRunner::Status::failed) {
        std::cerr << "mewrance: " << script->error() << '\n';
        return 3;
      }
      // With a frame limit, a finished script does not end the run; without one, the run still
      // goes on until the last picture is taken.
      if (status == ScriptRunner::Status::done && limit < 0 && tick > last_shot) break;
    } else if (limit < 0 && tick > last_shot) {
      break;
    }
    loop_->tick();
    shots_ok = take_screenshots(tick) && shots_ok;
    shots_ok = take_script_screenshots() && shots_ok;
    if (hooks.after_tick && !hooks.after_tick(tick)) break;
  }
  shots_ok = take_script_screenshots() && shots_ok;  // asked for in the tick the script ended
  main_queue().drain();
  return outputs_complete() && shots_ok ? 0 : 1;
}

bool GameSession::outputs_complete() {
  bool ok = true;
  for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
    // A shot is reported here when the run ended early, for example one for tick 50 in a run
    // limited to 20 frames.
    if (shots_taken_[i]) continue;
    const Screenshot& shot = options_.screenshots[i];
    std::cerr << "mewrance: the screenshot " << shot.file << " was not taken: the run ended before tick "
              << shot.frame << '\n';
    ok = false;
  }
  // A full disk shows only when the buffered lines go out; a trace cut short is a failed run.
  if (trace_file_.is_open()) {
    trace_file_.flush();
    if (!trace_file_) {
      std::cerr << "mewrance: cannot write the trace file " << options_.trace_file << '\n';
      ok = false;
    }
  } else if (options_.trace_file == "-") {
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "mewrance: cannot write the trace to the standard output\n";
      ok = false;
    }
  }
  return ok;
}

int GameSession::run_window() {
  std::string error;
  WindowOptions window_options;
  SdlWindow* window_ptr = nullptr;
  window_options.on_activate = notify_app_activate;
  window_options.on_deactivate = notify_app_deactivate;
  // window_ptr is captured by reference because the window does not exist yet; it is filled in
  // after open() and before run(), and stays null-checked until then.
  window_options.after_tick = [this, &window_ptr] {
    long long tick = loop_->ticks();
    // Kept in a member, since this callback has no result through which a failed picture could
    // reach the exit code.
    if (!take_screenshots(tick)) window_shots_ok_ = false;
    if (options_.frames && tick >= *options_.frames && window_ptr) window_ptr->request_quit();
  };
  auto window = SdlWindow::open(runtime::stage(), *pack_, std::move(window_options), error);
  if (!window) {
    std::cerr << "mewrance: " << error << '\n';
    return 1;
  }
  window_ptr = window.get();
  window->run(*loop_);
  return outputs_complete() && window_shots_ok_ ? 0 : 1;
}

int run_game(const Options& options) {
  // Without a display the game says so before anything else starts, the audio device included,
  // instead of running where nobody sees it.
  std::unique_ptr<DisplayConnection> display;
  if (!options.headless) {
    display = DisplayConnection::open();
    if (!display) {
      std::cerr << "no display: use --headless, or run under xvfb-run\n";
      return 1;
    }
  }
  // Constructed after `display`, so the session is torn down while the display connection is still
  // open.
  GameSession session(options);
  std::string error;
  if (!session.start(error)) {
    std::cerr << "mewrance: " << error << '\n';
    return 2;
  }
  return options.headless ? session.run_headless() : session.run_window();
}

}  // namespace mw

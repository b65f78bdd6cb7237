#pragma once
// One run of the app: services wired to real or null backends, the pack loaded, the game
// movie on the stage, and the loop driven headless (virtual time) or in a window.
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/store_shelf.h"
#include "platform/display/movie_clip.h"
#include "platform/pack/asset_pack.h"
#include "platform/pack/pack_reader.h"
#include "platform/services/clock.h"
#include "platform/services/trace.h"

namespace mw {

class Audio;
class HttpClient;
class FrameLoop;
namespace host {
class TrelbyMain;
}

class GameSession {
 public:
  explicit GameSession(const Options& options);
  ~GameSession();

  // Loads the pack and builds the game; false with a message when it cannot.
  bool start(std::string& error);
  // What an in-process driver of a headless run (the proof search) adds: it sees every trace
  // line and the end of every tick, and after_tick answering false ends the run there.
  struct HeadlessHooks {
    trace::Observer observe;
    std::function<bool(long long tick)> after_tick;
  };
  int run_headless(const HeadlessHooks& hooks = {});
  int run_window();

 private:
  void tick_services();
  // Checks that the run of --level or --boss can start and arms it; false with the reason.
  bool prepare_direct_start(const RunChoice& run, std::string& error);
  bool take_screenshots(long long tick);
  // The pictures the script asked for in this tick.
  bool take_script_screenshots();
  // Writes a picture of the stage to `file`; false (and a log line) when it cannot.
  bool render_shot(const std::string& file);
  // Whether every screenshot was taken and the trace written in full (reports what was not).
  bool outputs_complete();
  std::string current_screen() const;

  Options options_;
  std::ofstream trace_file_;
  std::shared_ptr<const AssetPack> pack_;
  Clock clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<StoreShelf> stores_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<FrameLoop> loop_;
  // The host movie's root: the program's root on the stage, with the game movie beneath it.
  Ref<host::TrelbyMain> host_root_;
  // Reads the pack's bytes over the first frames so that the preloader shows a real load.
  std::unique_ptr<PackReader> load_;
  bool load_done_ = false;
  std::vector<bool> shots_taken_;
  std::vector<std::string> script_shots_;
  bool window_shots_ok_ = true;
};

}  // namespace mw

#include "tools/prove/proof_run.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/edit_store_command.h"
#include "app/game_session.h"
#include "app/options.h"
#include "level/game.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/log.h"
#include "save/save_store.h"
#include "tools/prove/proof_settings.h"

namespace mw::proof {
namespace {
namespace fs = std::filesystem;

constexpr int up_key = 38;
// Ticks without a move outside a battle after which the squad counts as stopped for good.
constexpr long long still_limit = 300;
// Ticks after the run handlers start by which the goal must be reached (ten minutes of play).
constexpr long long time_limit = 36000;
// Scenes are 765 px wide, columns 45 px, rows 60 px up from the ground line at y 475.
constexpr double scene_width = 765;
constexpr double column_width = 45;
constexpr double row_height = 60;
constexpr double ground_y = 475;

// The level screen on the stage, if one is there.
Game* find_game(DisplayObject& o) {
  if (auto* game = dynamic_cast<Game*>(&o)) return game;
  Container* c = o.as_container();
  if (!c) return nullptr;
  for (const auto& child : c->children())
    if (Game* game = find_game(*child)) return game;
  return nullptr;
}

std::string place_of(const Game& game) {
  Ref<MovieClip> lead = game.leader();
  const double x = game.dist_x - scene_width + (lead ? lead->x() : DataGame::cat_i_x[0]);
  const double scene = std::floor(x / scene_width);
  const double column = std::floor((x - scene * scene_width) / column_width) + 1;
  const double row = std::round((ground_y - game.cat1_const_y) / row_height);
  std::ostringstream out;
  out << "scene " << scene + 1 << ", column " << column << ", row " << row;
  return out.str();
}

// Follows one attempt tick by tick: the end, the progress and where the squad is.
class Watch {
 public:
  explicit Watch(int level) : goal_(goal_op(level)) {}

  void observe(const nlohmann::ordered_json& line) {
    const std::string ev = line.value("ev", "");
    if (ev == "fall") finish(Attempt::End::fall);
    if (ev == "element") {
      what_ = line.value("what", "") + " " + std::to_string(line.value("id", 0));
      what_tick_ = tick_;
    }
    if (ev != "run") return;
    const std::string op = line.value("op", "");
    if (op == "go" && base_ < 0) base_ = tick_ + 1;  // the script's next step counts from there
    if (op == "finish") finished_ = true;
    if (op == "defeat") finish(Attempt::End::defeat);
    if (op == goal_) finish(Attempt::End::goal);
  }

  // After loop tick `tick`; false ends the attempt.
  bool after_tick(long long tick) {
    tick_ = tick + 1;
    Game* game = find_game(runtime::stage());
    if (game) place_ = place_of(*game);
    if (ended_) return false;
    if (base_ < 0 || !game) return true;
    const long long next = tick_ - base_;
    if (next >= 0) {
      if (static_cast<std::size_t>(next) >= a_.chances.size()) a_.chances.resize(static_cast<std::size_t>(next) + 1, false);
      a_.chances[static_cast<std::size_t>(next)] = game->may_jump();
    }
    track(*game);
    if (!finished_ && still_ >= still_limit) finish(Attempt::End::stopped);
    if (next > time_limit) finish(Attempt::End::out_of_time);
    return !ended_;
  }

  Attempt result() {
    a_.end = ended_ ? end_ : Attempt::End::broken;
    a_.end_offset = base_ < 0 ? 0 : tick_ - base_;
    a_.where = place_;
    if (!what_.empty() && tick_ - what_tick_ <= still_limit + 60) a_.what = what_;
    return a_;
  }

 private:
  void finish(Attempt::End end) {
    if (ended_) return;
    ended_ = true;
    end_ = end;
  }

  void track(const Game& game) {
    Ref<MovieClip> lead = game.leader();
    const double x = game.dist_x + (lead ? lead->x() : 0);
    if (have_x_) {
      const double moved = x - last_x_;
      // A teleport flight carries the squad wherever its pad leads; only running counts.
      if (!game.teleball_cl) a_.progress += game.speed_game >= 0 ? moved : -moved;
      still_ = (std::abs(moved) < 1e-9 && !game.battle_mode) ? still_ + 1 : 0;
    }
    last_x_ = x;
    have_x_ = true;
  }

  std::string goal_;
  Attempt a_;
  bool ended_ = false;
  Attempt::End end_ = Attempt::End::broken;
  long long tick_ = 1;
  long long base_ = -1;
  bool finished_ = false;
  bool have_x_ = false;
  double last_x_ = 0;
  long long still_ = 0;
  std::string place_ = "the level screen not reached";
  std::string what_;
  long long what_tick_ = 0;
};

}  // namespace

bool make_proof_save(const std::string& dir, std::string& error) {
  Options o;
  o.command = "edit-store";
  o.data_dir = dir;
  o.args.push_back(std::string(save_store_name));
  for (const char* a : save_assignments) o.args.push_back(a);
  std::ostringstream out, err;
  if (run_edit_store(o, out, err) == 0) return true;
  error = err.str();
  return false;
}

std::string proof_script(int level, const Jumps& jumps) {
  std::ostringstream s;
  s << "# Level " << level << ": the start tap, then the UP key at each jump.\n"
    << "0 wait-screen loc1\n+30 tap 400 300\n+1 wait-trace run op=go\n";
  long long at = 0;  // the tick of the step before, counted from the go step
  for (long long j : jumps) {
    s << "+" << (j - at) << " key-down " << up_key << "\n+1 key-up " << up_key << "\n";
    at = j + 1;
  }
  s << "+1 wait-trace run op=" << goal_op(level) << " " << time_limit + still_limit << "\n";
  return s.str();
}

Attempt play(const ProofSetup& setup, const Jumps& jumps) {
  const fs::path run_dir = fs::path(setup.work_dir) / "attempt";
  std::error_code ec;
  fs::remove_all(run_dir, ec);
  fs::copy(setup.save_dir, run_dir, fs::copy_options::recursive, ec);
  Attempt broken;
  if (ec) {
    broken.error = "cannot copy the proof save to " + run_dir.string() + ": " + ec.message();
    return broken;
  }
  const fs::path script = run_dir / "proof.script";
  {
    std::ofstream out(script);
    out << proof_script(setup.level, jumps);
    if (!out) {
      broken.error = "cannot write " + script.string();
      return broken;
    }
  }
  Options o;
  o.headless = true;
  o.run = RunChoice{false, setup.level};
  o.seed = seed;
  o.date = date;
  o.data_dir = run_dir.string();
  o.levels_dir = setup.levels_dir;
  o.script_file = script.string();
  Watch watch(setup.level);
  set_log_quiet(true);
  {
    GameSession session(o);
    std::string error;
    if (!session.start(error)) {
      set_log_quiet(false);
      broken.error = error;
      return broken;
    }
    GameSession::HeadlessHooks hooks;
    hooks.observe = [&watch](const nlohmann::ordered_json& line) { watch.observe(line); };
    hooks.after_tick = [&watch](long long tick) { return watch.after_tick(tick); };
    session.run_headless(hooks);
  }
  set_log_quiet(false);
  return watch.result();
}

std::string describe(const Attempt& a) {
  using End = Attempt::End;
  if (a.end == End::broken) return a.error.empty() ? "the run did not start" : a.error;
  std::string why;
  switch (a.end) {
    case End::goal: why = "the goal"; break;
    case End::fall: why = "a fall"; break;
    case End::defeat: why = "a defeat"; break;
    case End::stopped: why = "the squad stopped"; break;
    case End::out_of_time: why = "no goal within " + std::to_string(time_limit) + " ticks"; break;
    case End::broken: break;
  }
  std::string line = a.where + ": " + why;
  if (!a.what.empty() && a.end != End::goal) line += " (last met: " + a.what + ")";
  return line;
}

}  // namespace mw::proof

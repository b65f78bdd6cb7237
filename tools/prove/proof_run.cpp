#include "tools/prove/proof_run.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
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
// Ticks of running outside a battle without standing on new ground after which the squad
// counts as going round in circles (turned back and forth between the same blocks).
constexpr long long stale_limit = 600;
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

// The leader's cell: the column counted over the whole level (column 1 of scene 1 is 0) and
// the row of the floor it stands on.
struct Cell {
  long long column = 0;
  long long row = 0;
  auto operator<=>(const Cell&) const = default;
};

Cell cell_of(const Game& game) {
  Ref<MovieClip> lead = game.leader();
  const double x = game.dist_x - scene_width + (lead ? lead->x() : DataGame::cat_i_x[0]);
  return {static_cast<long long>(std::floor(x / column_width)),
          static_cast<long long>(std::round((ground_y - game.cat1_const_y) / row_height))};
}

std::string place_of(const Cell& cell) {
  const long long per_scene = static_cast<long long>(scene_width / column_width);
  const long long scene = cell.column >= 0 ? cell.column / per_scene : (cell.column - per_scene + 1) / per_scene;
  return "scene " + std::to_string(scene + 1) + ", column " + std::to_string(cell.column - scene * per_scene + 1) +
         ", row " + std::to_string(cell.row);
}

// Follows one attempt tick by tick: the end, the ground stood on and where the squad is.
class Watch {
 public:
  explicit Watch(int level) : goal_(goal_op(level)) {}

  void observe(const nlohmann::ordered_json& line) {
    const std::string ev = line.value("ev", "");
    if (ev == "fall") finish(Attempt::End::fall);
    if (base_ >= 0) {
      std::string wait;
      if (ev == "battle" && line.value("op", "") == "end") wait = "battle op=end";
      if (ev == "turn") wait = "turn dir=" + line.value("dir", "");
      if (ev == "teleport" && line.value("op", "") == "arrive") wait = "teleport op=arrive";
      if (ev == "pickup" && line.value("what", "") == "key") wait = "pickup what=key";
      if (!wait.empty()) a_.anchors.push_back({tick_ - base_, wait});
    }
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
    Game* game = find_game(runtime::stage());
    if (game) {
      here_ = cell_of(*game);
      if (what_tick_ == tick && what_.rfind("door", 0) == 0) what_ += " with " + std::to_string(game->have_keys) + " keys";
    }
    tick_ = tick + 1;
    if (ended_) return false;
    if (!game) return true;
    // The ground of the start walk counts too, or a squad sent back to the start would find
    // "new" ground there.
    if (base_ < 0) {
      track(*game, 0);
      return true;
    }
    const long long next = tick_ - base_;
    if (static_cast<std::size_t>(next) >= a_.chances.size()) a_.chances.resize(static_cast<std::size_t>(next) + 1, false);
    a_.chances[static_cast<std::size_t>(next)] = game->may_jump();
    track(*game, next);
    if (!finished_ && still_ >= still_limit) finish(Attempt::End::stopped);
    if (!finished_ && stale_ >= stale_limit) finish(Attempt::End::circling);
    if (next > time_limit) finish(Attempt::End::out_of_time);
    return !ended_;
  }

  Attempt result() {
    a_.end = ended_ ? end_ : Attempt::End::broken;
    a_.end_offset = base_ < 0 ? 0 : tick_ - base_;
    a_.progress = static_cast<double>(stood_.size());
    for (const Cell& c : stood_) a_.stood.emplace_back(c.column, c.row);
    const bool at_last_new = a_.end == Attempt::End::circling || a_.end == Attempt::End::out_of_time;
    a_.where = place_of(at_last_new ? last_new_ : here_);
    a_.furthest = place_of(furthest_);
    if (!what_.empty() && tick_ - what_tick_ <= stale_limit + 60) a_.what = what_;
    return a_;
  }

 private:
  void finish(Attempt::End end) {
    if (ended_) return;
    ended_ = true;
    end_ = end;
  }

  void track(const Game& game, long long next) {
    Ref<MovieClip> lead = game.leader();
    const double x = game.dist_x + (lead ? lead->x() : 0);
    const bool standing = !game.arr_cat_jump.empty() && game.arr_cat_jump[0] == 0 && game.arr_cat_fall[0] == 0;
    if (standing && !game.teleball_cl && stood_.insert(here_).second) {
      last_new_ = here_;
      if (here_.column > furthest_.column) furthest_ = here_;
      a_.new_ground_offset = next;
      stale_ = 0;
    } else if (!game.battle_mode) {
      ++stale_;
    }
    still_ = (have_x_ && std::abs(x - last_x_) < 1e-9 && !game.battle_mode) ? still_ + 1 : 0;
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
  long long stale_ = 0;
  std::set<Cell> stood_;
  Cell here_, last_new_, furthest_;
  std::string what_;
  long long what_tick_ = -1;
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

std::string proof_script(int level, const Jumps& jumps, const std::vector<Anchor>& anchors) {
  std::ostringstream s;
  bool anchored = false;
  long long at = 0;  // the tick of the step before, counted from the go step
  std::size_t next_anchor = 0;
  for (long long j : jumps) {
    // The latest anchor before the jump that a wait meets: traced after the step before ran,
    // met (a tick after it is traced) no later than the jump, and the first line of its kind
    // since the step before, or the wait would be met by an earlier one.
    const Anchor* anchor = nullptr;
    std::set<std::string> kinds_seen;
    for (; next_anchor < anchors.size() && anchors[next_anchor].offset < j; ++next_anchor) {
      const Anchor& candidate = anchors[next_anchor];
      if (candidate.offset < at) continue;
      if (kinds_seen.insert(candidate.wait).second && candidate.offset + 1 <= j) anchor = &candidate;
    }
    if (anchor) {
      s << "+0 wait-trace " << anchor->wait << "\n";
      anchored = true;
      at = anchor->offset + 1;
    }
    s << "+" << (j - at) << " key-down " << up_key << "\n+1 key-up " << up_key << "\n";
    at = j + 1;
  }
  s << "+1 wait-trace run op=" << goal_op(level) << " " << time_limit + still_limit << "\n";
  return "# Level " + std::to_string(level) + ": the start tap, then the UP key at each jump" +
         (anchored ? ", timed from the\n# battle's end, turn, teleport or key taken before it" : "") +
         ".\n0 wait-screen loc1\n+30 tap 400 300\n+1 wait-trace run op=go\n" + s.str();
}

Attempt play(const ProofSetup& setup, const std::string& script_text) {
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
    out << script_text;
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
    case End::circling:
      why = "no new ground for " + std::to_string(stale_limit) + " ticks after this (turned back and forth)";
      break;
    case End::out_of_time: why = "no goal within " + std::to_string(time_limit) + " ticks"; break;
    case End::broken: break;
  }
  std::string line = (a.end == End::circling ? "last new ground at " : "") + a.where + ": " + why;
  if (!a.what.empty() && a.end != End::goal) line += " (last met: " + a.what + ")";
  return line;
}

}  // namespace mw::proof

// mewrance-kill --binary GAME --level-script FILE [--kills N] [--seed S] [--verbose] [--keep]
// Kills the real game with SIGKILL at seeded random ticks of scripted ticket draws and of a
// level's victory table, reopens the save each time and checks it: the store opens (after the
// game's own open has finished a flush cut short), nothing is set aside as damaged, it is the
// save as it stood between two ticks of the unkilled run, and no player action shows in part.
// Exit 0 when every kill passed, 1 when one did not, 2 when the test could not run.
// docs/kill-test.md gives the seeds and the figures.
#include <stdlib.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/kill/game_binary.h"
#include "tools/kill/reference.h"
#include "tools/kill/scenario.h"

namespace {
namespace fs = std::filesystem;
using namespace mw::kill;

constexpr const char* usage =
    "usage: mewrance-kill --binary GAME --level-script FILE [--kills N] [--seed S] [--verbose] [--keep]\n";

struct Arguments {
  std::string binary, level_script;
  long long kills = 240;
  unsigned long long seed = 20270105;
  bool verbose = false, keep = false;
};

template <class Number>
bool parse_number(const std::string& text, Number& out) {
  // from_chars stops at the first character that does not fit, so the whole text must be used up:
  // "12x" stops at the x and is refused. Empty text and numbers too large for the type are refused
  // through `ec`.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parse(int argc, char** argv, Arguments& a) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that lacks its value matches no branch below and ends in the last else, which
    // refuses the whole command line.
    const bool has_value = i + 1 < args.size();
    if (arg == "--verbose") {
      a.verbose = true;
    } else if (arg == "--keep") {
      a.keep = true;
    } else if (arg == "--binary" && has_value) {
      a.binary = args[++i];
    } else if (arg == "--level-script" && has_value) {
      a.level_script = args[++i];
    } else if (arg == "--kills" && has_value) {
      if (!parse_number(args[++i], a.kills) || a.kills < 1) return false;
    } else if (arg == "--seed" && has_value) {
      if (!parse_number(args[++i], a.seed)) return false;
    } else {
      return false;
    }
  }
  return !a.binary.empty() && !a.level_script.empty();
}

// A scenario made ready: its save, its options, its reference run and its actions.
struct Prepared {
  std::unique_ptr<Scenario> scenario;
  // The starting save. Each kill runs on a copy of it, so that one kill's damage does not reach
  // the next.
  std::string save_dir;
  std::vector<std::string> options;
  std::optional<Reference> reference;
  std::vector<Action> actions;
};

struct Tally {
  // Each of these grows by at most one per kill, so none of the others can exceed `kills`.
  long long kills = 0, near = 0, rolled_back = 0, inside_a_tick = 0, broken = 0;
  std::map<std::string, long long> states;
  std::map<std::string, long long> faults;  // kind -> kills
  std::vector<std::string> examples;
};

// Fills `p` step by step, each step needing the one before: the save, the options, the reference
// run on both, then the actions found in that run. On false, `error` says why and `p` is only
// partly filled.
bool prepare(Prepared& p, const GameBinary& game, const std::string& work, std::string& error) {
  const std::string name = p.scenario->name();
  // The folder is named after the first word of the scenario's name, or the whole name when it has
  // no space. Two scenarios with the same first word would share a folder.
  const std::string dir = work + "/" + name.substr(0, name.find(' '));
  fs::create_directories(dir);
  p.save_dir = dir + "/save";
  if (!(error = game.edit_store(p.save_dir, p.scenario->save_assignments())).empty()) return false;
  p.options = p.scenario->options(dir);
  if (p.options.empty()) {
    error = name + ": cannot make its script (from a readable level script, in the runs' folder)";
    return false;
  }
  p.reference = Reference::make(game, p.save_dir, p.options, dir + "/reference", error);
  if (!p.reference) return false;
  p.actions = p.scenario->actions(*p.reference);
  // An empty list must fail here, because main draws an index from 0 to size - 1 for every kill.
  if (p.actions.empty()) error = name + ": the reference run reached none of its actions";
  return !p.actions.empty();
}

// The runs' folder under the temp directory: removed when the test ends, unless it is to be kept.
struct WorkDir {
  explicit WorkDir(bool keep_it) : keep(keep_it) {
    std::string pattern = (fs::temp_directory_path() / "mewrance-kill-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place. When it fails, `path` stays empty,
    // which main checks and the destructor takes as nothing to remove.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~WorkDir() {
    std::error_code ec;
    if (keep && !path.empty()) std::cout << "the runs' folders: " << path << "\n";
    // The error code overload keeps a failed removal from throwing out of the destructor.
    if (!keep && !path.empty()) fs::remove_all(path, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other still uses it.
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  bool keep;
  std::string path;
};

// Whether a store of the folder was set aside as damaged.
bool set_aside(const std::string& dir) {
  std::error_code ec;
  // A folder that cannot be opened gives an empty loop, and so false.
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

// Needs a scenario that prepare() accepted, since it reads the reference run without checking for
// it.
void report(const Prepared& p, const Tally& t) {
  std::cout << p.scenario->name() << ": " << t.kills << " kills, " << t.near
            << " near an action (the last trace line within 5 ticks of it:";
  for (const Action& a : p.actions) std::cout << " " << a.name << " at tick " << a.tick << ";";
  std::cout << " its trace ends at tick " << p.reference->end_tick() << ")\n";
  std::cout << "  " << t.rolled_back << " left a flush cut short, finished by the game's next open; " << t.inside_a_tick
            << " left a mix of the save before and after a tick that flushes more than once\n";
  for (const auto& [state, count] : t.states) std::cout << "  " << count << " x " << state << "\n";
  if (t.faults.empty()) std::cout << "  no violation\n";
  if (t.broken > 0) std::cout << "  " << t.broken << " kills left a store that breaks a rule:\n";
  for (const auto& [fault, count] : t.faults) std::cout << "  VIOLATION " << count << " x " << fault << "\n";
  for (const std::string& e : t.examples) std::cout << "    e.g. " << e << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  if (!parse(argc, argv, a)) {
    std::cerr << usage;
    return 2;
  }
  const WorkDir work_dir(a.keep);
  if (work_dir.path.empty()) {
    std::cerr << "mewrance-kill: cannot make a folder under " << fs::temp_directory_path() << "\n";
    return 2;
  }
  const std::string& work = work_dir.path;
  const GameBinary game(fs::absolute(a.binary).string());

  std::vector<Prepared> scenarios;
  scenarios.push_back({ticket_draws(), {}, {}, {}, {}});
  scenarios.push_back({victory_table(a.level_script), {}, {}, {}, {}});
  for (Prepared& p : scenarios) {
    std::string error;
    if (!prepare(p, game, work, error)) {
      std::cerr << "mewrance-kill: " << error << "\n";
      return 2;
    }
  }

  // Each pass draws from this one generator, including passes whose run ends before its kill. Such
  // a run therefore shifts the draws of all later kills, even with the same seed.
  std::mt19937_64 random(a.seed);
  auto uniform = [&random](long long low, long long high) { return std::uniform_int_distribution<long long>(low, high)(random); };
  std::vector<Tally> tallies(scenarios.size());
  long long ended_first = 0;
  bool failed = false;
  // `n` moves on only after a real kill, so a run that ended too early is tried again with the
  // same scenario and new draws.
  for (long long n = 0; n < a.kills;) {
    // The scenarios take turns: with two of them, even `n` goes to the first and odd `n` to the
    // second, so 240 kills give 120 each.
    const std::size_t s = static_cast<std::size_t>(n) % scenarios.size();
    const Prepared& p = scenarios[s];
    Tally& t = tallies[s];
    // Three kills in four aim at a tick just before or at an action, the rest anywhere in the run.
    const bool aimed = uniform(0, 3) > 0;
    // Drawn even when the kill is not aimed and the action goes unused.
    const Action& action = p.actions[static_cast<std::size_t>(uniform(0, static_cast<long long>(p.actions.size()) - 1))];
    // Both bounds are included: an action at tick 100 gives a target from 97 to 100.
    const long long target = aimed ? action.tick + uniform(-3, 0) : uniform(1, p.reference->end_tick());
    // Counted from the moment the target's trace line is read, so the kill can land at varying
    // points inside a tick or in a later one.
    const std::chrono::microseconds delay(uniform(0, 4000));
    const std::string dir = work + "/kill";
    std::string error;
    if (!copy_store_dir(p.save_dir, dir, error)) {
      std::cerr << "mewrance-kill: " << error << "\n";
      return 2;
    }
    const KillRun run = game.run_and_kill(dir, p.options, target, delay);
    if (!run.killed) {
      // Bounds the retries, over all scenarios together: with 240 kills, the 241st run that ends
      // early stops the test.
      if (++ended_first > a.kills) {
        std::cerr << "mewrance-kill: the runs keep ending before their kill\n";
        return 2;
      }
      continue;
    }
    ++n;
    ++t.kills;
    bool near = false;
    // Judged by the last tick the trace showed, not by the target, as the run goes on during the
    // delay. An action at tick 100 counts from 95 to 105, and a kill near several actions counts
    // once.
    for (const Action& act : p.actions) near = near || (run.last_tick >= act.tick - 5 && run.last_tick <= act.tick + 5);
    t.near += near ? 1 : 0;

    std::vector<std::string> faults;
    std::string state;
    const StoreRead read = game.read_store(dir);
    t.rolled_back += read.rolled_back ? 1 : 0;
    // Looked at after read_store, so that anything the game's own open left in the folder is seen
    // too.
    if (set_aside(dir)) faults.push_back("the store was set aside as damaged");
    if (!read.store) {
      faults.push_back("the store did not reopen: " + read.problem);
      state = "no store";
    } else {
      const Fit fit = p.reference->fit(*read.store);
      // A mix from inside one tick is counted for the report but is not a fault; only a store that
      // fits nowhere is.
      t.inside_a_tick += fit == Fit::inside_a_tick ? 1 : 0;
      if (fit == Fit::none) faults.push_back("not the save as it stood between two ticks of the run");
      Verdict v = p.scenario->check(*read.store, *p.reference);
      state = v.state;
      faults.insert(faults.end(), v.faults.begin(), v.faults.end());
    }
    ++t.states[state];
    const std::string what = "kill " + std::to_string(n) + " at tick " + std::to_string(target) + " + " +
                             std::to_string(delay.count()) + " us (last trace line at tick " +
                             std::to_string(run.last_tick) + "): " + state;
    for (const std::string& f : faults) {
      // The text before the first colon is the kind, so "the store did not reopen: ..." is counted
      // under one heading whatever the reason. A fault without a colon is its own kind.
      ++t.faults[f.substr(0, f.find(':'))];
      if (t.examples.size() < 5) t.examples.push_back(what + ": " + f);
    }
    // Counts the kill once however many faults it showed, so the fault counts can add up to more
    // than `broken`.
    t.broken += faults.empty() ? 0 : 1;
    failed = failed || !faults.empty();
    if (a.verbose) std::cout << p.scenario->name() << ": " << what << (faults.empty() ? "" : " FAULT") << "\n";
  }

  std::cout << "mewrance-kill: seed " << a.seed << ", " << a.kills << " kills (" << ended_first
            << " runs ended before their kill and were not counted)\n";
  // The tallies are printed only here, so a test that stops early with exit code 2 gives no
  // report.
  for (std::size_t s = 0; s < scenarios.size(); ++s) report(scenarios[s], tallies[s]);
  return failed ? 1 : 0;
}

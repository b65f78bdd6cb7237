/*
 * Builds command lines for the game and runs each as a child process that is waited for before the
 * call returns. The steps that prepare or replay a run reduce its result to a string, empty for
 * success. read_store goes further: it retries a failed dump after letting the game open the
 * folder, so reading a store can change the files in it.
 */
#include "tools/kill/game_binary.h"

namespace mw::kill {
namespace {

std::string failure(const std::string& what, const Finished& f) {
  // An exit code of -1 means the child was ended by a signal, and 127 that the binary could not be
  // executed.
  return what + " exited with " + std::to_string(f.exit_code) + (f.err.empty() ? "" : ": " + f.err);
}

}  // namespace

std::vector<std::string> GameBinary::with(std::vector<std::string> args) const {
  // The path goes first because execv takes args[0] as the file to run.
  args.insert(args.begin(), path_);
  return args;
}

std::string GameBinary::edit_store(const std::string& dir, const std::vector<std::string>& assignments) const {
  std::vector<std::string> args = {"edit-store", "SharedObject"};
  args.insert(args.end(), assignments.begin(), assignments.end());
  args.insert(args.end(), {"--data-dir", dir});
  const Finished f = run_to_end(with(args));
  return f.exit_code == 0 ? "" : failure("edit-store", f);
}

std::string GameBinary::run(const std::string& dir, const std::vector<std::string>& options, const std::string& trace) const {
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--trace", trace, "--data-dir", dir});
  const Finished f = run_to_end(with(args));
  return f.exit_code == 0 ? "" : failure("the reference run", f);
}

std::string GameBinary::run_until(const std::string& dir, const std::vector<std::string>& options, long long last) const {
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--frames", std::to_string(last), "--data-dir", dir});
  const Finished f = run_to_end(with(args));
  return f.exit_code == 0 ? "" : failure("a run stopped after tick " + std::to_string(last), f);
}

KillRun GameBinary::run_and_kill(const std::string& dir, const std::vector<std::string>& options, long long target,
                                 std::chrono::microseconds delay) const {
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--trace", "-", "--data-dir", dir});
  // Without `kill::` the name would find this member function and not the free one.
  return kill::run_and_kill(with(args), target, delay);
}

StoreRead GameBinary::read_store(const std::string& dir) const {
  StoreRead read;
  auto dump = [&] { return run_to_end(with({"dump-store", "SharedObject", "--data-dir", dir})); };
  Finished f = dump();
  if (f.exit_code != 0) {
    // Only the game, which opens the store for writing, finishes a flush cut short. A direct start
    // opens the save before the first tick; with no tick run it writes nothing.
    const Finished opened = run_to_end(with({"--headless", "--level", "1", "--frames", "0", "--data-dir", dir}));
    if (opened.exit_code != 0) {
      read.problem = failure("dump-store", f) + "; the game's own open " + failure("", opened);
      return read;
    }
    // Set before the second dump, so it can be true even when no store comes back.
    read.rolled_back = true;
    f = dump();
  }
  if (f.exit_code != 0) {
    read.problem = failure("dump-store", f);
    return read;
  }
  // With exceptions off, text that does not parse gives a discarded value, caught just below.
  read.store = nlohmann::json::parse(f.out, nullptr, false);
  if (read.store->is_discarded() || !read.store->is_object()) {
    // Leaves callers either a JSON object or no store at all, never another kind of value.
    read.store.reset();
    read.problem = "dump-store printed no JSON object";
  }
  return read;
}

}  // namespace mw::kill

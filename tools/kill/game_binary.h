#pragma once
// The game binary as the kill test drives it: a save made with edit-store, a scripted headless
// run (to its end, stopped cleanly after a tick, or killed), and the save store read back with
// dump-store.
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/kill/process.h"

namespace mw::kill {

// What a store folder holds after a run: its SharedObject as dump-store prints it, or why it could
// not be read.
struct StoreRead {
  std::optional<nlohmann::json> store;
  bool rolled_back = false;  // the game's own open first had to finish a flush cut short
  std::string problem;       // when there is no store
};

class GameBinary {
 public:
  explicit GameBinary(std::string path) : path_(std::move(path)) {}

  // edit-store SharedObject with these assignments; empty when it worked, else why not.
  std::string edit_store(const std::string& dir, const std::vector<std::string>& assignments) const;
  // A headless run to its end with its trace in a file; empty when it worked, else why not.
  std::string run(const std::string& dir, const std::vector<std::string>& options, const std::string& trace) const;
  // The same run stopped cleanly after tick `last` (what a kill right after that tick leaves).
  std::string run_until(const std::string& dir, const std::vector<std::string>& options, long long last) const;
  KillRun run_and_kill(const std::string& dir, const std::vector<std::string>& options, long long target,
                       std::chrono::microseconds delay) const;
  // dump-store; when the store holds a flush cut short, which only a writer may finish, the game
  // opens it once (a direct start stopped before its first tick) and it is read again.
  StoreRead read_store(const std::string& dir) const;

 private:
  std::vector<std::string> with(std::vector<std::string> args) const;
  std::string path_;
};

}  // namespace mw::kill

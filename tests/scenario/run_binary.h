#pragma once
// Runs the game binary as a child process and captures what it prints.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mw::test {

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Changes to the child's environment: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

RunResult run_binary(const std::vector<std::string>& args, const EnvChanges& env = {});

// Exit code of a run that could not be made unprivileged.
inline constexpr int cannot_drop_privileges = 125;

// The same as a user who owns none of the test's files, so that file permissions bite even when
// the tests run as root (which ignores them). That user runs a copy of the game (binary, pack and
// level files) in a temp folder, in that folder, wherever the checkout lies. Not root: an ordinary
// run. Exit code cannot_drop_privileges when root cannot switch to that user.
RunResult run_binary_unprivileged(const std::vector<std::string>& args);

// The store `name` under `data_dir` as dump-store prints it. A dump-store that fails fails the
// test (its output is no JSON, and reading it throws).
nlohmann::json dump_store(const std::string& data_dir, const std::string& name = "SharedObject");

// edit-store of the store `name` under `data_dir` with these KEY=VALUE assignments; a fatal
// failure of the test when it does not exit 0.
void edit_store(const std::string& data_dir, const std::vector<std::string>& assignments,
                const std::string& name = "SharedObject");

// A fresh empty folder under the temp directory, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);

}  // namespace mw::test

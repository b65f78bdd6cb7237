#pragma once
// Runs the game binary as a child process and captures what it prints.
#include <map>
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

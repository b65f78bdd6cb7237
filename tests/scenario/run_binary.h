#pragma once
// Runs the game binary as a child process and captures what it prints.
#include <string>
#include <vector>

namespace mw::test {

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

RunResult run_binary(const std::vector<std::string>& args);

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

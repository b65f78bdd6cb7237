// mewrance-prove L [--levels-dir DIR] [--out FILE]: searches jump times that play level L from
// the start gate to its goal in the real game and writes them as an input script.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/prove/proof_search.h"
#include "tools/prove/proof_settings.h"

namespace {
namespace fs = std::filesystem;

// Parses the arguments, prepares a save in a temporary folder, runs the search on it and delivers
// the script. Messages and progress go to standard error, which leaves standard output to the
// script when no output file is given. The exit code is 0 for a proof, 1 when the search ends
// without one, and 2 for bad arguments or a run that could not be carried out.
constexpr const char* usage = "usage: mewrance-prove L [--levels-dir DIR] [--out FILE]   (L = 1..20)\n";

struct Arguments {
  int level = 0;
  std::string levels_dir;
  std::string out;
};

bool parse(const std::vector<std::string>& args, Arguments& a) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that comes last or has an empty value falls through to the level test, which
    // rejects it.
    if ((arg == "--levels-dir" || arg == "--out") && i + 1 < args.size() && !args[i + 1].empty()) {
      (arg == "--out" ? a.out : a.levels_dir) = args[++i];
    } else if (a.level == 0 && arg.size() <= 2 && arg.find_first_not_of("0123456789") == std::string::npos && !arg.empty()) {
      // Two digits at most keep stoi in range: "07" gives 7, while "0", "21" or a second level is
      // refused.
      a.level = std::stoi(arg);
      if (a.level < 1 || a.level > 20) return false;
    } else {
      return false;
    }
  }
  return a.level != 0;
}

// A folder of this run's own under the temp directory, removed when it ends.
struct WorkDir {
  WorkDir() {
    std::string pattern = (fs::temp_directory_path() / "mewrance-prove-XXXXXX").string();
    // mkdtemp fills in the X's in place and returns null on failure, so an empty path means no
    // folder.
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~WorkDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  if (!parse(std::vector<std::string>(argv, argv + argc), a)) {
    std::cerr << usage;
    return 2;
  }
  WorkDir work;
  if (work.path.empty()) {
    std::cerr << "mewrance-prove: cannot make a folder under " << fs::temp_directory_path() << "\n";
    return 2;
  }
  mw::proof::ProofSetup setup;
  setup.level = a.level;
  setup.levels_dir = a.levels_dir;
  // Each attempt plays on a copy in a sibling folder, so this save stays as prepared.
  setup.save_dir = work.path + "/save";
  setup.work_dir = work.path;
  std::string error;
  fs::create_directories(setup.save_dir);
  if (!mw::proof::make_proof_save(setup.save_dir, error)) {
    std::cerr << "mewrance-prove: " << error;
    return 2;
  }
  const std::string name = "level " + std::to_string(a.level);
  auto result = mw::proof::search_proof(setup, {}, [&name](const std::string& line) {
    std::cerr << "mewrance-prove: " << name << ": " << line << "\n";
  });
  // Tested before found, so that a run that failed exits with 2, not as a search without a proof.
  if (result.best.end == mw::proof::Attempt::End::broken) {
    std::cerr << "mewrance-prove: " << name << ": " << mw::proof::describe(result.best) << "\n";
    return 2;
  }
  if (!result.found) {
    std::cerr << name << ": no proof after " << result.attempts << " attempts; the best got to "
              << mw::proof::describe(result.best) << "; furthest along: " << result.best.furthest << "\n";
    return 1;
  }
  const std::string& script = result.script;
  if (a.out.empty()) {
    std::cout << script;
  } else {
    std::ofstream out(a.out, std::ios::out | std::ios::trunc);
    out << script;
    // Flushing first brings buffered write errors into the stream state tested next; the
    // destructor would drop them silently.
    out.flush();
    if (!out) {
      std::cerr << "mewrance-prove: cannot write " << a.out << "\n";
      return 2;
    }
  }
  std::cerr << "mewrance-prove: " << name << ": proof found after " << result.attempts << " attempts, "
            << result.jumps.size() << " jumps\n";
  return 0;
}

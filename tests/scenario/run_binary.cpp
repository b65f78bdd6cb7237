/*
 * Runs the game as a child process and hands its exit code, stdout and stderr back to the tests.
 * Both public run functions go through run(), which builds the arguments and environment, forks,
 * sends the output into files of a temporary folder, waits, and only then reads them. The store
 * helpers are built on top: they call the game's own dump-store and edit-store commands, so the
 * tests do not touch the database format. Each temporary folder belongs to a TempDir object and is
 * deleted with it, so anything to be read from it must be read before that object ends.
 */
#include "run_binary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace mw::test {
namespace fs = std::filesystem;

namespace {
// Serves as both the user and the group number when privileges are dropped.
constexpr uid_t nobody = 65534;

// This process's environment with the changes applied, as "NAME=value" entries.
std::vector<std::string> child_environment(const EnvChanges& changes) {
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    // A variable named in the changes is left out here whether it is to be removed or replaced;
    // the loop below adds it again only if it has a value. So DISPLAY with nullopt disappears, and
    // DISPLAY with ":4711" appears once, not twice.
    if (!changes.contains(entry.substr(0, entry.find('=')))) entries.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value) entries.push_back(name + "=" + *value);
  return entries;
}

// Lets everybody enter the folders and read the files under `root`, and run `program`.
void open_to_everybody(const fs::path& root, const fs::path& program) {
  // These sets are 0644 for files and, with the execute bits below, 0755 for folders and the
  // program. A folder needs the execute bit to be entered.
  const auto readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  const auto enterable = readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(root, enterable);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    fs::permissions(entry.path(), entry.is_directory() || entry.path() == program ? enterable : readable);
}

// A copy of the game as a user who is not root can run it: the binary, and beside it the pack and
// the level files where it looks for them, in a folder that user may enter. The checkout itself
// may lie below a folder closed to that user (a clone in a private home folder).
class ReachableGame {
 public:
  ReachableGame() {
    const fs::path pack = MEWRANCE_GAME_PACK, assets = fs::path(dir_.path()) / "Assets";
    fs::copy_file(MEWRANCE_BINARY, binary());
    fs::create_directory(assets);
    fs::copy(pack, assets / pack.filename(), fs::copy_options::recursive);
    fs::copy(pack.parent_path() / "levels", assets / "levels", fs::copy_options::recursive);
    // Must come last, since it reaches only what has already been copied.
    open_to_everybody(dir_.path(), binary());
  }
  std::string binary() const { return dir_.path() + "/mewrance"; }
  const std::string& folder() const { return dir_.path(); }

 private:
  TempDir dir_;
};

RunResult run(const std::vector<std::string>& args, const EnvChanges& env, bool drop_privileges) {
  TempDir capture;
  std::string out_file = capture.path() + "/out", err_file = capture.path() + "/err";
  // Only root can change to another user. For anybody else the flag is cleared and the built
  // binary runs where it is.
  drop_privileges = drop_privileges && ::geteuid() == 0;
  // Lives until the end of the function, so the copied game is still there while the child runs
  // and is deleted after the wait.
  std::optional<ReachableGame> game;
  if (drop_privileges) game.emplace();
  const char* game_folder = game ? game->folder().c_str() : nullptr;
  std::vector<std::string> argv_store = {game ? game->binary() : MEWRANCE_BINARY};
  argv_store.insert(argv_store.end(), args.begin(), args.end());
  // The pointers lead into the strings of argv_store, which must not grow or change from here on.
  // execve needs the closing null pointer; envp follows the same rules.
  std::vector<char*> argv;
  for (auto& a : argv_store) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_store = child_environment(env);
  std::vector<char*> envp;
  for (auto& e : env_store) envp.push_back(e.data());
  envp.push_back(nullptr);
  RunResult r;
  // The parent opens the files, so a child that has given up root can still write to them through
  // the inherited descriptors. O_CLOEXEC closes the originals at exec, while the copies made by
  // dup2 stay open. Files, unlike pipes, cannot fill up and block the child while the parent
  // waits.
  int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_t pid = (out >= 0 && err >= 0) ? ::fork() : -1;
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    // The order matters: groups and group number go first, because after setuid the process no
    // longer has the right to change them.
    if (drop_privileges && (::chdir(game_folder) != 0 || ::setgroups(0, nullptr) != 0 ||
                            ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
      ::_exit(cannot_drop_privileges);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (out >= 0) ::close(out);
  if (err >= 0) ::close(err);
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, as a shell does: signal 11 becomes
    // 139.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  r.out = read_file(out_file);
  r.err = read_file(err_file);
  return r;
}
}  // namespace

RunResult run_binary(const std::vector<std::string>& args, const EnvChanges& env) { return run(args, env, false); }

RunResult run_binary_unprivileged(const std::vector<std::string>& args) { return run(args, {}, true); }

nlohmann::json dump_store(const std::string& data_dir, const std::string& name) {
  auto r = run_binary({"dump-store", name, "--data-dir", data_dir});
  // ASSERT cannot be used in a function that returns a value, so a failed dump is recorded and the
  // parse still runs. It throws if the output is not JSON.
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

void edit_store(const std::string& data_dir, const std::vector<std::string>& assignments, const std::string& name) {
  std::vector<std::string> args = {"edit-store", name};
  args.insert(args.end(), assignments.begin(), assignments.end());
  args.insert(args.end(), {"--data-dir", data_dir});
  auto r = run_binary(args);
  // A failure returns from this helper only. A caller that must not go on wraps the call in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(r.exit_code, 0) << r.err;
}

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    fs::path p = fs::temp_directory_path() / ("mewrance-test-" + std::to_string(rd()));
    std::error_code ec;
    // True only if this call made the folder. A name already taken gives false and another number
    // is drawn, so two test processes never share a folder.
    if (fs::create_directory(p, ec)) {
      path_ = p.string();
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The form with an error code does not throw on a file system error, which matters in a
  // destructor.
  fs::remove_all(path_, ec);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file. The folder must already exist, since opening a stream does not create
// it.
void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace mw::test

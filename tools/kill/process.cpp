#include "tools/kill/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace mw::kill {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> c_args(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

// In the child, after fork: never returns.
[[noreturn]] void exec_child(const std::vector<char*>& args, int out_fd, int err_fd) {
  const int null_fd = open("/dev/null", O_RDWR);
  dup2(null_fd, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(err_fd < 0 ? null_fd : err_fd, STDERR_FILENO);
  execv(args[0], args.data());
  _exit(127);
}

int exit_code_of(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The tick of a trace line ({"f":N,...}); -1 for any other line.
long long tick_of(std::string_view line) {
  constexpr std::string_view head = "{\"f\":";
  if (!line.starts_with(head)) return -1;
  long long tick = -1;
  std::from_chars(line.data() + head.size(), line.data() + line.size(), tick);
  return tick;
}

// Reads what the terminal holds, keeping the tick of the last whole line; false once the child
// has closed it.
bool read_lines(int fd, std::string& partial, long long& last_tick) {
  std::array<char, 8192> buffer{};
  const ssize_t n = read(fd, buffer.data(), buffer.size());
  if (n <= 0) return n < 0 && (errno == EINTR || errno == EAGAIN);
  partial.append(buffer.data(), static_cast<std::size_t>(n));
  std::size_t start = 0;
  for (std::size_t end; (end = partial.find('\n', start)) != std::string::npos; start = end + 1) {
    const long long tick = tick_of(std::string_view(partial).substr(start, end - start));
    if (tick >= 0) last_tick = tick;
  }
  partial.erase(0, start);
  return true;
}

}  // namespace

Finished run_to_end(const std::vector<std::string>& argv) {
  Finished result;
  std::array<int, 2> out{}, err{};
  if (pipe(out.data()) != 0) return result;
  if (pipe(err.data()) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  const std::vector<char*> args = c_args(argv);
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    close(err[0]);
    exec_child(args, out[1], err[1]);
  }
  close(out[1]);
  close(err[1]);
  std::array<pollfd, 2> fds = {{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks = {&result.out, &result.err};
  int open_fds = 2;
  while (pid > 0 && open_fds > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 8192> buffer{};
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  if (pid > 0) result.exit_code = exit_code_of(pid);
  return result;
}

KillRun run_and_kill(const std::vector<std::string>& argv, long long target, std::chrono::microseconds delay) {
  KillRun result;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    if (master >= 0) close(master);
    return result;
  }
  // The terminal side is opened before the fork, so that it is open from the child's first moment
  // (the reading side reports an error while no one holds it) and closes with the child's death.
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  termios raw{};
  if (slave < 0 || tcgetattr(slave, &raw) != 0) {
    if (slave >= 0) close(slave);
    close(master);
    return result;
  }
  // Raw: the lines come as written, without echo or newline translation.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  const std::vector<char*> args = c_args(argv);
  const pid_t pid = fork();
  if (pid == 0) {
    close(master);
    exec_child(args, slave, -1);
  }
  close(slave);
  if (pid < 0) {
    close(master);
    return result;
  }
  std::string partial;
  bool open_terminal = true;
  // Up to the target tick, then on until the delay has passed: reading all along, so that the
  // child never waits on a full terminal.
  while (open_terminal && result.last_tick < target) open_terminal = read_lines(master, partial, result.last_tick);
  if (open_terminal) {
    const Clock::time_point deadline = Clock::now() + delay;
    for (Clock::time_point now = Clock::now(); open_terminal && now < deadline; now = Clock::now()) {
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
      pollfd p{master, POLLIN, 0};
      // poll() waits whole milliseconds; a shorter rest is waited out by the loop.
      if (poll(&p, 1, static_cast<int>(left / 1000)) > 0) open_terminal = read_lines(master, partial, result.last_tick);
    }
    result.killed = open_terminal && ::kill(pid, SIGKILL) == 0;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.killed = result.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  close(master);
  return result;
}

}  // namespace mw::kill

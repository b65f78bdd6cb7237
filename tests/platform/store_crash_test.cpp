// A child process writes and flushes a store in a loop and is killed with SIGKILL at random
// moments; after every kill the store must open cleanly and hold everything the child had
// flushed, as one consistent transaction.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"
#include "tests/platform/store_test_util.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr int key_count = 60;
constexpr const char* store_name = "crash";

// Long keys so that one flush rewrites several database pages.
std::string key_name(int i) { return "k" + std::to_string(i) + "-" + std::string(100, 'p'); }
double key_value(long long counter, int i) { return static_cast<double>(counter * key_count + i) + 0.25; }

// Every file in the folder with its size and time of writing.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing(const fs::path& dir) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = {fs::file_size(e.path()), fs::last_write_time(e.path())};
  return files;
}

// Runs in the forked child: never returns, never touches gtest.
[[noreturn]] void child_loop(const std::string& dir, int report_fd) {
  set_log_quiet(true);
  trace::set_sink({});
  Store s(store_name, make_sqlite_store_backend(dir, store_name));
  auto counter = static_cast<long long>(s.get("counter").value_or(0));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    ++counter;
    s.set("counter", static_cast<double>(counter));
    for (int i = 0; i < key_count; ++i) s.set(key_name(i), key_value(counter, i));
    if (counter % 2)
      s.set("odd", static_cast<double>(counter));
    else
      s.remove("odd");
    if (!s.flush()) ::_exit(3);
    std::int64_t flushed = counter;
    if (::write(report_fd, &flushed, sizeof flushed) != static_cast<ssize_t>(sizeof flushed)) ::_exit(4);
  }
  ::_exit(0);  // the parent failed to kill us in time
}

TEST(StoreCrash, SigkillAtRandomMomentsLosesNothingFlushed) {
  store_test::TempDir dir;
  std::mt19937_64 rng(0x5EED'C0DE);
  // A third of the kills fall while the child starts: delays after the fork spread on a log
  // scale from 20 us to 3 ms, before, while and after the file is created or opened. The rest
  // fall in the flush loop, whatever the speed of the machine: after the child reported its
  // first flush, a delay of 0 to 8 ms, several flushes long (mostly inside one).
  std::bernoulli_distribution early(1.0 / 3.0);
  std::uniform_real_distribution<double> early_log_delay(std::log(20.0), std::log(3000.0));
  std::uniform_real_distribution<double> late_delay(0.0, 8000.0);
  constexpr int kill_count = 80;
  const auto started = std::chrono::steady_clock::now();

  long long stored = 0;  // the counter found in the store after the previous kill
  int late_rounds = 0;
  int rounds_cut_short = 0;  // the peek saw a flush cut short
  int rounds_with_flushes = 0;
  for (int round = 0; round < kill_count; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool is_early = early(rng);
    const auto delay_us = static_cast<useconds_t>(is_early ? std::exp(early_log_delay(rng)) : late_delay(rng));
    if (!is_early) ++late_rounds;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      child_loop(dir.str(), fds[1]);
    }
    ::close(fds[1]);

    // Bytes the child wrote: whole 8-byte counters (a pipe write this small is atomic).
    std::string received;
    auto receive = [&](int timeout_ms) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, timeout_ms) <= 0) return false;
      char chunk[4096];
      ssize_t got = ::read(fds[0], chunk, sizeof chunk);
      if (got <= 0) return false;
      received.append(chunk, static_cast<std::size_t>(got));
      return true;
    };
    bool first_flush_seen = true;
    if (!is_early) {
      while (received.size() < sizeof(std::int64_t) && (first_flush_seen = receive(10000))) {
      }
    }
    ::usleep(delay_us);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    while (receive(1000)) {  // up to end of file: the child is gone, its end of the pipe closed
    }
    ::close(fds[0]);
    ASSERT_TRUE(first_flush_seen) << "the child never reported a flush";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    long long reported = -1;  // the last counter the child reported as flushed
    if (std::size_t whole = received.size() / sizeof(std::int64_t); whole > 0) {
      std::int64_t last = 0;
      std::memcpy(&last, received.data() + (whole - 1) * sizeof last, sizeof last);
      reported = last;
      ++rounds_with_flushes;
    }

    // Looking at what the killed child left changes and creates no file, and sees what the game
    // will reopen.
    const auto left = listing(dir.path());
    const StorePeek seen = peek_sqlite_store(dir.str(), store_name);
    ASSERT_EQ(listing(dir.path()), left) << "the peek changed or created a file";
    ASSERT_TRUE(seen.state == StorePeek::State::readable || seen.state == StorePeek::State::absent)
        << seen.problem;
    if (seen.last_flush_cut_short()) ++rounds_cut_short;

    store_test::TraceCapture cap;
    Store s(store_name, make_sqlite_store_backend(dir.str(), store_name));
    ASSERT_EQ(seen.data, s.data()) << "the peek and the game disagree";
    ASSERT_EQ(cap.count("log"), 0u) << "the store must open cleanly, not as a damaged file";
    const long long counter = static_cast<long long>(s.get("counter").value_or(0));
    const long long base = reported >= 0 ? reported : stored;
    // Everything flushed is there; at most the one flush that completed before its report.
    ASSERT_GE(counter, base) << "a flushed counter was lost (reported " << reported << ")";
    ASSERT_LE(counter, base + 1);
    // The whole flush or nothing of it: every key belongs to the same counter.
    if (counter > 0) {
      for (int i = 0; i < key_count; ++i) {
        auto v = s.get(key_name(i));
        ASSERT_TRUE(v.has_value()) << i;
        ASSERT_EQ(*v, key_value(counter, i)) << i;
      }
      ASSERT_EQ(s.has("odd"), counter % 2 == 1);
      ASSERT_EQ(s.data().size(), static_cast<std::size_t>(key_count + 1 + counter % 2));
    } else {
      ASSERT_TRUE(s.data().empty());
    }
    stored = counter;
    for (const auto& e : fs::directory_iterator(dir.path()))
      ASSERT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_GE(rounds_with_flushes, late_rounds);
  EXPECT_GE(late_rounds, kill_count / 2);
  EXPECT_GE(kill_count - late_rounds, kill_count / 5);
  EXPECT_LT(elapsed, std::chrono::seconds(20));
  std::printf(
      "[ info ] %d kills (%d in the flush loop), %d after at least one flush, %d seen cut short, final counter %lld, "
      "%.1f s\n",
      kill_count, late_rounds, rounds_with_flushes, rounds_cut_short, stored,
      std::chrono::duration<double>(elapsed).count());
}

}  // namespace
}  // namespace mw

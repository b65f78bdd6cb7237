#pragma once
// Helpers shared by the store tests: a unique temporary folder, a trace capture, a game killed
// after it played, and SQLite run on a store file as another program would.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "platform/services/store.h"
#include "platform/services/trace.h"
#include "platform/sqlite/store_sqlite.h"

namespace mw::store_test {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("mewrance-store-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Captures trace lines for the lifetime of the object and keeps the log off stderr.
class TraceCapture {
 public:
  TraceCapture() {
    set_log_quiet(true);
    trace::set_sink([this](const std::string& line) { lines_.push_back(nlohmann::json::parse(line)); });
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  ~TraceCapture() {
    trace::set_sink({});
    set_log_quiet(false);
  }
  const std::vector<nlohmann::json>& lines() const { return lines_; }
  std::vector<nlohmann::json> of_kind(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines_)
      if (l.value("ev", "") == ev) out.push_back(l);
    return out;
  }
  std::size_t count(const std::string& ev) const { return of_kind(ev).size(); }
  void clear() { lines_.clear(); }

 private:
  std::vector<nlohmann::json> lines_;
};

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A game in a child process that opened the store `name` under `dir`, ran `play` (false: it
// failed) and was then killed: no destructor runs, nothing is checkpointed, its log and index
// stay behind.
inline void killed_after(const std::string& dir, const std::string& name, const std::function<bool(Store&)>& play) {
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    set_log_quiet(true);
    trace::set_sink({});
    Store s(name, make_sqlite_store_backend(dir, name));
    ::_exit(play(s) ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Cuts the last frame (the commit frame of the last flush) off a write-ahead log: what a kill
// during that flush leaves when every page but the last had reached the log.
inline void cut_the_last_commit(const std::filesystem::path& log_file) {
  const std::string log = read_file(log_file);
  ASSERT_GT(log.size(), 32u);
  std::uint32_t page_size = 0;
  for (std::size_t i = 8; i < 12; ++i) page_size = page_size << 8 | static_cast<unsigned char>(log[i]);
  const std::size_t frame = 24 + page_size;
  ASSERT_EQ((log.size() - 32) % frame, 0u);
  write_file(log_file, log.substr(0, log.size() - frame));
}

// Runs SQL on a store file with SQLite itself, as another program could.
inline void raw_sql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
  std::string err = msg ? msg : "";
  sqlite3_free(msg);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << err;
}

}  // namespace mw::store_test

#pragma once
// Helpers shared by the store tests: a unique temporary folder, a trace capture, a game killed
// after it played, and SQLite run on a store file as another program would.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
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
    // Shared by all instances; with the process id and a random number it keeps folders of
    // parallel runs apart.
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("mewrance-store-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  // A copy would delete the same folder twice.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    // The error_code overload keeps the destructor from throwing.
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
    // The sink holds this, hence no copying.
    trace::set_sink([this](const std::string& line) { lines_.push_back(nlohmann::json::parse(line)); });
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  ~TraceCapture() {
    // Installs an empty sink, not the previous one, so captures must not be nested.
    trace::set_sink({});
    set_log_quiet(false);
  }
  const std::vector<nlohmann::json>& lines() const { return lines_; }
  // Returns copies, which stay valid after clear().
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
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Replaces existing content; the folder must already exist.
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

// The size of a frame (its 24-byte header and one page) of the write-ahead log `log`, from the
// page size its header gives.
inline std::size_t log_frame_size(const std::string& log) {
  std::uint32_t page_size = 0;
  for (std::size_t i = 8; i < 12 && i < log.size(); ++i) page_size = page_size << 8 | static_cast<unsigned char>(log[i]);
  return 24 + page_size;
}

// Cuts the last frame (the commit frame of the last flush) off a write-ahead log: what a kill
// during that flush leaves when every page but the last had reached the log.
inline void cut_the_last_commit(const std::filesystem::path& log_file) {
  const std::string log = read_file(log_file);
  ASSERT_GT(log.size(), 32u);
  const std::size_t frame = log_frame_size(log);
  ASSERT_EQ((log.size() - 32) % frame, 0u);
  write_file(log_file, log.substr(0, log.size() - frame));
}

inline void put_big_endian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A log as SQLite writes one (little-endian sums), its one frame a commit of `page` as page 1
// that says the database has `pages` pages: what a writer of another program, or damage with
// the sums made right, could leave.
inline std::string log_committing_page_one(std::uint32_t page_size, std::string page, std::uint32_t pages) {
  std::uint32_t s0 = 0, s1 = 0;
  const auto sum = [&](const std::string& bytes) {
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      std::uint32_t x[2];
      std::memcpy(x, bytes.data() + i, 8);
      s0 += x[0] + s1;
      s1 += x[1] + s0;
    }
  };
  std::string header(32, '\0'), frame(24, '\0');
  put_big_endian(header, 0, 0x377f0682);
  put_big_endian(header, 4, 3007000);
  put_big_endian(header, 8, page_size);
  put_big_endian(header, 16, 0x5a17);
  put_big_endian(header, 20, 0x5a18);
  sum(header.substr(0, 24));
  put_big_endian(header, 24, s0);
  put_big_endian(header, 28, s1);
  put_big_endian(frame, 0, 1);
  put_big_endian(frame, 4, pages);
  frame.replace(8, 8, header, 16, 8);
  page.resize(page_size, '\0');
  sum(frame.substr(0, 8));
  sum(page);
  put_big_endian(frame, 16, s0);
  put_big_endian(frame, 20, s1);
  return header + frame + page;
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

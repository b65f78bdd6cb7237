/*
 * Ties test folders and the process-wide trace sink and log setting to object lifetimes, so that a
 * test cleans up even when an assertion leaves it early. A test declares these objects before its
 * Store, so the Store is destroyed first.
 */
#pragma once
// Helpers shared by the store tests: a unique temporary folder and a trace capture.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "platform/services/trace.h"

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

// Yields an empty string if the file cannot be opened.
inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces existing content; the folder must already exist.
inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mw::store_test

// The binary against bad input: hostile scripts, full disks, oversized or damaged pack files,
// stores it may not read or that are damaged, half-written settings and empty folder names.
// Each row is one way in, with the exit code and the message the run must end with, and what
// must still hold of the files afterwards.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "run_binary.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {
namespace fs = std::filesystem;

// A store file of the game, written by a headless run that starts a new game's store.
void make_store(const std::string& data_dir) {
  // The script stays in the folder, so rows that call this, directly or through deny_store, pass
  // the same s.txt to their own run without writing it.
  write_file(data_dir + "/s.txt", "1 quit\n");
  auto r = run_binary({"--headless", "--script", data_dir + "/s.txt", "--data-dir", data_dir});
  // A failed ASSERT only leaves this function, not the test, so a caller goes on with its next
  // step.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(data_dir + "/SharedObject.sqlite"));
}

// Copy of the game pack in `dir`/pack.
std::string copy_pack(const std::string& dir) {
  std::string pack = dir + "/pack";
  fs::copy(MEWRANCE_GAME_PACK, pack, fs::copy_options::recursive);
  return pack;
}

// Rewrites the PNG header of an atlas to claim a picture of that size (the checksum is left
// stale: the size is what a decoder reads first).
void claim_png_size(const std::string& file, unsigned side) {
  std::string bytes = read_file(file);
  // Width and height are big-endian 32-bit numbers at bytes 16 and 20, behind the 8-byte signature
  // and the 8-byte length and type of the first chunk. The file must therefore hold at least 24
  // bytes.
  for (std::size_t at : {16u, 20u}) {
    bytes[at] = 0;
    bytes[at + 1] = 0;
    // With the upper two bytes zero, a side can be at most 65535, which is stored as 00 00 FF FF.
    bytes[at + 2] = static_cast<char>(side >> 8 & 0xFF);
    bytes[at + 3] = static_cast<char>(side & 0xFF);
  }
  write_file(file, bytes);
}

// Writes lines into a FIFO for as long as somebody reads it: a script source without an end.
class EndlessFifo {
 public:
  explicit EndlessFifo(std::string path) : path_(std::move(path)) {
    // Without this, a write after the reader has closed would kill the whole test process instead
    // of failing with EPIPE. The setting is process-wide and stays in force after the object is
    // gone.
    std::signal(SIGPIPE, SIG_IGN);
    ::mkfifo(path_.c_str(), 0600);
    writer_ = std::thread([this] {
      int fd = -1;
      while (!stop_ && fd < 0) {
        // A non-blocking open for writing fails until somebody has the FIFO open for reading,
        // hence the retry every 2 ms. A blocking open could wait forever if the binary never opens
        // the file, and the destructor's join with it.
        fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      const std::string line = "100 tap 10 10\n";
      while (!stop_ && fd >= 0) {
        // The 14-byte line is far below the pipe's atomic size, so it goes in whole or not at all.
        // A full pipe gives an error at once, and the loop gets to look at stop_ again after a
        // short sleep.
        ssize_t n = ::write(fd, line.data(), line.size());
        if (n < 0 && errno == EPIPE) break;
        if (n < 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (fd >= 0) ::close(fd);
    });
  }
  ~EndlessFifo() {
    // The flag must be set before the join, as a reader that never comes or never closes leaves
    // the thread no other way out.
    stop_ = true;
    writer_.join();
  }
  // The thread holds this object's address, so a copy or a move would leave it working on the
  // wrong one.
  EndlessFifo(const EndlessFifo&) = delete;
  EndlessFifo& operator=(const EndlessFifo&) = delete;

 private:
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};

// Rows are filled by position: one that sets unprivileged must also give an after check, while the
// others can stop at the message.
struct BadInput {
  const char* name;
  // Prepares the folder and returns the command line; may return something to keep alive
  // during the run (a FIFO writer).
  std::function<std::vector<std::string>(const std::string& dir, std::shared_ptr<void>& keep)> setup;
  int exit_code;
  // Also required of runs that exit with 0, where it is the warning the game prints before
  // carrying on.
  const char* message;  // a part of what stderr must say
  std::function<void(const std::string& dir)> after = {};
  bool unprivileged = false;  // runs as a user the test's files do not belong to
};

// A store file the process may not read, in a folder where it could otherwise be moved.
std::string deny_store(const std::string& dir) {
  make_store(dir);
  // Renaming a file needs write access to its folder, not to the file. Opening up the folder makes
  // a store that stays in place the program's own choice.
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir + "/SharedObject.sqlite", fs::perms::none);
  return read_file(dir + "/SharedObject.sqlite");
}

// Tests names only: the store is still under its own, and no file with the set-aside suffix has
// appeared.
void store_left_alone(const std::string& dir) {
  EXPECT_TRUE(fs::exists(dir + "/SharedObject.sqlite"));
  EXPECT_FALSE(fs::exists(dir + "/SharedObject.sqlite.corrupt-1"));
}

const std::vector<BadInput>& bad_inputs() {
  static const std::vector<BadInput> rows = {
      {"script naming a folder",
       [](const std::string& dir, auto&) {
         fs::create_directory(dir + "/folder");
         return std::vector<std::string>{"--headless", "--script", dir + "/folder", "--data-dir", dir};
       },
       2, "is a folder"},
      {"step time that overflows",
       [](const std::string& dir, auto&) {
         write_file(dir + "/s.txt", "1 tap 1 1\n+9223372036854775807 quit\n");
         return std::vector<std::string>{"--headless", "--script", dir + "/s.txt", "--data-dir", dir};
       },
       2, "script line 2: bad time"},
      {"script from an endless device",
       [](const std::string& dir, auto&) {
         return std::vector<std::string>{"--headless", "--script", "/dev/zero", "--data-dir", dir};
       },
       2, "/dev/zero is longer than"},
      {"script from a FIFO that never ends",
       [](const std::string& dir, std::shared_ptr<void>& keep) {
         // The writer has to outlive this function, since the binary starts reading only after
         // setup has returned.
         keep = std::make_shared<EndlessFifo>(dir + "/fifo");
         return std::vector<std::string>{"--headless", "--script", dir + "/fifo", "--data-dir", dir};
       },
       2, "fifo is longer than"},
      {"screenshot to a full disk",
       [](const std::string& dir, auto&) {
         // This device opens normally and fails each write with "no space left", so the error
         // shows only once data is written.
         return std::vector<std::string>{"--headless", "--screenshot", "5:/dev/full", "--data-dir", dir};
       },
       1, "cannot write /dev/full"},
      {"trace to a full disk",
       [](const std::string& dir, auto&) {
         return std::vector<std::string>{"--headless", "--frames", "300", "--trace", "/dev/full", "--data-dir", dir};
       },
       1, "cannot write the trace file /dev/full"},
      {"pack image claiming 65535 x 65535, checked",
       [](const std::string& dir, auto&) {
         std::string pack = copy_pack(dir);
         claim_png_size(pack + "/spritemap1.png", 65535);
         return std::vector<std::string>{"check-assets", pack};
       },
       2, "spritemap1.png: the picture is 65535 x 65535 pixels"},
      {"pack image claiming 65535 x 65535, drawn",
       [](const std::string& dir, auto&) {
         std::string pack = copy_pack(dir);
         // Covers the pictures directly in the pack folder, not those in subfolders. Unlike
         // check-assets, a drawing run must survive them: it exits with 0 and still writes its
         // screenshot.
         for (const auto& entry : fs::directory_iterator(pack))
           if (entry.path().extension() == ".png") claim_png_size(entry.path().string(), 65535);
         return std::vector<std::string>{"--headless", "--assets", pack, "--screenshot", "3:" + dir + "/shot.png",
                                         "--data-dir", dir};
       },
       0, ".png: the picture is 65535 x 65535 pixels",
       [](const std::string& dir) { EXPECT_TRUE(fs::exists(dir + "/shot.png")); }},
      {"pack image with damaged pixel data",
       [](const std::string& dir, auto&) {
         std::string pack = copy_pack(dir);
         std::string bytes = read_file(pack + "/spritemap2.png");
         // The header before byte 64 and the last 16 bytes, a checksum and the 12-byte end chunk,
         // stay intact, so the file still looks like a PNG. The file must be longer than 16 bytes,
         // or the unsigned bound wraps around.
         for (std::size_t i = 64; i < bytes.size() - 16; ++i) bytes[i] = static_cast<char>(i * 7);
         write_file(pack + "/spritemap2.png", bytes);
         return std::vector<std::string>{"check-assets", pack};
       },
       2, "spritemap2.png"},
      {"pack font that is not a font",
       [](const std::string& dir, auto&) {
         std::string pack = copy_pack(dir);
         write_file(pack + "/fonts/DejaVuSans.ttf", "not a font at all");
         return std::vector<std::string>{"check-assets", pack};
       },
       2, "DejaVuSans.ttf) cannot be opened"},
      {"store the game may not read",
       [](const std::string& dir, auto&) {
         deny_store(dir);
         return std::vector<std::string>{"--headless", "--script", dir + "/s.txt", "--data-dir", dir};
       },
       0, "may not be read", store_left_alone, true},
      {"store whose write-ahead log the game may not read",
       [](const std::string& dir, auto&) {
         make_store(dir);
         fs::permissions(dir, fs::perms::all);
         // The store itself is open to everybody, which leaves the log as the only file that can
         // cause the refusal.
         fs::permissions(dir + "/SharedObject.sqlite", fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_read | fs::perms::group_write |
                                                           fs::perms::others_read | fs::perms::others_write);
         write_file(dir + "/SharedObject.sqlite-wal", "a log left by a game that ran as another user");
         fs::permissions(dir + "/SharedObject.sqlite-wal", fs::perms::none);
         return std::vector<std::string>{"--headless", "--script", dir + "/s.txt", "--data-dir", dir};
       },
       0, "SharedObject.sqlite-wal: Permission denied",
       [](const std::string& dir) {
         store_left_alone(dir);
         // A write-ahead log can hold committed changes that are not yet in the main file, so
         // losing it could lose saved progress.
         EXPECT_TRUE(fs::exists(dir + "/SharedObject.sqlite-wal"));
       },
       true},
      {"dump-store of a store it may not read",
       [](const std::string& dir, auto&) {
         deny_store(dir);
         return std::vector<std::string>{"dump-store", "SharedObject", "--data-dir", dir};
       },
       1, "cannot be read", store_left_alone, true},
      {"dump-store of a damaged store",
       [](const std::string& dir, auto&) {
         write_file(dir + "/SharedObject.sqlite", "this is no database");
         return std::vector<std::string>{"dump-store", "SharedObject", "--data-dir", dir};
       },
       1, "SharedObject.sqlite is damaged",
       [](const std::string& dir) {
         // Dumping is a read, so even a damaged store must keep its exact bytes and its name.
         EXPECT_EQ(read_file(dir + "/SharedObject.sqlite"), "this is no database");
         EXPECT_FALSE(fs::exists(dir + "/SharedObject.sqlite.corrupt-1"));
       }},
      {"half-written links.json",
       [](const std::string& dir, auto&) {
         // Cut off inside a string, the text cannot be parsed as JSON at all; the run still has to
         // end with 0.
         write_file(dir + "/links.json", "{\"portal\": \"https://exa");
         return std::vector<std::string>{"--headless", "--frames", "5", "--data-dir", dir};
       },
       0, "links.json: not a JSON object of link settings; it is ignored"},
      {"empty data folder name",
       [](const std::string&, auto&) { return std::vector<std::string>{"--headless", "--frames", "5", "--data-dir", ""}; },
       2, "--data-dir needs a non-empty value"},
      {"screenshot past the last frame",
       [](const std::string& dir, auto&) {
         // Tick 11 is the nearest one beyond a run of 10 frames.
         return std::vector<std::string>{"--headless", "--frames", "10", "--screenshot", "11:" + dir + "/x.png",
                                         "--data-dir", dir};
       },
       2, "lies past --frames 10"},
  };
  return rows;
}

// The parameter is the row's index, which prints readably in test output where a struct of
// functions would not.
class BadInputRun : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BadInputRun, EndsWithItsExitCodeAndMessage) {
  const BadInput& row = bad_inputs()[GetParam()];
  TempDir dir;
  std::shared_ptr<void> keep;
  std::vector<std::string> args = row.setup(dir.path(), keep);
  RunResult r = row.unprivileged ? run_binary_unprivileged(args) : run_binary(args);
  // Stops and joins a FIFO writer before any check can leave the test and before the folder is
  // removed.
  keep.reset();
  // Must come before the exit code check, because this code means the binary was never tried under
  // the other user.
  if (r.exit_code == cannot_drop_privileges) GTEST_SKIP() << "cannot run as a user without access to the files";
  EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
  EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
  // Rows without a check hold an empty function, and calling that would throw.
  if (row.after) row.after(dir.path());
}

// The range follows the table's size, so a new row becomes a test by itself. Its name must stay
// distinct from the others after label_name, as test names may not repeat.
INSTANTIATE_TEST_SUITE_P(Rows, BadInputRun, ::testing::Range<std::size_t>(0, bad_inputs().size()),
                         [](const auto& param_info) { return label_name(bad_inputs()[param_info.param].name); });

}  // namespace
}  // namespace mw::test

// The store's files: the write-ahead log and its index while a store is open, one file once it is
// closed, what a killed game leaves behind, damaged stores set aside with their companions, rows
// of the wrong type dropped alone, and a peek that changes and creates nothing.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"
#include "platform/sqlite/wal_log.h"
#include "tests/platform/store_test_util.h"
#include "tests/support/case_name.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using store_test::read_file;
using store_test::TempDir;
using store_test::cut_the_last_commit;
using store_test::killed_after;
using store_test::raw_sql;
using store_test::TraceCapture;
using store_test::write_file;
using test::label_name;

// Also the stem of the file names: store_path and the names expected in the tests spell out
// S.sqlite by hand, so both have to change together.
constexpr const char* name = "S";
// With the counter this makes 61 rows. The key text alone is at least 60 * 103 = 6180 bytes, more
// than one 4096-byte page, which the log tests count on when they expect several frames per flush.
constexpr int long_keys = 60;

fs::path store_path(const TempDir& dir) { return dir.path() / "S.sqlite"; }
// The suffix is joined to the file name as text, dash included, so "-wal" gives S.sqlite-wal;
// joining with / would name an entry inside a folder called S.sqlite.
fs::path side(const TempDir& dir, const char* suffix) { return fs::path(store_path(dir).native() + suffix); }

// Long keys, so that one flush rewrites several pages.
std::string long_key(int i) { return "k" + std::to_string(i) + "-" + std::string(100, 'p'); }

// The counter shows in all 61 values, so a mix of two flushes equals neither state. For counter 2
// the rows are counter = 2, then 2000.5 for the first long key up to 2059.5 for the last.
Store::Data state_of(int counter) {
  Store::Data data{{"counter", counter}};
  for (int i = 0; i < long_keys; ++i) data[long_key(i)] = counter * 1000 + i + 0.5;
  return data;
}

// Sets state `counter` and flushes it; false when the flush failed. Without gtest, so that a
// game in a child process can play it too.
bool flush_state(Store& s, int counter) {
  // All states share the same keys, so setting them replaces the previous state completely and
  // nothing has to be removed first.
  for (const auto& [key, value] : state_of(counter)) s.set(key, value);
  return s.flush();
}

// Flushes states first..last in turn; false at the first flush that failed.
bool flush_states(Store& s, int first, int last) {
  // Both ends are included: first 1 and last 3 make three separate commits. The loop stops at a
  // failure so that later states cannot hide it.
  for (int c = first; c <= last; ++c)
    if (!flush_state(s, c)) return false;
  return true;
}

// For use in test bodies only. A failed ASSERT returns from this helper, not from the test, which
// goes on with the failure recorded.
void write_state(Store& s, int counter) { ASSERT_TRUE(flush_state(s, counter)); }

// A game that flushed states 1..counter and was then killed.
void killed_after_flushes(const TempDir& dir, int counter) {
  killed_after(dir.str(), name, [counter](Store& s) { return flush_states(s, 1, counter); });
}

// A game in another process that flushed states 1..counter and still has the store open.
class LiveGame {
 public:
  // The pipe tells the parent when the child is done: the child writes one byte after its last
  // flush has succeeded, and the constructor blocks until that byte or the end of the pipe
  // arrives. A child that fails exits without writing, which the parent sees as a read of 0 bytes
  // and so as not ready.
  LiveGame(const TempDir& dir, int counter) {
    int ready[2];
    // Without a pipe there is no child: pid_ stays -1, ready() is false and the destructor has
    // nothing to end.
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      // The fork copied the parent's log and trace settings, so the child resets both before it
      // opens the store and keeps its own lines out of the test's output.
      set_log_quiet(true);
      trace::set_sink({});
      Store s(name, make_sqlite_store_backend(dir.str(), name));
      // _exit skips destructors and exit handlers, so the child neither closes the store nor runs
      // the copied test program's cleanup. The codes 3 and 4 tell a failed flush from a failed
      // write to the pipe.
      if (!flush_states(s, 1, counter)) ::_exit(3);
      char ok = 'y';
      if (::write(ready[1], &ok, 1) != 1) ::_exit(4);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char ok = 0;
    // The parent's copy of the write end has to be closed before this read; while it is open, a
    // child that died early would leave the read waiting forever instead of ending it.
    ready_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
  }
  // Not copyable, because each copy would kill and wait for the same process.
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;
  ~LiveGame() {
    // Covers a failed pipe or fork, and must come before the kill: a pid of -1 would signal every
    // process the user may signal, and 0 the test's own process group.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// The store closes when this function returns, so callers find the finished file on disk. The
// rollback journal is chosen by tests that need a file in the older format.
void make_closed_store(const TempDir& dir, int counter, StoreJournal journal = StoreJournal::write_ahead) {
  Store s(name, make_sqlite_store_backend(dir.str(), name, SqliteStoreOptions{journal, {}}));
  ASSERT_TRUE(flush_states(s, 1, counter));
}

// Every file in the folder with its kind, its bytes (a pipe's are not read) and time of writing.
struct FileState {
  // Comparing the time of writing as well catches a file that was rewritten with the same bytes,
  // which a comparison of contents would miss.
  fs::file_type type;
  std::string bytes;
  fs::file_time_type written;
  bool operator==(const FileState&) const = default;
};
// Looks at the folder's direct entries only. The map sorts them by name, so two snapshots compare
// equal whatever order the folder is listed in.
std::map<std::string, FileState> snapshot(const fs::path& dir) {
  std::map<std::string, FileState> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    // Asks for the kind of the entry itself, without following a symbolic link.
    const fs::file_type type = e.symlink_status().type();
    // Only regular files are opened. Opening a pipe for reading would block until somebody opened
    // it for writing, and one of the peek rows puts a pipe in the folder.
    files[e.path().filename().string()] =
        FileState{type, type == fs::file_type::regular ? read_file(e.path()) : "", fs::last_write_time(e.path())};
  }
  return files;
}
// Sorted by name through the snapshot's map, so tests can compare the result with a literal list.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& [file, state] : snapshot(dir)) names.push_back(file);
  return names;
}

// ---- The log and one file ----------------------------------------------------------------

TEST(StoreFiles, AnOpenStoreLogsItsFlushesAndAClosedOneIsOneFileInTheLogFormat) {
  TempDir dir;
  {
    // The inner scope closes the store at its end. The -wal and -shm files are expected only while
    // it is open, so they are checked inside, and the single remaining file after it.
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    write_state(s, 1);
    EXPECT_TRUE(fs::exists(side(dir, "-wal")));
    EXPECT_TRUE(fs::exists(side(dir, "-shm")));
    EXPECT_FALSE(fs::exists(side(dir, "-journal")));
  }
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"S.sqlite"});
  // Twenty bytes are just enough to reach offsets 18 and 19 of SQLite's file header, where 1
  // stands for the rollback journal and 2 for the write-ahead log.
  const std::string header = read_file(store_path(dir)).substr(0, 20);
  EXPECT_EQ(header[18], 2) << "write version: the write-ahead log";
  EXPECT_EQ(header[19], 2) << "read version: the write-ahead log";
  Store again(name, make_sqlite_store_backend(dir.str(), name));
  EXPECT_EQ(again.data(), state_of(1));
}

TEST(StoreFiles, AStoreInTheRollbackFormatKeepsItsDataAndMovesToTheLog) {
  TempDir dir;
  make_closed_store(dir, 2, StoreJournal::rollback);
  // Makes sure the test starts from the rollback format; otherwise the 2 expected further down
  // would prove nothing about a move.
  EXPECT_EQ(read_file(store_path(dir))[19], 1);
  TraceCapture cap;
  {
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    EXPECT_EQ(s.data(), state_of(2));
    write_state(s, 3);
  }
  EXPECT_EQ(read_file(store_path(dir))[19], 2);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"S.sqlite"});
  // A second open reads what the first one wrote after the move: state 3, not the 2 the file came
  // with. Neither open may log a line, since changing the format is no damage.
  Store s(name, make_sqlite_store_backend(dir.str(), name));
  EXPECT_EQ(s.data(), state_of(3));
  EXPECT_EQ(cap.count("log"), 0u);
}

TEST(StoreFiles, AKilledGameLeavesItsLogAndTheNextOpenHasEveryFlushThenClosesToOneFile) {
  TempDir dir;
  killed_after_flushes(dir, 3);
  // The log must still be there, or the open below would be reading a cleanly closed store and
  // recovery would go untested.
  ASSERT_TRUE(fs::exists(side(dir, "-wal")));
  TraceCapture cap;
  {
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    // State 3 is the last of three flushes that no close followed. Closing this store then folds
    // the log into the main file, which leaves S.sqlite alone in the folder.
    EXPECT_EQ(s.data(), state_of(3));
  }
  EXPECT_EQ(cap.count("log"), 0u);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"S.sqlite"});
}

TEST(StoreFiles, AFlushCutShortReopensAsTheFlushBeforeIt) {
  TempDir dir;
  killed_after_flushes(dir, 2);
  cut_the_last_commit(side(dir, "-wal"));
  TraceCapture cap;
  Store s(name, make_sqlite_store_backend(dir.str(), name));
  // The second flush has lost its commit, so none of its values may show: the counter is 1 and the
  // long keys start at 1000.5. It is an ordinary recovery, hence no log line.
  EXPECT_EQ(s.data(), state_of(1));
  EXPECT_EQ(cap.count("log"), 0u);
}

// A damaged file whose game was killed: the file and its log go aside exactly as they were
// (nothing of the log is copied into the damaged file on the way), and its index with them.
TEST(StoreFiles, ADamagedStoreGoesAsideWithItsLogByteForByteAndItsIndex) {
  TempDir dir;
  // State 1 is closed into the main file first, so that the log of the game killed next holds only
  // the small change to the counter.
  make_closed_store(dir, 1);
  killed_after(dir.str(), name, [](Store& s) {
    s.set("counter", 2);  // one page into the log
    return s.flush();
  });
  // Garbage over the last page, which holds the last keys and is not in the log.
  std::string bytes = read_file(store_path(dir));
  // More than three pages, so that the last page, overwritten below, is far from page one with the
  // header and the schema.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // The pattern repeats every 256 bytes: from the start of a page it runs 0, 31, 62 and so on to
  // 248, then wraps to 23. It is the same on each run.
  for (std::size_t i = bytes.size() - 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  write_file(store_path(dir), bytes);
  const auto before = snapshot(dir.path());
  // The store, its log and its index. Fewer would mean that the killed game left no log to be
  // moved.
  ASSERT_EQ(before.size(), 3u);
  TraceCapture cap;
  {
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    // The log still holds a good commit, but the damage in the main file decides: the session
    // starts empty rather than with part of the data.
    EXPECT_TRUE(s.data().empty());
    ASSERT_EQ(cap.count("log"), 1u);
    EXPECT_NE(cap.of_kind("log")[0].at("text").get<std::string>().find("kept aside as S.sqlite.corrupt-1"),
              std::string::npos);
  }
  // Compares with == inside EXPECT_TRUE so that a failure prints the suffix instead of whole pages
  // of binary data.
  for (const char* suffix : {"", "-wal"})
    EXPECT_TRUE(read_file(dir.path() / (std::string("S.sqlite.corrupt-1") + suffix)) ==
                before.at(std::string("S.sqlite") + suffix).bytes)
        << suffix;
  // The index is SQLite's to rebuild from the log; it goes aside with them.
  EXPECT_TRUE(fs::exists(dir.path() / "S.sqlite.corrupt-1-shm"));
  // The new store is closed by now and has no companions, so the count is 3 + 1.
  EXPECT_EQ(names_in(dir.path()).size(), 4u) << "the three kept aside and the new store";
}

// ---- Reading the log's frames ----------------------------------------------------------------

// A real log of two flushes of several pages each, changed as each row says.
enum class Committed { all, some, none };
struct WalCase {
  const char* label;
  // Gets the bytes of a sound log and the size of one frame, and returns the bytes to scan. A
  // frame is a 24-byte header and one page, 4120 bytes for pages of 4096.
  std::function<std::string(std::string log, std::size_t frame)> change;
  bool valid_header;
  Committed committed;  // of the log's whole frames
  bool cut_short;       // whole frames of this log after its last commit
};

// Flips one bit of the byte at `at` (counted from the end when negative).
std::string flip(std::string bytes, long at) {
  // For 20000 bytes, -100 becomes index 19900. A negative position beyond the start wraps to a
  // huge index and fails the range check below, so the bytes come back unchanged.
  const auto i = static_cast<std::size_t>(at < 0 ? static_cast<long>(bytes.size()) + at : at);
  if (i < bytes.size()) bytes.replace(i, 1, 1, static_cast<char>(bytes[i] ^ 1));
  return bytes;
}

// The row's index is the test parameter, so a row added here becomes a test without further
// changes.
const std::vector<WalCase>& wal_cases() {
  // The cuts follow the log's layout: a 32-byte header, then frames. A flip 100 bytes from the end
  // lands in the last frame's page and breaks its checksum. A flip at byte 8 of a frame changes
  // the salt that ties it to this log, so it counts as left over from an earlier one. Byte 17 lies
  // in the header's own salt and breaks the header's checksum.
  static const std::vector<WalCase> cases = {
      {"as the game left it", [](std::string log, std::size_t) { return log; }, true, Committed::all, false},
      {"the last commit frame cut off",
       [](std::string log, std::size_t frame) { return log.substr(0, log.size() - frame); }, true, Committed::some, true},
      {"the last commit frame torn", [](std::string log, std::size_t) { return flip(std::move(log), -100); }, true,
       Committed::some, true},
      {"half a frame after the last commit",
       [](std::string log, std::size_t frame) { return log + log.substr(32, frame / 2); }, true, Committed::all, false},
      {"a frame of an earlier log after the last commit",
       [](std::string log, std::size_t frame) { return log + flip(log.substr(32, frame), 8); }, true, Committed::all,
       false},
      {"only the header", [](std::string log, std::size_t) { return log.substr(0, 32); }, true, Committed::none, false},
      {"a damaged header", [](std::string log, std::size_t) { return flip(std::move(log), 17); }, false,
       Committed::none, false},
      {"empty", [](std::string, std::size_t) { return std::string(); }, false, Committed::none, false},
  };
  return cases;
}

class WalScan : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WalScan, FindsTheLastCommitAndWhatFollowsIt) {
  const WalCase& c = wal_cases()[GetParam()];
  TempDir dir;
  killed_after_flushes(dir, 2);
  const std::string log = read_file(side(dir, "-wal"));
  const std::size_t frame = store_test::log_frame_size(log);
  // Subtracts the 32-byte header and counts whole frames: 32 + 8 * 4120 = 32992 bytes give 8.
  const int frames = static_cast<int>((log.size() - 32) / frame);
  ASSERT_GE(frames, 4) << "two flushes of several pages each";
  const sqlite_store::WalTail tail = sqlite_store::scan_wal(c.change(log, frame));
  EXPECT_EQ(tail.valid_header, c.valid_header);
  switch (c.committed) {
    case Committed::all: EXPECT_EQ(tail.committed_frames, frames); break;
    case Committed::some:
      EXPECT_GT(tail.committed_frames, 0);
      // Losing one frame must cost its whole flush. If, say, the last 4 of 8 frames were the
      // second flush, cutting frame 8 leaves 4 committed and 3 that do not count; 7 would mean
      // that half a flush was accepted.
      EXPECT_LT(tail.committed_frames, frames - 1);
      break;
    case Committed::none: EXPECT_EQ(tail.committed_frames, 0); break;
  }
  // Only whether such frames exist is compared, since their number depends on how many pages a
  // flush rewrites.
  EXPECT_EQ(tail.uncommitted_frames > 0, c.cut_short) << tail.uncommitted_frames;
}

// Test names come from the labels and must be unique within a suite, so two rows may not share a
// label.
INSTANTIATE_TEST_SUITE_P(Rows, WalScan, ::testing::Range<std::size_t>(0, wal_cases().size()),
                         [](const auto& param_info) { return label_name(wal_cases()[param_info.param].label); });

// ---- Rows of the wrong type --------------------------------------------------------------

struct BadRowCase {
  const char* label;
  // Run on the closed file through plain SQL, past the Store, whose set takes only a text key and
  // a number.
  const char* insert;  // SQL that adds the bad rows to a sound store
  // Matched by index against the reports, so the order counts. Three rows inserted as one, two,
  // three are expected as one, three, two, the order of their keys.
  std::vector<std::string> dropped;  // what the log lines name, one line each
};

const std::vector<BadRowCase>& bad_row_cases() {
  // A column declared INTEGER converts what it can, so '3' would be stored as a number and be a
  // good row; 'three', 0.5 and blobs keep their type. NOT NULL refuses a null outright, so that
  // row edits the schema's text, inserts the null, and then restores the text, because a store
  // with an unexpected schema would be set aside whole instead of losing one row.
  static const std::vector<BadRowCase> cases = {
      {"text where the value belongs", "INSERT INTO kv VALUES('tuto8', 'three')", {"\"tuto8\" holds text"}},
      {"a real where the value belongs", "INSERT INTO kv VALUES('game_ex', 0.5)", {"\"game_ex\" holds a real"}},
      {"a blob where the value belongs", "INSERT INTO kv VALUES('level_3', x'0102')", {"\"level_3\" holds a blob"}},
      {"a key that is a blob", "INSERT INTO kv VALUES(x'6b', 1)", {"a blob for a key"}},
      {"a key with a line break and an escape",
       "INSERT INTO kv VALUES('a' || char(10) || char(27) || '[2J', 'x')",
       {"\"a\\x0A\\x1B[2J\" holds text"}},
      {"a null where the value belongs",
       "PRAGMA writable_schema=ON; "
       "UPDATE sqlite_schema SET sql = replace(sql, 'bits INTEGER NOT NULL', 'bits INTEGER') WHERE name = 'kv'; "
       "PRAGMA writable_schema=RESET; INSERT INTO kv VALUES('gift_1', NULL); PRAGMA writable_schema=ON; "
       "UPDATE sqlite_schema SET sql = replace(sql, 'bits INTEGER', 'bits INTEGER NOT NULL') WHERE name = 'kv'",
       {"\"gift_1\" holds null"}},
      {"three bad rows at once",
       "INSERT INTO kv VALUES('one', 'a'), ('two', 2.5), ('three', x'03')",
       {"\"one\" holds text", "\"three\" holds a blob", "\"two\" holds a real"}},
  };
  return cases;
}

class StoreBadRows : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StoreBadRows, OnlyTheBadRowsAreDroppedOneLogLineEachAfterACopyOfTheFile) {
  const BadRowCase& c = bad_row_cases()[GetParam()];
  TempDir dir;
  make_closed_store(dir, 1);
  raw_sql(store_path(dir), c.insert);
  const std::string original = read_file(store_path(dir));

  // Looking first: the bad rows are reported, nothing is dropped or written.
  const auto before = snapshot(dir.path());
  // Peeks before the store is opened, because opening drops the rows and there would be nothing
  // left to report.
  StorePeek seen = peek_sqlite_store(dir.str(), name);
  EXPECT_EQ(seen.state, StorePeek::State::readable) << seen.problem;
  EXPECT_EQ(seen.data, state_of(1));
  ASSERT_EQ(seen.bad_rows.size(), c.dropped.size());
  for (std::size_t i = 0; i < c.dropped.size(); ++i)
    EXPECT_NE(seen.bad_rows[i].find(c.dropped[i]), std::string::npos) << seen.bad_rows[i];
  EXPECT_EQ(snapshot(dir.path()), before);

  TraceCapture cap;
  {
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    EXPECT_EQ(s.data(), state_of(1)) << "every good row is kept";
    auto logs = cap.of_kind("log");
    ASSERT_EQ(logs.size(), c.dropped.size());
    for (std::size_t i = 0; i < c.dropped.size(); ++i) {
      const std::string text = logs[i].at("text");
      EXPECT_NE(text.find(c.dropped[i]), std::string::npos) << text;
      EXPECT_NE(text.find("kept as S.sqlite.bad-rows-1"), std::string::npos) << text;
      // The key in one of the rows holds a line break and an escape. They must appear spelled out,
      // as \x0A and \x1B, so that a key can neither split a log line nor control a terminal.
      EXPECT_EQ(text.find('\n'), std::string::npos);
      EXPECT_EQ(text.find('\x1b'), std::string::npos);
    }
    write_state(s, 2);
  }
  // Checks the size only; the contents are checked by the peek at the copy below.
  EXPECT_EQ(read_file(dir.path() / "S.sqlite.bad-rows-1").size(), original.size());
  // The copy holds the file as it was, bad rows included.
  StorePeek copy = [&] {
    // A peek looks for S.sqlite in a folder, so the copy is placed under that name in a folder of
    // its own.
    TempDir other;
    fs::copy_file(dir.path() / "S.sqlite.bad-rows-1", store_path(other));
    return peek_sqlite_store(other.str(), name);
  }();
  EXPECT_EQ(copy.data, state_of(1));
  EXPECT_EQ(copy.bad_rows.size(), c.dropped.size());

  cap.clear();
  // State 2 was flushed after the rows were dropped. If they were still in the file, this open
  // would log them again.
  Store again(name, make_sqlite_store_backend(dir.str(), name));
  EXPECT_EQ(again.data(), state_of(2));
  EXPECT_EQ(cap.count("log"), 0u) << "the rows are gone from the file";
}

INSTANTIATE_TEST_SUITE_P(Rows, StoreBadRows, ::testing::Range<std::size_t>(0, bad_row_cases().size()),
                         [](const auto& param_info) { return label_name(bad_row_cases()[param_info.param].label); });

TEST(StoreFiles, TheCopyBeforeDroppingRowsCanBeChosenByTheirKeysAndReplacesAnEarlierOne) {
  TempDir dir;
  make_closed_store(dir, 1);
  raw_sql(store_path(dir), "INSERT INTO kv VALUES('flag', 'bad')");
  // Takes the chosen name beforehand, so the test also shows that an older copy does not stop the
  // new one.
  write_file(dir.path() / "S.sqlite.chosen", "an earlier copy");
  SqliteStoreOptions options;
  std::vector<std::string> asked;
  // Receives the keys of the rows about to be dropped and returns the suffix for the copy:
  // ".chosen" makes S.sqlite.chosen. It writes to `asked` by reference, which outlives the store
  // opened below.
  options.copy_for_dropped_rows = [&](const std::vector<std::string>& keys) {
    asked = keys;
    return std::string(".chosen");
  };
  TraceCapture cap;
  { Store s(name, make_sqlite_store_backend(dir.str(), name, options)); }
  EXPECT_EQ(asked, std::vector<std::string>{"flag"});
  EXPECT_FALSE(fs::exists(dir.path() / "S.sqlite.bad-rows-1"));
  TempDir other;
  fs::copy_file(dir.path() / "S.sqlite.chosen", store_path(other));
  // The copy was made before the drop, so it still holds the bad row; this also shows that the
  // earlier text was replaced.
  EXPECT_EQ(peek_sqlite_store(other.str(), name).bad_rows.size(), 1u);
  ASSERT_EQ(cap.count("log"), 1u);
  EXPECT_NE(cap.of_kind("log")[0].at("text").get<std::string>().find("kept as S.sqlite.chosen"), std::string::npos);
}

TEST(StoreFiles, RowsAreNotDroppedWhenNoCopyCanBeKept) {
  TempDir dir;
  make_closed_store(dir, 1);
  raw_sql(store_path(dir), "INSERT INTO kv VALUES('flag', 'bad')");
  const std::string original = read_file(store_path(dir));
  // A folder with something in it cannot be replaced by a file, so the copy fails whatever user
  // runs the test.
  fs::create_directories(dir.path() / "S.sqlite.chosen" / "in the way");
  SqliteStoreOptions options;
  options.copy_for_dropped_rows = [](const std::vector<std::string>&) { return std::string(".chosen"); };
  TraceCapture cap;
  {
    Store s(name, make_sqlite_store_backend(dir.str(), name, options));
    // The good rows are still read and usable. Only saving is given up, since a flush into the
    // file without a copy could lose the bad row for good.
    EXPECT_EQ(s.data(), state_of(1));
    s.set("counter", 9);
    EXPECT_FALSE(s.flush()) << "the session runs from memory";
    ASSERT_EQ(cap.count("log"), 1u);
    EXPECT_NE(cap.of_kind("log")[0].at("text").get<std::string>().find("cannot be kept"), std::string::npos);
  }
  EXPECT_EQ(read_file(store_path(dir)), original);
}

TEST(StoreFiles, KeepCopyWritesTheFlushedStateAndReplacesTheLastCopy) {
  TempDir dir;
  Store s(name, make_sqlite_store_backend(dir.str(), name));
  write_state(s, 1);
  EXPECT_EQ(s.keep_copy(".kept"), "S.sqlite.kept");
  write_state(s, 2);
  // Set after the last flush, so a copy taken from memory would show 99 where the flushed file has
  // 2.
  s.set("counter", 99);  // not flushed: not in the copy
  EXPECT_EQ(s.keep_copy(".kept"), "S.sqlite.kept");
  TempDir other;
  fs::copy_file(dir.path() / "S.sqlite.kept", store_path(other));
  EXPECT_EQ(peek_sqlite_store(other.str(), name).data, state_of(2));
  // The name used while a copy is being written must not be left behind once the copy is in place.
  EXPECT_FALSE(fs::exists(dir.path() / "S.sqlite.kept.new"));
  Store memory(name, make_memory_store_backend());
  // A store in memory has no file to copy and answers with an empty name.
  EXPECT_EQ(memory.keep_copy(".kept"), "");
}

// ---- Peeking ------------------------------------------------------------------------------

// A closed store with such a log beside it and an index, as a killed game leaves them; `pages`
// 0 is the file's own size.
void closed_store_with_log(const TempDir& dir, std::uint32_t page_size, std::uint32_t pages) {
  make_closed_store(dir, 1);
  const std::string file = read_file(store_path(dir));
  // Turns the file's size into pages, so the claim is true: 16384 bytes give 4. Any other number
  // goes into the log as it stands.
  if (pages == 0) pages = static_cast<std::uint32_t>(file.size() / 4096);
  std::string page_one = file.substr(0, 4096);
  // Offset 28 of SQLite's header holds the size in pages, highest byte first. It has to agree with
  // the commit in the log, so that only the condition under test is wrong.
  store_test::put_big_endian(page_one, 28, pages);  // the database's size in its header
  write_file(side(dir, "-wal"), store_test::log_committing_page_one(page_size, page_one, pages));
  // An empty index is enough. Without the file, the peek would stop at "no index" before it came
  // to judge the log.
  write_file(side(dir, "-shm"), "");
}

struct PeekCase {
  const char* label;
  // Builds the folder's contents. A row that needs a running game stores it in `game`, which the
  // test holds until the peek is over.
  std::function<void(const TempDir& dir, std::unique_ptr<LiveGame>& game)> make;
  StorePeek::State state;
  Store::Data data;
  int flush_cut_short = 0;  // 1: the peek must say so
  // Looked for inside the reported problem. The empty default is found in any text, so such rows
  // do not check the problem at all.
  const char* problem = "";
};

const std::vector<PeekCase>& peek_cases() {
  static const std::vector<PeekCase> cases = {
      {"a cleanly closed store", [](const TempDir& dir, auto&) { make_closed_store(dir, 2); },
       StorePeek::State::readable, state_of(2)},
      {"a store a game has open",
       [](const TempDir& dir, auto& game) {
         // Kept through the pointer, because a local LiveGame would be killed at the end of this
         // function, before the peek.
         game = std::make_unique<LiveGame>(dir, 3);
         ASSERT_TRUE(game->ready());
       },
       StorePeek::State::readable, state_of(3)},
      {"a store a killed game left with its log and index",
       [](const TempDir& dir, auto&) { killed_after_flushes(dir, 3); }, StorePeek::State::readable, state_of(3)},
      {"a killed game's flush cut short",
       [](const TempDir& dir, auto&) {
         killed_after_flushes(dir, 2);
         cut_the_last_commit(side(dir, "-wal"));
       },
       StorePeek::State::readable, state_of(1), 1},
      {"a killed game's log without its index",
       [](const TempDir& dir, auto&) {
         killed_after_flushes(dir, 2);
         // SQLite reads a log through its index and would have to create a missing one. A peek may
         // create nothing, so it reports the store as unreadable rather than show data without the
         // log's commits.
         fs::remove(side(dir, "-shm"));
       },
       StorePeek::State::unreadable, {}, 0, "no index"},
      {"an empty log without an index",
       [](const TempDir& dir, auto&) {
         make_closed_store(dir, 1);
         // A log without a frame holds no flush, so the main file is complete and the missing
         // index does not matter.
         write_file(side(dir, "-wal"), "");
       },
       StorePeek::State::readable, state_of(1)},
      {"a closed store in the rollback format",
       [](const TempDir& dir, auto&) { make_closed_store(dir, 1, StoreJournal::rollback); },
       StorePeek::State::readable, state_of(1)},
      {"a rollback journal of an unfinished flush",
       [](const TempDir& dir, auto&) {
         make_closed_store(dir, 1, StoreJournal::rollback);
         // A journal beside the file stands for a flush that may be half written. Rolling it back
         // would change the file, so the peek has to refuse.
         write_file(side(dir, "-journal"), std::string(512, '\x01'));
       },
       StorePeek::State::unreadable, {}, 0, "its last flush was cut short"},
      {"a log of a hundred megabytes of nothing after its header",
       [](const TempDir& dir, auto&) {
         make_closed_store(dir, 1);
         const std::string log = store_test::log_committing_page_one(4096, "", 1);
         // Keeps the 32-byte header and drops the frame, so the scan gets past the header and
         // meets only the zeros that the resize below adds.
         write_file(side(dir, "-wal"), log.substr(0, 32));
         fs::resize_file(side(dir, "-wal"), 100u << 20);  // sparse: costs no disk
       },
       StorePeek::State::readable, state_of(1)},
      {"a pipe in place of the journal",
       [](const TempDir& dir, auto&) {
         killed_after_flushes(dir, 2);
         // Opening a pipe can block for as long as nobody has the other end, so the peek must look
         // at the kind of the file before it opens it.
         ASSERT_EQ(::mkfifo(side(dir, "-journal").c_str(), 0600), 0);
       },
       StorePeek::State::damaged, {}, 0, "its -journal is not a regular file"},
      {"a log of pages of another size than the file's",
       [](const TempDir& dir, auto&) { closed_store_with_log(dir, 65536, 0); }, StorePeek::State::damaged, {},
       0, "pages of 65536 bytes"},
      {"a log whose commit claims four billion pages",
       [](const TempDir& dir, auto&) { closed_store_with_log(dir, 4096, 0xfffffffe); },
       StorePeek::State::damaged, {}, 0, "more than its files hold"},
  };
  return cases;
}

class StorePeekRows : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StorePeekRows, ReadsEverythingFlushedAndChangesOrCreatesNoFile) {
  const PeekCase& c = peek_cases()[GetParam()];
  TempDir dir;
  // Declared after the folder, so it is destroyed first: the child is dead before the folder goes.
  std::unique_ptr<LiveGame> game;
  c.make(dir, game);
  // Taken after the row has finished. A live game only waits by then, so any difference afterwards
  // comes from the peek.
  const auto before = snapshot(dir.path());
  StorePeek seen = peek_sqlite_store(dir.str(), name);
  EXPECT_EQ(snapshot(dir.path()), before) << "no file changed, none created";
  EXPECT_EQ(seen.state, c.state) << seen.problem;
  EXPECT_EQ(seen.data, c.data);
  EXPECT_EQ(seen.last_flush_cut_short(), c.flush_cut_short == 1) << seen.uncommitted_pages;
  EXPECT_NE(seen.problem.find(c.problem), std::string::npos) << seen.problem;
}

INSTANTIATE_TEST_SUITE_P(Rows, StorePeekRows, ::testing::Range<std::size_t>(0, peek_cases().size()),
                         [](const auto& param_info) { return label_name(peek_cases()[param_info.param].label); });

// While a game flushes without pause (and checkpoints its log as it grows), every look finds one
// whole flushed state, never an older one than the look before.
TEST(StoreFiles, APeekWhileAGameFlushesSeesWholeFlushesInOrder) {
  TempDir dir;
  // State 1 is on disk before the fork, so even a look that comes before the child's first flush
  // finds a whole store.
  make_closed_store(dir, 1);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    set_log_quiet(true);
    trace::set_sink({});
    // Starts at state 2 and goes on until the parent kills it; the upper end is only there to
    // bound the loop.
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    ::_exit(flush_states(s, 2, 999999) ? 0 : 3);
  }
  int last = 0;
  for (int look = 0; look < 150; ++look) {
    StorePeek seen = peek_sqlite_store(dir.str(), name);
    ASSERT_EQ(seen.state, StorePeek::State::readable) << seen.problem;
    ASSERT_FALSE(seen.last_flush_cut_short()) << "a flush in progress is not a cut one";
    // The counter read from the store says which state all the other rows must belong to. With
    // counter 7 the long keys have to start at 7000.5; one value from flush 6 or 8 fails the
    // comparison.
    const int counter = static_cast<int>(seen.data.at("counter"));
    ASSERT_EQ(seen.data, state_of(counter));
    ASSERT_GE(counter, last);
    last = counter;
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // State 1 was there from the start, so only a higher number proves that looks and flushes
  // overlapped.
  EXPECT_GT(last, 1) << "the game flushed while it was looked at";
}

// A store file the process may not read keeps its companions too: a log it may not read is
// left as it is, like the file.
TEST(StoreFiles, AStoreWhoseLogMayNotBeReadIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root (the scenario test runs this as another user)";
  TempDir dir;
  killed_after_flushes(dir, 2);
  // Only the log is locked away; the main file stays readable. Opening it alone would quietly lose
  // the flushes that are still in the log.
  fs::permissions(side(dir, "-wal"), fs::perms::none);
  const std::vector<std::string> files = names_in(dir.path());
  TraceCapture cap;
  {
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    EXPECT_TRUE(s.data().empty());
    EXPECT_FALSE(s.flush());
  }
  // Gives the access back, so that the last open can show that both flushes survived the failed
  // session.
  fs::permissions(side(dir, "-wal"), fs::perms::owner_all);
  EXPECT_EQ(names_in(dir.path()), files);
  ASSERT_EQ(cap.count("log"), 1u);
  EXPECT_NE(cap.of_kind("log")[0].at("text").get<std::string>().find("may not be read"), std::string::npos);
  Store s(name, make_sqlite_store_backend(dir.str(), name));
  EXPECT_EQ(s.data(), state_of(2));
}

}  // namespace
}  // namespace mw

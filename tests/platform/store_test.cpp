/*
 * Checks what a Store promises to its callers and what its SQLite backend does with files on disk.
 * The tests common to both backends run once in memory and once on SQLite, while CountingBackend
 * records the exact changes each flush hands down. The SQLite tests work in temporary folders, and
 * most close a store at the end of a scope and open the same file again, because only a second
 * open shows what was really saved. TraceCapture counts the log lines along the way: damage must
 * be reported once and ordinary work not at all.
 */
#include "platform/services/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/sqlite/store_sqlite.h"
#include "tests/platform/store_test_util.h"
#include "tests/support/case_name.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using store_test::read_file;
using store_test::TempDir;
using store_test::TraceCapture;
using store_test::write_file;
using Changes = std::map<std::string, std::optional<double>, std::less<>>;

// Compares doubles by representation. With == the values 0.0 and -0.0 would be equal and a NaN
// would differ from itself, so neither could be checked.
std::uint64_t bits_of(double d) { return std::bit_cast<std::uint64_t>(d); }

// Records every write() and can be told to fail.
struct WriteLog {
  // One entry for each call of write(), failed ones included. An empty optional in an entry means
  // that the key was removed.
  std::vector<Changes> writes;
  // What load() returns. Filled before the Store is made, it plays the part of an existing file.
  std::map<std::string, double, std::less<>> persisted;
  bool fail = false;
};

// Works on a WriteLog owned by the test, because the Store takes ownership of the backend and the
// test could not look inside it afterwards. The log has to outlive the Store, so the tests declare
// it first.
class CountingBackend final : public StoreBackend {
 public:
  explicit CountingBackend(WriteLog& log) : log_(log) {}
  std::map<std::string, double, std::less<>> load() override { return log_.persisted; }
  bool write(const Changes& changes) override {
    // Recorded before the failure check, so a refused write is counted too; the retry test relies
    // on that.
    log_.writes.push_back(changes);
    if (log_.fail) return false;
    // Applies the changes the way a real backend would: a value replaces the stored one, an empty
    // optional erases the key.
    for (const auto& [k, v] : changes) {
      if (v)
        log_.persisted.insert_or_assign(k, *v);
      else
        log_.persisted.erase(k);
    }
    return true;
  }
  std::string last_error() const override { return log_.fail ? "disk on fire" : ""; }

 private:
  WriteLog& log_;
};

// ---- Behaviour common to both backends ------------------------------------------------

enum class Kind { Memory, Sqlite };

class StoreBothBackends : public ::testing::TestWithParam<Kind> {
 protected:
  // The name matters to SQLite only, where it picks the file in dir_. Each memory backend starts
  // out empty, so tests that reopen a store return early for that kind.
  std::unique_ptr<StoreBackend> backend(const std::string& name) {
    if (GetParam() == Kind::Memory) return make_memory_store_backend();
    return make_sqlite_store_backend(dir_.str(), name);
  }
  TempDir dir_;
};

TEST_P(StoreBothBackends, AbsentDiffersFromZeroAndReadsCreateNothing) {
  Store s("SharedObject", backend("SharedObject"));
  EXPECT_FALSE(s.get("score").has_value());
  EXPECT_FALSE(s.has("score"));
  EXPECT_TRUE(s.data().empty());  // neither get nor has created the key
  // Zero is a stored value like any other. After this, has() must be true although the number
  // equals what a caller might use for a missing key.
  s.set("score", 0.0);
  ASSERT_TRUE(s.get("score").has_value());
  EXPECT_EQ(*s.get("score"), 0.0);
  EXPECT_TRUE(s.has("score"));
  s.remove("score");
  EXPECT_FALSE(s.has("score"));
  EXPECT_FALSE(s.get("score").has_value());
  s.remove("never-there");  // removing an absent key is harmless
  EXPECT_TRUE(s.flush());
  EXPECT_TRUE(s.data().empty());
}

// Values that a careless conversion would change: both zeros, neighbours of 2^53 where whole
// numbers stop being exact, denormals, infinities and NaNs with particular bits. SQLite turns a
// NaN stored as a real into null, and printing as text would lose the NaN's payload.
const std::vector<double>& tricky_doubles() {
  static const std::vector<double> values = {
      0.0,
      -0.0,
      1.0,
      -1.0,
      0.1,
      1.0 / 3.0,
      0.30000000000000004,
      3.141592653589793,
      9007199254740991.0,
      9007199254740992.0,
      -9007199254740993.0,
      1e308,
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::lowest(),
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(),
      -std::numeric_limits<double>::denorm_min(),
      std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}),  // largest denormal
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(),
      -std::numeric_limits<double>::quiet_NaN(),
      std::bit_cast<double>(std::uint64_t{0x7FF8000000000123}),  // NaN with a payload
      std::bit_cast<double>(std::uint64_t{0xFFF0000000000001}),  // negative signalling pattern
      std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),
      std::bit_cast<double>(std::uint64_t{0x8000000000000001}),
      2147483647.0,
      -2147483648.0,
      4294967296.5,
  };
  return values;
}

TEST_P(StoreBothBackends, EveryDoubleRoundTripsBitForBit) {
  const auto& values = tricky_doubles();
  {
    Store s("gameProject", backend("gameProject"));
    for (std::size_t i = 0; i < values.size(); ++i) s.set("v" + std::to_string(i), values[i]);
    // Checks the values in memory first, so that a failure after the reopen can be blamed on the
    // file.
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(bits_of(*s.get("v" + std::to_string(i))), bits_of(values[i])) << i;
    ASSERT_TRUE(s.flush());
    // A new memory backend would be empty, so for that kind there is nothing more to compare.
    if (GetParam() == Kind::Memory) return;
  }
  Store again("gameProject", backend("gameProject"));
  // The count catches extra rows, which the loop over the expected keys would not notice.
  ASSERT_EQ(again.data().size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto v = again.get("v" + std::to_string(i));
    ASSERT_TRUE(v.has_value()) << i;
    EXPECT_EQ(bits_of(*v), bits_of(values[i])) << "value " << i << " = " << values[i];
  }
}

TEST_P(StoreBothBackends, ArbitraryKeysRoundTrip) {
  // The keys try SQL quoting, a parameter marker, bytes that are not UTF-8 and a length beyond one
  // 4096-byte page. The length 10 given with the nul key is needed: 3 + 1 + 6 characters, where a
  // plain literal would end at the nul and become "nul".
  const std::vector<std::string> keys = {
      "",
      "plain",
      "with space",
      "'; DROP TABLE kv; --",
      "\"quoted\"",
      "?1",
      std::string("nul\0inside", 10),
      "\xff\xfe not utf-8",
      "\xc3\xa9t\xc3\xa9 \xe7\x8c\xab",
      std::string(10000, 'k'),
  };
  {
    Store s("keys", backend("keys"));
    for (std::size_t i = 0; i < keys.size(); ++i) s.set(keys[i], static_cast<double>(i));
    // Ten keys in, ten entries out; fewer would mean that two of them were taken for the same key,
    // for instance cut at the nul.
    ASSERT_EQ(s.data().size(), keys.size());
    ASSERT_TRUE(s.flush());
    if (GetParam() == Kind::Memory) return;
  }
  Store again("keys", backend("keys"));
  ASSERT_EQ(again.data().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto v = again.get(keys[i]);
    ASSERT_TRUE(v.has_value()) << i;
    EXPECT_EQ(*v, static_cast<double>(i));
  }
}

TEST_P(StoreBothBackends, FlushTracesStoreAndKeyCountEvenWithNothingChanged) {
  TraceCapture cap;
  Store s("soundMgr", backend("soundMgr"));
  // Even a flush with nothing to write leaves its trace line, so the trace shows every time the
  // game asked to save.
  EXPECT_TRUE(s.flush());  // nothing dirty
  s.set("a", 1);
  s.set("b", 2);
  EXPECT_TRUE(s.flush());
  s.remove("a");
  EXPECT_TRUE(s.flush());
  auto saves = cap.of_kind("save");
  ASSERT_EQ(saves.size(), 3u);
  for (const auto& line : saves) {
    EXPECT_EQ(line.at("op"), "flush");
    EXPECT_EQ(line.at("store"), "soundMgr");
    // The field is absent on success; a failed flush carries "ok": false, as the retry test below
    // checks.
    EXPECT_FALSE(line.contains("ok"));
  }
  // The store holds 0, then 2, then 1 keys at the three flushes, the last after "a" was removed.
  EXPECT_EQ(saves[0].at("keys"), 0);
  EXPECT_EQ(saves[1].at("keys"), 2);
  EXPECT_EQ(saves[2].at("keys"), 1);
  EXPECT_EQ(cap.count("log"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreBothBackends, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& param_info) { return param_info.param == Kind::Memory ? "Memory" : "Sqlite"; });

// ---- What a flush writes ---------------------------------------------------------------

TEST(StoreFlush, WritesOnlyWhatChangedSinceTheLastFlush) {
  WriteLog log;
  // Stands for a store saved earlier, so that a loaded value and a change made now can be told
  // apart.
  log.persisted = {{"kept", 5.0}, {"old", 1.0}};
  Store s("SharedObject", std::make_unique<CountingBackend>(log));
  EXPECT_EQ(*s.get("kept"), 5.0);

  EXPECT_TRUE(s.flush());
  // The backend is not called at all, rather than called with an empty set of changes.
  EXPECT_TRUE(log.writes.empty()) << "nothing changed, nothing written";

  s.set("a", 1);
  s.set("b", 2);
  s.set("a", 3);  // overwritten before the flush: written once, last value
  EXPECT_TRUE(s.flush());
  ASSERT_EQ(log.writes.size(), 1u);
  EXPECT_EQ(log.writes[0], (Changes{{"a", 3.0}, {"b", 2.0}}));

  // Going back to a value that is already saved must not count as a change, whether it came from a
  // flush or from load().
  s.set("b", 2);     // same value: not a change
  s.set("kept", 5);  // same value as loaded
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(log.writes.size(), 1u);

  // The two zeros have different bits, so they count as different values; what goes out is the
  // last one set. Removing "absent" adds nothing, which leaves two changes: "old" and "zero".
  s.set("zero", -0.0);  // -0.0 and 0.0 differ in storage
  s.set("zero", 0.0);
  s.remove("old");
  s.remove("absent");
  EXPECT_TRUE(s.flush());
  ASSERT_EQ(log.writes.size(), 2u);
  EXPECT_EQ(log.writes[1].size(), 2u);
  EXPECT_EQ(log.writes[1].at("old"), std::nullopt);
  // Compared by bits, because == would accept -0.0 here as well.
  EXPECT_EQ(bits_of(*log.writes[1].at("zero")), bits_of(0.0));

  s.set("nan", std::nan(""));
  EXPECT_TRUE(s.flush());
  // A test with != would call a NaN changed on each set, since it is unequal to itself, and the
  // flush would write a fourth time.
  s.set("nan", std::nan(""));  // the same NaN again is no change
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(log.writes.size(), 3u);

  // The backend never saw "fresh", yet its removal is still sent; erasing a key that is not there
  // must therefore be harmless for a backend.
  s.set("fresh", 9);  // set then removed before a flush: only a removal reaches the backend
  s.remove("fresh");
  s.clear();
  EXPECT_TRUE(s.flush());
  ASSERT_EQ(log.writes.size(), 4u);
  // Five keys were still saved (a, b, kept, zero, nan), and "fresh" makes six. "old" is missing,
  // because its removal went out with an earlier flush.
  Changes expect_clear{{"a", std::nullopt},    {"b", std::nullopt},   {"kept", std::nullopt},
                       {"zero", std::nullopt}, {"nan", std::nullopt}, {"fresh", std::nullopt}};
  EXPECT_EQ(log.writes[3], expect_clear);
  EXPECT_TRUE(log.persisted.empty());
  EXPECT_TRUE(s.data().empty());

  s.clear();  // clearing an empty store changes nothing
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(log.writes.size(), 4u);
}

TEST(StoreFlush, FailedFlushLogsOnceReturnsFalseAndRetriesLater) {
  TraceCapture cap;
  WriteLog log;
  Store s("gameProject", std::make_unique<CountingBackend>(log));
  s.set("level", 4);
  log.fail = true;
  EXPECT_FALSE(s.flush());
  // A failed flush gives nothing up: memory goes on serving the new value, and the change stays
  // marked for the next flush.
  EXPECT_EQ(*s.get("level"), 4.0) << "memory keeps the value";
  auto logs = cap.of_kind("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].at("text").get<std::string>().find("gameProject"), std::string::npos);
  // The single log line must name the store and carry the backend's own reason from last_error().
  EXPECT_NE(logs[0].at("text").get<std::string>().find("disk on fire"), std::string::npos);
  auto saves = cap.of_kind("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].at("ok"), false);

  log.fail = false;
  s.set("coins", 7);
  EXPECT_TRUE(s.flush());
  ASSERT_EQ(log.writes.size(), 2u);
  // The retry sends the change that failed together with the one made since, in a single write. It
  // is the second entry, because the refused attempt was recorded too.
  EXPECT_EQ(log.writes[1], (Changes{{"coins", 7.0}, {"level", 4.0}}));
  EXPECT_EQ(cap.count("log"), 1u);
}

TEST(StoreFlush, NullBackendMeansMemory) {
  Store s("x", nullptr);
  s.set("a", 1);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(*s.get("a"), 1.0);
}

// ---- SQLite files ----------------------------------------------------------------------

TEST(SqliteStore, ReopenSeesFlushedValuesOnly) {
  TempDir dir;
  TraceCapture cap;
  {
    Store s("SharedObject", make_sqlite_store_backend(dir.str(), "SharedObject"));
    s.set("a", 1);
    s.set("b", 2);
    s.set("gone", 3);
    ASSERT_TRUE(s.flush());
    s.remove("gone");
    ASSERT_TRUE(s.flush());
    // Nothing from here to the end of the scope is flushed, and closing must not save it: the
    // reopened store has a = 1, not 10, still has b, and knows no c.
    s.set("c", 3);  // never flushed
    s.set("a", 10);
    s.remove("b");
  }
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "SharedObject.sqlite"));
  Store again("SharedObject", make_sqlite_store_backend(dir.str(), "SharedObject"));
  EXPECT_EQ(again.data(), (Store::Data{{"a", 1.0}, {"b", 2.0}}));
  EXPECT_EQ(cap.count("log"), 0u);
}

TEST(SqliteStore, RemoveAndClearArePersisted) {
  TempDir dir;
  {
    Store s("soundMgr", make_sqlite_store_backend(dir.str(), "soundMgr"));
    // Twenty rows give the later opens a count to check: 19 after one removal, then a clear
    // followed by one new key.
    for (int i = 0; i < 20; ++i) s.set("k" + std::to_string(i), i);
    ASSERT_TRUE(s.flush());
  }
  {
    Store s("soundMgr", make_sqlite_store_backend(dir.str(), "soundMgr"));
    ASSERT_EQ(s.data().size(), 20u);
    s.remove("k3");
    ASSERT_TRUE(s.flush());
  }
  {
    Store s("soundMgr", make_sqlite_store_backend(dir.str(), "soundMgr"));
    EXPECT_EQ(s.data().size(), 19u);
    EXPECT_FALSE(s.has("k3"));
    // The clear and the new key go out in the same flush. If the removals touched more than the 19
    // old keys, "after" would be lost with them.
    s.clear();
    s.set("after", 1);
    ASSERT_TRUE(s.flush());
  }
  Store s("soundMgr", make_sqlite_store_backend(dir.str(), "soundMgr"));
  EXPECT_EQ(s.data(), (Store::Data{{"after", 1.0}}));
}

TEST(SqliteStore, StoresAreSeparateFilesAndFoldersAreCreated) {
  TempDir dir;
  // None of the three folders exists yet, so opening the first store has to create the whole path.
  fs::path nested = dir.path() / "a" / "b" / "c";
  {
    Store one("one", make_sqlite_store_backend(nested.string(), "one"));
    Store two("two", make_sqlite_store_backend(nested.string(), "two"));
    // The same key with different values, so two stores sharing one file would show up at the
    // reopen.
    one.set("x", 1);
    two.set("x", 2);
    ASSERT_TRUE(one.flush());
    ASSERT_TRUE(two.flush());
  }
  EXPECT_TRUE(fs::is_regular_file(nested / "one.sqlite"));
  EXPECT_TRUE(fs::is_regular_file(nested / "two.sqlite"));
  {
    Store one("one", make_sqlite_store_backend(nested.string(), "one"));
    Store two("two", make_sqlite_store_backend(nested.string(), "two"));
    EXPECT_EQ(*one.get("x"), 1.0);
    EXPECT_EQ(*two.get("x"), 2.0);
  }
  // Closed, only the store files remain: no log, no index, no journal, no temporary file.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(nested)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST(SqliteStore, InvalidNamesFallBackToMemoryWithOneLogLine) {
  // Names become file names, so separators, dots, spaces, non-ASCII letters, an embedded nul, the
  // empty name and 65 characters are all refused. The nul case gives its length of 4, or the
  // literal would shrink to the valid name "n".
  const std::vector<std::string> names = {"",
                                          ".",
                                          "..",
                                          "../escape",
                                          "a/b",
                                          "/abs",
                                          "a b",
                                          "a.b",
                                          "\xc3\xa9",
                                          std::string("n\0ul", 4),
                                          std::string(65, 'x')};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    TempDir dir;
    TraceCapture cap;
    Store s(name, make_sqlite_store_backend(dir.str(), name));
    s.set("a", 1);
    // The game can go on playing, but it is told with each flush that its progress is not saved.
    // The log line comes once only and covers both the open and this failure.
    EXPECT_FALSE(s.flush()) << "a stand-in in memory saves nothing";
    EXPECT_EQ(*s.get("a"), 1.0);
    EXPECT_EQ(cap.count("log"), 1u);
    EXPECT_TRUE(fs::is_empty(dir.path())) << "nothing written for an invalid name";
  }
}

TEST(SqliteStore, UnusableFolderFallsBackToMemoryWithOneLogLine) {
  TempDir dir;
  TraceCapture cap;
  // A regular file where a folder is needed makes the path impossible to create, even for root,
  // whom permissions would not stop.
  write_file(dir.path() / "file", "not a folder");
  Store s("SharedObject", make_sqlite_store_backend((dir.path() / "file" / "sub").string(), "SharedObject"));
  s.set("a", 1);
  EXPECT_FALSE(s.flush()) << "a stand-in in memory saves nothing";
  EXPECT_EQ(cap.count("log"), 1u);
  EXPECT_EQ(read_file(dir.path() / "file"), "not a folder");
}

TEST(SqliteStore, FailedFlushLogsReturnsFalseAndKeepsThePreviousState) {
  TempDir dir;
  TraceCapture cap;
  // A folder where the rollback journal must go makes every transaction fail (the failure is
  // the Store's to handle, whatever the journal).
  Store s("gameProject",
          make_sqlite_store_backend(dir.str(), "gameProject", SqliteStoreOptions{StoreJournal::rollback, {}}));
  s.set("a", 1);
  ASSERT_TRUE(s.flush());
  // SQLite needs this path for its rollback journal before it changes the database. With a folder
  // in the way the transaction cannot start, so the file keeps a = 1.
  fs::path blocker = dir.path() / "gameProject.sqlite-journal";
  fs::create_directory(blocker);
  s.set("a", 2);
  s.set("b", 3);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(cap.count("log"), 1u);
  // The value in memory is ahead of the file until the next flush that succeeds.
  EXPECT_EQ(*s.get("a"), 2.0);
  fs::remove(blocker);
  EXPECT_TRUE(s.flush()) << "the changes were kept and go out with the next flush";
  EXPECT_EQ(cap.count("log"), 1u);
  // The file is chosen by the backend's name alone; the Store's own name differs here and has no
  // influence on what is read.
  Store again("gameProject2", make_sqlite_store_backend(dir.str(), "gameProject"));
  EXPECT_EQ(again.data(), (Store::Data{{"a", 2.0}, {"b", 3.0}}));
}

// ---- Damaged files ---------------------------------------------------------------------

// Writes a valid store file with enough keys to span several pages; returns its bytes.
std::string make_valid_file(const fs::path& dir, const std::string& name) {
  {
    // The store is closed before its bytes are read, so that all pages are in the main file and
    // none only in its log.
    Store s(name, make_sqlite_store_backend(dir.string(), name));
    // Each key has 33 to 35 characters, about 14 KB for 400 of them, which spans several pages of
    // 4096 bytes and leaves something to cut off.
    for (int i = 0; i < 400; ++i) s.set("a-rather-long-key-to-fill-pages-" + std::to_string(i), i * 1.5);
    EXPECT_TRUE(s.flush());
  }
  return read_file(dir / (name + ".sqlite"));
}

std::string replace_once(std::string bytes, const std::string& from, const std::string& to) {
  // Only the first match is replaced. A missing one fails the test here, since a file returned
  // unchanged would be tested as if it were damaged.
  auto at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

struct CorruptCase {
  const char* label;
  // Puts a damaged <name>.sqlite at `path` (in a folder where a valid one can be made).
  std::function<void(const fs::path& dir, const fs::path& path)> make;
  // Decides how the kept original is compared: a folder has no bytes of its own, so the file
  // inside it is checked instead.
  bool is_directory = false;
};

const std::vector<CorruptCase>& corrupt_cases() {
  // The damage covers each stage of opening: bytes that are no database, missing pages, a sound
  // database that is not this store's, and companions that do not fit. The zero-length file is
  // worth its row because SQLite itself would accept it as a new, empty database, and the loss
  // would go unnoticed.
  static const std::vector<CorruptCase> cases = {
      {"random bytes",
       [](const fs::path&, const fs::path& path) {
         // The fixed seed gives the same bytes in each run, so a failure can be repeated.
         std::mt19937 rng(1234);
         std::string bytes(8192, '\0');
         for (auto& c : bytes) c = static_cast<char>(rng() & 0xFF);
         write_file(path, bytes);
       }},
      {"zero-length file", [](const fs::path&, const fs::path& path) { write_file(path, ""); }},
      {"truncated to half",
       [](const fs::path& dir, const fs::path& path) {
         std::string valid = make_valid_file(dir, "S");
         // With more than four pages, half the file keeps a whole first page. The header then
         // reads well and promises pages that are gone.
         ASSERT_GT(valid.size(), 4u * 4096u);
         write_file(path, valid.substr(0, valid.size() / 2));
       }},
      {"truncated to the first page",
       [](const fs::path& dir, const fs::path& path) {
         std::string valid = make_valid_file(dir, "S");
         // Header and schema are intact and only the rows' pages are missing, so a check of page
         // one alone would take this file for good.
         write_file(path, valid.substr(0, 4096));
       }},
      {"truncated inside the header",
       [](const fs::path& dir, const fs::path& path) {
         std::string valid = make_valid_file(dir, "S");
         // SQLite's header is 100 bytes long, so 60 end in the middle of it.
         write_file(path, valid.substr(0, 60));
       }},
      {"wrong schema",
       [](const fs::path& dir, const fs::path& path) {
         // Same length, so the file stays a well-formed database, with a column we do not know.
         write_file(path, replace_once(make_valid_file(dir, "S"), "bits INTEGER", "bitz INTEGER"));
       }},
      {"another program's database",
       [](const fs::path& dir, const fs::path& path) {
         std::string bytes = make_valid_file(dir, "S");
         // Offsets 68 to 71 hold the id, highest byte first, so this changes its top byte. The
         // file stays a perfectly readable database.
         bytes[68] = 'X';  // application id in the header
         write_file(path, bytes);
       }},
      {"future schema version",
       [](const fs::path& dir, const fs::path& path) {
         std::string bytes = make_valid_file(dir, "S");
         // The version takes offsets 60 to 63, highest byte first, so the last byte alone makes it
         // 9. A version this code does not know is set aside rather than read by guesswork.
         bytes[63] = 9;  // user_version in the header
         write_file(path, bytes);
       }},
      {"a log of pages of another size than the file's",
       [](const fs::path& dir, const fs::path& path) {
         const std::string valid = make_valid_file(dir, "S");
         write_file(path, valid);
         // SQLite would append the next flush's pages in the log's page size, past the end of
         // its own pages.
         write_file(fs::path(path.native() + "-wal"),
                    store_test::log_committing_page_one(65536, valid.substr(0, 4096),
                                                        static_cast<std::uint32_t>(valid.size() / 4096)));
       }},
      {"a directory in place of the file",
       [](const fs::path&, const fs::path& path) {
         fs::create_directory(path);
         write_file(path / "inside", "still here");
       },
       true},
  };
  return cases;
}

class SqliteStoreCorrupt : public ::testing::TestWithParam<std::size_t> {};

// Runs each kind of damage through the same steps: open, find the store empty, find the original
// under its new name, save something, and open again. Setting a file aside must work without a
// restart and must not repeat.
TEST_P(SqliteStoreCorrupt, OpensEmptyKeepsTheFileAsideAndLogsOnce) {
  const CorruptCase& c = corrupt_cases()[GetParam()];
  SCOPED_TRACE(c.label);
  TempDir dir;
  const fs::path path = dir.path() / "S.sqlite";
  c.make(dir.path(), path);
  ASSERT_TRUE(fs::exists(path));
  // Read before the store is opened, because opening moves the file away.
  const std::string original = c.is_directory ? std::string() : read_file(path);

  TraceCapture cap;
  {
    Store s("S", make_sqlite_store_backend(dir.str(), "S"));
    EXPECT_TRUE(s.data().empty());
    auto logs = cap.of_kind("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].at("text").get<std::string>().find("S.sqlite.corrupt-1"), std::string::npos) << logs[0].dump();
    // The replacement works and persists.
    s.set("new", 42);
    EXPECT_TRUE(s.flush());
  }
  const fs::path kept = dir.path() / "S.sqlite.corrupt-1";
  ASSERT_TRUE(fs::exists(kept));
  if (c.is_directory)
    EXPECT_EQ(read_file(kept / "inside"), "still here");
  else
    EXPECT_EQ(read_file(kept), original);

  // Finds only the new value, and the count of log lines stays at one: the damaged original is not
  // looked at a second time.
  Store again("S", make_sqlite_store_backend(dir.str(), "S"));
  EXPECT_EQ(again.data(), (Store::Data{{"new", 42.0}}));
  EXPECT_EQ(cap.count("log"), 1u) << "the reopened replacement is healthy";
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteStoreCorrupt, ::testing::Range<std::size_t>(0, corrupt_cases().size()),
                         [](const auto& param_info) { return test::label_name(corrupt_cases()[param_info.param].label); });

TEST(SqliteStore, KeptAsideFilesNeverOverwriteEarlierOnes) {
  TempDir dir;
  TraceCapture cap;
  const fs::path path = dir.path() / "S.sqlite";
  for (int round = 1; round <= 3; ++round) {
    // Overwrites the healthy replacement left by the round before, which was closed at the end of
    // that round. Each round then has to find the next free number: corrupt-1, corrupt-2,
    // corrupt-3.
    write_file(path, "garbage " + std::to_string(round));
    Store s("S", make_sqlite_store_backend(dir.str(), "S"));
    EXPECT_TRUE(s.data().empty());
  }
  EXPECT_EQ(cap.count("log"), 3u);
  for (int round = 1; round <= 3; ++round)
    EXPECT_EQ(read_file(dir.path() / ("S.sqlite.corrupt-" + std::to_string(round))),
              "garbage " + std::to_string(round));
}

TEST(SqliteStore, JournalOfAnUnreadableFileGoesAsideWithIt) {
  // (A journal next to a database file SQLite can read is SQLite's to roll back or discard; a
  // journal next to something it cannot open at all must not be replayed into the new store.)
  TempDir dir;
  TraceCapture cap;
  fs::create_directory(dir.path() / "S.sqlite");
  write_file(dir.path() / "S.sqlite-journal", "its journal");
  {
    Store s("S", make_sqlite_store_backend(dir.str(), "S"));
    EXPECT_TRUE(s.data().empty());
    s.set("a", 1);
    EXPECT_TRUE(s.flush());
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "S.sqlite.corrupt-1"));
  // The companion keeps its suffix behind the new name, so SQLite would still find it if the kept
  // file were opened under that name.
  EXPECT_EQ(read_file(dir.path() / "S.sqlite.corrupt-1-journal"), "its journal");
  EXPECT_FALSE(fs::exists(dir.path() / "S.sqlite-journal"));
  Store s("S", make_sqlite_store_backend(dir.str(), "S"));
  EXPECT_EQ(s.data(), (Store::Data{{"a", 1.0}}));
  EXPECT_EQ(cap.count("log"), 1u);
}

TEST(SqliteStore, AFileLockedByAnotherProcessIsLeftAlone) {
  TempDir dir;
  {
    Store s("S", make_sqlite_store_backend(dir.str(), "S"));
    s.set("a", 1);
    ASSERT_TRUE(s.flush());
  }
  const fs::path path = dir.path() / "S.sqlite";
  // Taken before the lock, for the comparison at the end: a file that is merely busy must not be
  // touched.
  const std::string before = read_file(path);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The lock has to be held by another process. Locks set with fcntl belong to a process and do
  // not conflict with others of the same one.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Holds the lock bytes SQLite uses (pending, reserved, shared range) the way a writer in
    // another process would.
    int fd = ::open(path.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    // Covers SQLite's one pending byte, one reserved byte and 510 shared bytes from 0x40000000 on:
    // 1 + 1 + 510 = 512. With all of them locked, not even a reader gets in.
    lock.l_len = 512;
    char ok = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char ok = 0;
  // Waits until the child has tried to take the lock; without it, the store below could be opened
  // before the file is locked.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  TraceCapture cap;
  {
    Store s("S", make_sqlite_store_backend(dir.str(), "S"));
    EXPECT_TRUE(s.data().empty());
    s.set("b", 2);
    EXPECT_FALSE(s.flush()) << "a stand-in in memory for this session saves nothing";
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // Checked only now, after the child has been killed and waited for, so that a lock that was
  // refused does not leave the process running.
  ASSERT_EQ(ok, 'y');
  ASSERT_EQ(cap.count("log"), 1u);
  EXPECT_NE(cap.of_kind("log")[0].at("text").get<std::string>().find("cannot be opened now"), std::string::npos);
  // Being locked is no damage. Moving the file aside here would take a good store away from the
  // process that is using it.
  EXPECT_FALSE(fs::exists(dir.path() / "S.sqlite.corrupt-1"));
  EXPECT_EQ(read_file(path), before);
  Store s("S", make_sqlite_store_backend(dir.str(), "S"));
  EXPECT_EQ(s.data(), (Store::Data{{"a", 1.0}}));
  EXPECT_EQ(cap.count("log"), 1u);
}

TEST(SqliteStore, LeftoversOfAnInterruptedCreationAreIgnored) {
  TempDir dir;
  TraceCapture cap;
  // The folder has no S.sqlite, only what a creation cut short could leave: a half-made file under
  // its temporary name and a journal with no database.
  write_file(dir.path() / "S.sqlite.new", "half-made");
  write_file(dir.path() / "S.sqlite-journal", "orphan journal");
  {
    Store s("S", make_sqlite_store_backend(dir.str(), "S"));
    EXPECT_TRUE(s.data().empty());
    s.set("a", 1);
    EXPECT_TRUE(s.flush());
  }
  EXPECT_FALSE(fs::exists(dir.path() / "S.sqlite.new"));
  Store s("S", make_sqlite_store_backend(dir.str(), "S"));
  EXPECT_EQ(s.data(), (Store::Data{{"a", 1.0}}));
  // No player data was lost, so neither the leftovers nor their removal deserve a log line.
  EXPECT_EQ(cap.count("log"), 0u);
}

}  // namespace
}  // namespace mw

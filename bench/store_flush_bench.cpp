// Cost of one store flush on a real disk, in both journal modes side by side: the rollback
// journal the stores kept before and the write-ahead log they keep now. Each iteration changes
// some keys of a store of game size and flushes once, as a screen does.
//
// Counters: syncs (fsync and fdatasync calls, counted by wrapping the C library's own, so that
// folder syncs inside SQLite count too) per flush, and the syncs of closing the store (the
// write-ahead log's checkpoint) once per run. Time is wall time: a sync is waiting, not CPU.
//
// The files go to $MEWRANCE_BENCH_DIR, else to a folder under the working directory; a tmpfs
// (often /tmp) makes syncs free and the comparison meaningless.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/log.h"
#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"

#if defined(__GLIBC__)
#include <dlfcn.h>

namespace {
std::atomic<long long> g_syncs{0};

template <typename Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
}  // namespace

// SQLite calls these through the dynamic linker, so the program's own definitions stand in.
extern "C" int fsync(int fd) {
  static const auto next = real<int (*)(int)>("fsync");
  ++g_syncs;
  return next(fd);
}
extern "C" int fdatasync(int fd) {
  static const auto next = real<int (*)(int)>("fdatasync");
  ++g_syncs;
  return next(fd);
}
long long syncs_so_far() { return g_syncs.load(); }
#else
long long syncs_so_far() { return 0; }
#endif

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr int stored_keys = 2067;  // a new game's save

fs::path bench_dir() {
  const char* chosen = std::getenv("MEWRANCE_BENCH_DIR");
  fs::path dir = chosen && *chosen ? fs::path(chosen) : fs::current_path() / "store-flush-bench";
  fs::create_directories(dir);
  return dir;
}

std::string key(int i) { return "key_" + std::to_string(i); }

// state.range(0): keys changed a flush; state.range(1): 0 rollback journal, 1 write-ahead log.
void BM_StoreFlush(benchmark::State& state) {
  set_log_quiet(true);
  const int changed = static_cast<int>(state.range(0));
  const StoreJournal journal = state.range(1) == 0 ? StoreJournal::rollback : StoreJournal::write_ahead;
  const fs::path dir = bench_dir() / (journal == StoreJournal::rollback ? "rollback" : "write-ahead");
  fs::remove_all(dir);
  auto store = std::make_unique<Store>("bench", make_sqlite_store_backend(dir.string(), "bench", {journal, {}}));
  for (int i = 0; i < stored_keys; ++i) store->set(key(i), i);
  if (!store->flush()) state.SkipWithError("the store cannot be written");

  long long flushes = 0;
  double value = 0;
  const long long syncs_before = syncs_so_far();
  for (auto _ : state) {
    value += 1;
    for (int i = 0; i < changed; ++i) store->set(key((static_cast<int>(value) * 7 + i * 131) % stored_keys), value);
    if (!store->flush()) state.SkipWithError("flush failed");
    ++flushes;
  }
  const long long flush_syncs = syncs_so_far() - syncs_before;
  const long long close_before = syncs_so_far();
  store.reset();
  state.counters["syncs_per_flush"] = flushes ? static_cast<double>(flush_syncs) / static_cast<double>(flushes) : 0;
  state.counters["syncs_at_close"] = static_cast<double>(syncs_so_far() - close_before);
  state.SetLabel(journal == StoreJournal::rollback ? "rollback journal (DELETE, EXTRA)" : "write-ahead log (WAL, FULL)");
  fs::remove_all(dir);
}

// Keys changed a flush: the map's position (2), a ticket draw with its prizes (12), a gym hold
// over all four cats (48).
BENCHMARK(BM_StoreFlush)
    ->ArgNames({"keys", "wal"})
    ->ArgsProduct({{2, 12, 48}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw

BENCHMARK_MAIN();

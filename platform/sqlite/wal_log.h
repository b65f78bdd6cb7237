#pragma once
// Reading a store's write-ahead log (<name>.sqlite-wal) the way recovery does, without SQLite and
// without touching the file, to say whether the last write into it was cut short.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mw::sqlite_store {

struct WalTail {
  bool valid_header = false;  // false: an empty log, or one SQLite ignores as a whole
  int committed_frames = 0;   // frames up to and including the last commit
  // Whole frames of this log's generation (right salts, checksums chained) after the last
  // commit: pages of a transaction that never committed. A cut that left no whole frame behind,
  // or only a torn one, cannot be told from a log's ordinary leftovers and is not counted.
  int uncommitted_frames = 0;
};

// Reads `length` bytes at `offset` of the log into `out`; false when the log ends before them.
using ReadLog = std::function<bool(std::size_t offset, std::size_t length, std::string& out)>;
// Reads the log frame by frame, and no further than its last frame of this generation: a log
// of gigabytes costs no more than the frames it really holds.
WalTail scan_wal(const ReadLog& read);
// `log` is the whole content of the file.
WalTail scan_wal(std::string_view log);

inline constexpr std::size_t wal_header_size = 32;
// The size of the pages in a log whose header begins `log`, or 0 when SQLite ignores the header
// (and with it the whole log).
std::uint32_t wal_page_size(std::string_view log);

}  // namespace mw::sqlite_store

#pragma once
// Reading a store's write-ahead log (<name>.sqlite-wal) the way recovery does, without SQLite and
// without touching the file, to say whether the last write into it was cut short.
#include <cstddef>
#include <cstdint>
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

// `log` is the whole content of the file.
WalTail scan_wal(std::string_view log);

inline constexpr std::size_t wal_header_size = 32;
// The size of the pages in a log whose header begins `log`, or 0 when SQLite ignores the header
// (and with it the whole log).
std::uint32_t wal_page_size(std::string_view log);

}  // namespace mw::sqlite_store

/*
 * Judges from the raw bytes of a log how many frames are committed and how many intact ones follow
 * the last commit. scan_wal has wal_page_size vet the header, then walks the frames with one
 * running checksum seeded from it. The first frame to fail a test ends the walk, as later sums
 * build on it. Bytes come through a ReadLog callback; the string_view overload wraps memory in
 * one.
 */
#include "platform/sqlite/wal_log.h"

#include <cstddef>
#include <cstdint>

namespace mw::sqlite_store {

namespace {

// The log's layout: a 32-byte header (magic, format version, page size, checkpoint sequence, two
// salts, a checksum of the first 24 bytes), then frames of a 24-byte header (page number, the
// database size in pages after a commit or 0, the two salts, a checksum chained over every frame
// so far) and one page each.
constexpr std::size_t header_size = wal_header_size;
constexpr std::size_t frame_header_size = 24;
constexpr std::uint32_t magic_little_endian_sums = 0x377f0682;
constexpr std::uint32_t magic_big_endian_sums = 0x377f0683;
constexpr std::uint32_t format_version = 3007000;

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  // Without the unsigned char step a signed char such as 0x82 would sign-extend and spoil the
  // higher bytes.
  const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t little_endian(std::string_view bytes, std::size_t at) {
  const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

struct Sums {
  std::uint32_t s0 = 0, s1 = 0;
  bool operator==(const Sums&) const = default;
};

// The log's checksum over `bytes` (a multiple of 8 long), continued from `sums`.
Sums checksum(std::string_view bytes, Sums sums, bool big_endian_words) {
  for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    const std::uint32_t x0 = big_endian_words ? big_endian(bytes, i) : little_endian(bytes, i);
    const std::uint32_t x1 = big_endian_words ? big_endian(bytes, i + 4) : little_endian(bytes, i + 4);
    sums.s0 += x0 + sums.s1;
    // Uses the s0 just updated, so the order matters: from zero, words 1 and 2 give s0 = 1, s1 =
    // 3. Sums wrap modulo 2^32.
    sums.s1 += x1 + sums.s0;
  }
  return sums;
}

// A power of two shares no bit with its predecessor: 4096 & 4095 is 0, 1000 & 999 is not.
bool valid_page_size(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

}  // namespace

std::uint32_t wal_page_size(std::string_view log) {
  if (log.size() < header_size) return 0;
  const std::uint32_t magic = big_endian(log, 0);
  if (magic != magic_little_endian_sums && magic != magic_big_endian_sums) return 0;
  const std::uint32_t page_size = big_endian(log, 8);
  if (big_endian(log, 4) != format_version || !valid_page_size(page_size)) return 0;
  // The magic picks the byte order of the summed words only; the stored fields are big-endian
  // either way.
  const Sums sums = checksum(log.substr(0, 24), {}, magic == magic_big_endian_sums);
  return sums == Sums{big_endian(log, 24), big_endian(log, 28)} ? page_size : 0;
}

WalTail scan_wal(const ReadLog& read) {
  WalTail tail;
  std::string header;
  if (!read(0, header_size, header)) return tail;
  const std::uint32_t page_size = wal_page_size(header);
  if (page_size == 0) return tail;
  tail.valid_header = true;
  const bool big_endian_words = big_endian(header, 0) == magic_big_endian_sums;
  Sums sums{big_endian(header, 24), big_endian(header, 28)};
  const std::uint32_t salt1 = big_endian(header, 16), salt2 = big_endian(header, 20);

  int frames = 0;
  const std::size_t frame_size = frame_header_size + page_size;
  std::string frame;
  for (std::size_t at = header_size; read(at, frame_size, frame); at += frame_size) {
    const std::string_view f = frame;
    if (big_endian(f, 8) != salt1 || big_endian(f, 12) != salt2 || big_endian(f, 0) == 0) break;
    // Only the page number and commit size are summed here; the salts were compared above.
    sums = checksum(f.substr(0, 8), sums, big_endian_words);
    sums = checksum(f.substr(frame_header_size, page_size), sums, big_endian_words);
    if (sums != Sums{big_endian(f, 16), big_endian(f, 20)}) break;
    ++frames;
    // With commits at frames 2 and 4 of 5, this ends at 4, leaving 1 uncommitted.
    if (big_endian(f, 4) != 0) tail.committed_frames = frames;
  }
  tail.uncommitted_frames = frames - tail.committed_frames;
  return tail;
}

WalTail scan_wal(std::string_view log) {
  return scan_wal([log](std::size_t offset, std::size_t length, std::string& out) {
    // Subtracting after the first test avoids the overflow that offset + length could have.
    if (offset > log.size() || length > log.size() - offset) return false;
    out.assign(log.substr(offset, length));
    return true;
  });
}

}  // namespace mw::sqlite_store

/*
 * Walks the chunks of a RIFF/WAVE file until it knows the sample format and the size of the sample
 * data, then works out the playing time. The walk in parse() gets its bytes through a ReadAt
 * function, so the memory and the file entry points share the same checks and differ in how they
 * fetch bytes. It succeeds at the first data chunk that follows a valid fmt chunk; other endings
 * return a reason instead of a header.
 */
#include "platform/pack/wav.h"

#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

namespace mw {
namespace {

// Reads n bytes at offset into out; false when they are not all there.
using ReadAt = std::function<bool(std::uint64_t offset, unsigned char* out, std::size_t n)>;

constexpr std::uint64_t riff_header_size = 12;
constexpr std::uint64_t chunk_header_size = 8;
constexpr std::uint32_t pcm_format = 1;
constexpr std::size_t fmt_size = 16;

// Builds the value byte by byte, so the host's byte order does not matter: 0x44 0xAC gives 0xAC44,
// which is 44100.
std::uint32_t le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
  // Each byte is widened to unsigned before the shift, since a high top byte shifted by 24 would
  // not fit a signed int.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string chunk_name(const unsigned char* id) {
  std::string name;
  // Bytes outside printable ASCII become '?', so a damaged id cannot garble the message.
  for (int i = 0; i < 4; ++i) name += (id[i] >= 0x20 && id[i] < 0x7f) ? static_cast<char>(id[i]) : '?';
  return name;
}

WavRead fail(std::string why) { return {std::nullopt, std::move(why)}; }

// Checks the 16 bytes of a "fmt " chunk and fills the format fields of the header.
std::string read_format(const unsigned char* f, WavHeader& h) {
  std::uint32_t format = le16(f);
  std::uint32_t channels = le16(f + 2);
  std::uint32_t rate = le32(f + 4);
  std::uint32_t byte_rate = le32(f + 8);
  std::uint32_t block_align = le16(f + 12);
  std::uint32_t bits = le16(f + 14);
  if (format != pcm_format) return "not PCM (format " + std::to_string(format) + ")";
  if (channels == 0) return "no channels";
  if (rate == 0) return "zero sample rate";
  if (rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return "sample rate out of range";
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "unsupported sample size " + std::to_string(bits);
  // 2 channels of 16 bits need 4. With the channel and sample size checks above, this also
  // guarantees a block alignment of at least 1, which parse() divides by.
  if (block_align != channels * bits / 8) return "block alignment does not match channels and sample size";
  // Multiplied in 64 bits, because a product wrapped to 32 bits could match a wrong byte rate.
  if (static_cast<std::uint64_t>(byte_rate) != static_cast<std::uint64_t>(rate) * block_align)
    return "byte rate does not match sample rate and block alignment";
  // Filled after the last check, so a refused format leaves the header untouched; the empty string
  // returned means success.
  h.channels = static_cast<int>(channels);
  h.sample_rate = static_cast<int>(rate);
  h.bits_per_sample = static_cast<int>(bits);
  return {};
}

WavRead parse(std::uint64_t size, const ReadAt& read_at) {
  std::array<unsigned char, riff_header_size> riff{};
  if (!read_at(0, riff.data(), riff.size())) return fail("too short for a RIFF header");
  if (std::memcmp(riff.data(), "RIFF", 4) != 0) return fail("not a RIFF file");
  if (std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return fail("not a WAVE file");
  // The RIFF size does not count its own first 8 bytes: a field of 1036 means the content ends at
  // 1044. Bytes of the file after that point are ignored.
  std::uint64_t end = chunk_header_size + le32(riff.data() + 4);
  if (end > size) return fail("truncated: the file is shorter than its RIFF size");

  WavHeader h;
  bool have_format = false;
  for (std::uint64_t at = riff_header_size; at + chunk_header_size <= end;) {
    std::array<unsigned char, chunk_header_size> chunk{};
    if (!read_at(at, chunk.data(), chunk.size())) return fail("unreadable chunk header");
    std::uint64_t body = at + chunk_header_size;
    std::uint32_t length = le32(chunk.data() + 4);
    // The sum is 64-bit, so even the largest 32-bit length cannot wrap around and pass.
    if (body + length > end) return fail("truncated chunk '" + chunk_name(chunk.data()) + "'");
    // Later fmt chunks are skipped like unknown ones; the first one counts.
    if (!have_format && std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      if (length < fmt_size) return fail("fmt chunk too short");
      std::array<unsigned char, fmt_size> f{};
      if (!read_at(body, f.data(), f.size())) return fail("unreadable fmt chunk");
      if (std::string why = read_format(f.data(), h); !why.empty()) return fail(why);
      have_format = true;
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (!have_format) return fail("data chunk before the fmt chunk");
      std::uint32_t block_align = static_cast<std::uint32_t>(h.channels * h.bits_per_sample / 8);
      h.data_bytes = length;
      // The integer division drops an incomplete last frame: 176402 bytes at 4 per frame are 44100
      // frames, or 1000 ms at 44100 Hz.
      h.length_ms = static_cast<double>(length / block_align) * 1000 / h.sample_rate;
      return {h, {}};
    }
    // A chunk of 5 bytes takes 6. The header alone moves the position by 8, so the loop ends even
    // with zero-length chunks.
    at = body + length + (length & 1);  // chunks are padded to an even size
  }
  return fail(have_format ? "no data chunk" : "no fmt chunk");
}

}  // namespace

WavRead read_wav_header(std::span<const unsigned char> bytes) {
  return parse(bytes.size(), [&](std::uint64_t offset, unsigned char* out, std::size_t n) {
    // Compares n with the bytes left instead of adding it to the offset, so the test cannot
    // overflow.
    if (offset > bytes.size() || n > bytes.size() - offset) return false;
    std::memcpy(out, bytes.data() + offset, n);
    return true;
  });
}

WavRead read_wav_file_header(const std::string& path) {
  // Opened at the end, so that the first position reported is the file size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return fail(path + ": cannot open");
  WavRead r = parse(static_cast<std::uint64_t>(size), [&](std::uint64_t offset, unsigned char* out, std::size_t n) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    // A short read sets the stream's fail state, which makes this false.
    return static_cast<bool>(in);
  });
  if (!r.header) r.error = path + ": " + r.error;
  return r;
}

}  // namespace mw

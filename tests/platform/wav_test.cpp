/*
 * Builds small WAV images in memory, byte by byte, and checks what the two header readers return
 * for them. The helpers nest: put16 and put32 write numbers, fmt_body and chunk make the chunks,
 * and riff joins the chunks under one RIFF header. A good image must give a header with the
 * expected numbers; a bad one must give no header and an error that says why. Bad images come from
 * falsifying one field, misplacing or leaving out a chunk, or cutting bytes off the end.
 */
#include "platform/pack/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {
namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as RIFF stores its numbers, and bits above the low 16 are dropped. The shift
// binds tighter than the mask, so 44100 (0xAC44) is written as 44 AC.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v & 0xff));
  b.push_back(static_cast<unsigned char>(v >> 8 & 0xff));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
void put_id(Bytes& b, std::string_view id) { b.insert(b.end(), id.begin(), id.end()); }

// A chunk whose size field says `length` bytes, followed by `body` and the pad byte.
Bytes chunk(std::string_view id, const Bytes& body, std::uint32_t length) {
  Bytes b;
  put_id(b, id);
  put32(b, length);
  b.insert(b.end(), body.begin(), body.end());
  // The pad depends on the real body size, not on `length`, and the size field does not count it:
  // a 3-byte body is stored with size 3 but takes 8 + 3 + 1 = 12 bytes.
  if (body.size() % 2 == 1) b.push_back(0);
  return b;
}
Bytes chunk(std::string_view id, const Bytes& body) { return chunk(id, body, static_cast<std::uint32_t>(body.size())); }

// The defaults describe 16-bit stereo PCM. Tests override single fields with designated
// initializers, which must follow the declaration order here.
struct Fmt {
  std::uint32_t format = 1;
  std::uint32_t channels = 2;
  std::uint32_t rate = 44100;
  std::uint32_t bits = 16;
  std::uint32_t extra = 0;  // bytes of format extension after the 16 plain ones
};

Bytes fmt_body(const Fmt& f, std::function<void(std::uint32_t& block_align, std::uint32_t& byte_rate)> tamper = {}) {
  std::uint32_t block_align = f.channels * f.bits / 8;
  std::uint32_t byte_rate = f.rate * block_align;
  // Runs after both derived values are computed and before they are written, so a test can falsify
  // one and leave the other fields true. For the default format they are 2 * 16 / 8 = 4 and 44100
  // * 4 = 176400.
  if (tamper) tamper(block_align, byte_rate);
  Bytes b;
  put16(b, f.format);
  put16(b, f.channels);
  put32(b, f.rate);
  put32(b, byte_rate);
  put16(b, block_align);
  put16(b, f.bits);
  b.resize(b.size() + f.extra);
  return b;
}

Bytes riff(const std::vector<Bytes>& chunks, std::string_view form = "WAVE") {
  Bytes inner;
  put_id(inner, form);
  for (const auto& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
  Bytes b;
  put_id(b, "RIFF");
  // Counts the form id and the chunks with their pads, but not the 8 bytes of "RIFF" and this
  // field. A plain file with 40 data bytes is 12 + 24 + 48 = 84 bytes long and states 76.
  put32(b, static_cast<std::uint32_t>(inner.size()));
  b.insert(b.end(), inner.begin(), inner.end());
  return b;
}

Bytes wav(const Fmt& f, std::size_t data_bytes) {
  return riff({chunk("fmt ", fmt_body(f)), chunk("data", Bytes(data_bytes))});
}

TEST(WavHeader, ReadsFormatAndLength) {
  struct Case {
    const char* what;
    Bytes bytes;
    int channels;
    int rate;
    int bits;
    std::uint32_t data_bytes;
    double length_ms;
  };
  // The length comes from whole frames only: 43 bytes in 4-byte frames hold 10 frames, which last
  // 10 ms at 1000 Hz, while data_bytes still reports 43.
  const Case cases[] = {
      {"16-bit stereo, one second", wav({}, 44100 * 4), 2, 44100, 16, 44100 * 4, 1000},
      {"8-bit mono", wav({.channels = 1, .rate = 8000, .bits = 8}, 4000), 1, 8000, 8, 4000, 500},
      {"24-bit mono", wav({.channels = 1, .rate = 48000, .bits = 24}, 3 * 480), 1, 48000, 24, 3 * 480, 10},
      {"32-bit stereo", wav({.rate = 1000, .bits = 32}, 8 * 3), 2, 1000, 32, 8 * 3, 3},
      {"partial last frame is not counted", wav({.rate = 1000}, 4 * 10 + 3), 2, 1000, 16, 43, 10},
      {"empty data", wav({}, 0), 2, 44100, 16, 0, 0},
      {"extended fmt chunk", riff({chunk("fmt ", fmt_body({.rate = 1000, .extra = 2})), chunk("data", Bytes(40))}),
       2, 1000, 16, 40, 10},
      {"odd chunk before the data is padded",
       riff({chunk("fmt ", fmt_body({.rate = 1000})), chunk("LIST", Bytes(3)), chunk("data", Bytes(40))}), 2, 1000,
       16, 40, 10},
      {"chunks after the data", riff({chunk("fmt ", fmt_body({.rate = 1000})), chunk("data", Bytes(40)),
                                      chunk("cue ", Bytes(4))}),
       2, 1000, 16, 40, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WavRead r = read_wav_header(c.bytes);
    ASSERT_TRUE(r.header) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.header->channels, c.channels);
    EXPECT_EQ(r.header->sample_rate, c.rate);
    EXPECT_EQ(r.header->bits_per_sample, c.bits);
    EXPECT_EQ(r.header->data_bytes, c.data_bytes);
    EXPECT_DOUBLE_EQ(r.header->length_ms, c.length_ms);
  }
}

TEST(WavHeader, TrailingBytesAfterTheRiffChunkAreIgnored) {
  Bytes b = wav({.rate = 1000}, 40);
  // Appended after riff() has fixed the size field, so these bytes lie outside the RIFF chunk.
  b.resize(b.size() + 7, 0xee);
  WavRead r = read_wav_header(b);
  ASSERT_TRUE(r.header) << r.error;
  EXPECT_DOUBLE_EQ(r.header->length_ms, 10);
}

// Overwrites bytes 4 to 7 of its own copy, so the caller's image stays intact. `b` must hold at
// least 8 bytes.
Bytes with_riff_size(Bytes b, std::uint32_t size) {
  Bytes head;
  put32(head, size);
  std::copy(head.begin(), head.end(), b.begin() + 4);
  return b;
}

TEST(WavHeader, RejectsBadFiles) {
  const Fmt plain{.rate = 1000};
  Bytes good = wav(plain, 40);
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;
  };
  // `good` is 84 bytes long: a cut at 11 lacks one byte of the 12-byte RIFF header, and a cut at
  // 30 falls inside the fmt body at bytes 20 to 35. The rate 0x80000000 is one above the largest
  // 32-bit int; mono 8-bit keeps the block alignment at 1, so the byte rate still fits its field
  // and does not lie as well.
  const Case cases[] = {
      {"empty", {}, "too short"},
      {"shorter than the RIFF header", Bytes(good.begin(), good.begin() + 11), "too short"},
      {"wrong magic", [&] { Bytes b = good; b[3] = 'X'; return b; }(), "not a RIFF file"},
      {"not a WAVE form", riff({chunk("fmt ", fmt_body(plain)), chunk("data", Bytes(40))}, "AVI "),
       "not a WAVE file"},
      {"truncated in the data", Bytes(good.begin(), good.end() - 1), "truncated"},
      {"truncated in the header", Bytes(good.begin(), good.begin() + 30), "truncated"},
      {"RIFF size beyond any file", with_riff_size(good, 0xffffffff), "truncated"},
      {"data chunk longer than the file",
       riff({chunk("fmt ", fmt_body(plain)), chunk("data", Bytes(40), 0xffffffff)}), "truncated chunk 'data'"},
      {"zero sample rate", wav({.rate = 0}, 40), "zero sample rate"},
      {"no channels", wav({.channels = 0}, 40), "no channels"},
      {"float samples", wav({.format = 3, .rate = 1000, .bits = 32}, 40), "not PCM"},
      {"odd sample size", wav({.rate = 1000, .bits = 12}, 40), "unsupported sample size"},
      {"sample rate beyond int", wav({.channels = 1, .rate = 0x80000000, .bits = 8}, 40), "sample rate out of range"},
      {"block alignment lies",
       riff({chunk("fmt ", fmt_body(plain, [](auto& align, auto&) { align = 3; })), chunk("data", Bytes(40))}),
       "block alignment"},
      {"byte rate lies",
       riff({chunk("fmt ", fmt_body(plain, [](auto&, auto& rate) { rate = 1; })), chunk("data", Bytes(40))}),
       "byte rate"},
      {"fmt chunk too short", riff({chunk("fmt ", Bytes(14)), chunk("data", Bytes(40))}), "fmt chunk too short"},
      {"data before fmt", riff({chunk("data", Bytes(40)), chunk("fmt ", fmt_body(plain))}), "data chunk before"},
      {"no fmt chunk", riff({chunk("LIST", Bytes(4))}), "no fmt chunk"},
      {"no data chunk", riff({chunk("fmt ", fmt_body(plain))}), "no data chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WavRead r = read_wav_header(c.bytes);
    EXPECT_FALSE(r.header);
    // Looks for a part of the message, so the rest of the wording may change freely.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

TEST(WavHeader, EveryCutOfAGoodFileIsAnError) {
  // The data chunk comes last, so each cut loses at least one of its bytes. The extended fmt chunk
  // and the padded odd LIST chunk add more kinds of places to cut.
  Bytes good = riff({chunk("fmt ", fmt_body({.extra = 2})), chunk("LIST", Bytes(5)), chunk("data", Bytes(44))});
  ASSERT_TRUE(read_wav_header(good).header);
  for (std::size_t n = 0; n < good.size(); ++n) {
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<Bytes> variants{cut};
    // The same cut with a RIFF size that fits it, so the chunks themselves are cut.
    if (n >= 12) variants.push_back(with_riff_size(cut, static_cast<std::uint32_t>(n - 8)));
    for (const Bytes& b : variants) {
      WavRead r = read_wav_header(b);
      EXPECT_FALSE(r.header) << "cut at " << n;
      EXPECT_NE(r.error, "") << "cut at " << n;
    }
  }
}

TEST(WavHeader, ReadsFromAFile) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "mewrance_wav_test";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    Bytes bytes;
    bool good;
  };
  const Case cases[] = {
      {"good.wav", wav({.rate = 1000}, 40), true},
      {"cut.wav", Bytes(20, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = (dir / c.name).string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                 static_cast<std::streamsize>(c.bytes.size()));
    WavRead r = read_wav_file_header(path);
    EXPECT_EQ(r.header.has_value(), c.good) << r.error;
    if (c.good) {
      EXPECT_DOUBLE_EQ(r.header->length_ms, 10);
    } else {
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(r.error.rfind(path + ": ", 0), 0u) << "the error names the file: " << r.error;
    }
  }
  WavRead missing = read_wav_file_header((dir / "missing.wav").string());
  EXPECT_FALSE(missing.header);
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mw

#pragma once
// The header of a PCM WAV file: format and length of the sound, read without trusting
// any field. Anything short, inconsistent or not PCM is an error with a reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mw {

struct WavHeader {
  int channels = 0;
  int sample_rate = 0;
  int bits_per_sample = 0;
  std::uint32_t data_bytes = 0;  // size of the sample data
  double length_ms = 0;          // whole sample frames of the data, in milliseconds
};

struct WavRead {
  std::optional<WavHeader> header;
  std::string error;  // why there is no header; empty when there is one
};

// The bytes of a whole WAV file.
WavRead read_wav_header(std::span<const unsigned char> bytes);
// Reads only the parts of the file that the header needs.
WavRead read_wav_file_header(const std::string& path);

}  // namespace mw

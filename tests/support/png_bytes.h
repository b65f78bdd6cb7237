#pragma once
// The bytes of a picture as a PNG file, for tests that hand a decoder or a server what a file
// would hold. Needs the SDL backend (save_png).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/png_io.h"

namespace mw::test {

// `image` written by save_png, read back whole.
inline std::string png_bytes(const RgbaImage& image) {
  std::string file = (std::filesystem::temp_directory_path() / "mewrance_png_XXXXXX").string();
  const int fd = mkstemp(file.data());
  EXPECT_GE(fd, 0);
  close(fd);
  std::string error;
  EXPECT_TRUE(save_png(image, file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(file);
  return bytes;
}

}  // namespace mw::test

/*
 * Decodes the same short byte string three times and prints the error text and elapsed
 * milliseconds of each call.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include "platform/sdl/image_decode.h"
namespace mw {
TEST(ZzTime, T) {
  // The explicit length of 39 keeps the zero bytes, where a plain C string would end.
  std::string j("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xC0\x00\x11\x08\x00\x10\x00\x10\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 39);
  for (int k = 0; k < 3; ++k) {
    auto t = std::chrono::steady_clock::now();
    std::string e; decode_image(j, e);
    printf("%s %lld\n", e.c_str(), (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
  }
}
}

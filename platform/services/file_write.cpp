/*
 * Writes the bytes through one truncating stream and turns a failed state into a message.
 */
#include "platform/services/file_write.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace mw {

bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error) {
  // Cleared so that an older error cannot end up in the message.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace mw

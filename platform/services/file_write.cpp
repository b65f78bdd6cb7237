#include "platform/services/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace mw {
namespace {
namespace fs = std::filesystem;

std::string failure_text(const std::string& path, int error_number) {
  return "cannot write " + path + (error_number ? std::string(": ") + std::strerror(error_number) : std::string());
}

// Writes every byte to `fd` and closes it; the errno of the first failure, 0 when all went out.
int write_and_close(int fd, std::string_view bytes, bool sync) {
  int failure = 0;
  while (!bytes.empty() && failure == 0) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (n == 0) failure = EIO;
    else if (errno != EINTR) failure = errno;
  }
  if (failure == 0 && sync && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

// A file of `bytes` under a name of its own beside `target`, then renamed over it: a full disk
// or a crash leaves the old file (or none) instead of a cut one. The copy is synced before the
// rename so that a power cut cannot put an empty file in the target's place.
int replace_file(const fs::path& target, std::string_view bytes, const struct stat* old) {
  static std::atomic<unsigned> attempt{0};
  std::string temp;
  int fd = -1;
  while (fd < 0) {
    temp = (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                    std::to_string(++attempt) + ".part"))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  // A replaced file keeps who may read it.
  int failure = old && ::fchmod(fd, old->st_mode & 07777) != 0 ? errno : 0;
  if (const int written = write_and_close(fd, bytes, true); failure == 0) failure = written;
  if (failure == 0 && ::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) ::unlink(temp.c_str());
  return failure;
}

// A device or a pipe cannot be replaced by renaming: it is written in place.
int write_in_place(const fs::path& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  return fd < 0 ? errno : write_and_close(fd, bytes, false);
}
}  // namespace

bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error) {
  fs::path target = path;
  std::error_code ec;
  // A link is followed, so the file it leads to is replaced and the link stays.
  if (fs::is_symlink(target, ec))
    if (fs::path resolved = fs::canonical(target, ec); !ec) target = resolved;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  const int failure = exists && !S_ISREG(old.st_mode) ? write_in_place(target, bytes)
                                                      : replace_file(target, bytes, exists ? &old : nullptr);
  if (failure != 0) {
    error = failure_text(path, failure);
    return false;
  }
  return true;
}

}  // namespace mw

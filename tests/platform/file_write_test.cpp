// Whole-file writes on a disk that fills up: the kernel's file size limit refuses the bytes past
// it the way a full disk does, so the write fails part-way through.
#include "platform/services/file_write.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace mw {
namespace {
namespace fs = std::filesystem;

constexpr rlim_t room_on_disk = 64 * 1024;

// While alive, a file of this process cannot grow past `room_on_disk` bytes; a write past that
// fails instead of raising SIGXFSZ.
class DiskFillsUp {
 public:
  DiskFillsUp() {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit tight = old_limit_;
    tight.rlim_cur = room_on_disk;
    ::setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~DiskFillsUp() {
    ::setrlimit(RLIMIT_FSIZE, &old_limit_);
    std::signal(SIGXFSZ, old_handler_);
  }
  DiskFillsUp(const DiskFillsUp&) = delete;
  DiskFillsUp& operator=(const DiskFillsUp&) = delete;

 private:
  rlimit old_limit_{};
  void (*old_handler_)(int) = SIG_DFL;
};

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

struct FullDiskCase {
  const char* name;
  std::optional<std::string> before;  // the file's bytes before the write, if it existed
};

class FileWriteOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mewrance-file-write-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(FileWriteOnAFullDisk, LeavesTheOldFileOrNoneButNeverACutOne) {
  const FullDiskCase& c = GetParam();
  const fs::path file = dir_ / "shot.png";
  if (c.before) std::ofstream(file, std::ios::binary) << *c.before;
  const std::string picture(4 * room_on_disk, 'p');
  std::string error;
  bool written = true;
  {
    DiskFillsUp full;
    written = write_whole_file(file.string(), picture, error);
  }
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write " + file.string() + ": "), std::string::npos) << error;
  if (c.before) {
    const std::string after = read_all(file);
    EXPECT_TRUE(after == *c.before) << "the file holds " << after.size() << " bytes: " << after.substr(0, 40);
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"shot.png"});
  } else {
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{});
  }
}

const FullDiskCase full_disk_cases[] = {
    {"NewFile", std::nullopt},
    {"ReplacedFile", "the picture taken before"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileWriteOnAFullDisk, ::testing::ValuesIn(full_disk_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace mw

/*
 * Reads a folder file by file in bounded steps. The constructor fixes the order and the sizes,
 * step() moves through that list with current_ and read_in_current_, and finish_file() goes on to
 * the next file. Bytes of JSON files collect in kept_ under their relative name, while other bytes
 * are overwritten in buffer_ by the next read.
 */
#include "platform/pack/pack_reader.h"

#include <algorithm>
#include <filesystem>

#include "platform/pack/asset_pack_parse.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t max_files = 100000;
constexpr std::size_t chunk_bytes = 1 << 16;

}  // namespace

PackReader::PackReader(std::string dir) : dir_(std::move(dir)) {
  std::error_code ec;
  if (!fs::is_directory(dir_, ec)) throw AssetPackError(dir_ + ": no such pack folder");
  try {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_)) {
      if (!entry.is_regular_file()) continue;
      if (files_.size() == max_files) throw AssetPackError(dir_ + ": more than " + std::to_string(max_files) + " files");
      File f{fs::relative(entry.path(), dir_).generic_string(), entry.file_size()};
      if (is_pack_json(f.name) && f.size > pack_parse::max_json_bytes) throw AssetPackError(f.name + ": file too large");
      total_ += f.size;
      files_.push_back(std::move(f));
    }
  } catch (const fs::filesystem_error& e) {
    throw AssetPackError(dir_ + ": cannot list the pack folder: " + e.code().message());
  }
  // Directory iteration has no specified order; sorting makes the reading order repeatable.
  std::sort(files_.begin(), files_.end(), [](const File& a, const File& b) { return a.name < b.name; });
}

void PackReader::finish_file() {
  // Adds the unread rest so that loaded_ still reaches total_: a file listed with 100 bytes that
  // yields 60 adds 40 here.
  loaded_ += files_[current_].size - read_in_current_;
  in_.close();
  ++current_;
  read_in_current_ = 0;
}

bool PackReader::step(std::size_t max_bytes) {
  // At least one, so that a call with zero still advances.
  std::uint64_t budget = std::max<std::size_t>(max_bytes, 1);
  while (budget > 0 && !done()) {
    const File& f = files_[current_];
    // Also completes empty files without opening them. A step whose budget ends exactly at the end
    // of a file leaves this to the next call, so done() can still be false when all bytes are
    // loaded.
    if (read_in_current_ == f.size) {
      finish_file();
      continue;
    }
    if (!in_.is_open()) {
      in_.open(fs::path(dir_) / f.name, std::ios::binary);
      if (!in_) throw AssetPackError(f.name + ": cannot be read");
    }
    std::uint64_t want = std::min<std::uint64_t>({budget, f.size - read_in_current_, chunk_bytes});
    buffer_.resize(static_cast<std::size_t>(want));
    in_.read(buffer_.data(), static_cast<std::streamsize>(want));
    auto got = static_cast<std::uint64_t>(in_.gcount());
    if (is_pack_json(f.name)) kept_[f.name].append(buffer_.data(), static_cast<std::size_t>(got));
    read_in_current_ += got;
    loaded_ += got;
    // An empty read still costs one, so files that have shrunk to nothing use up the budget too.
    budget -= std::min(budget, std::max<std::uint64_t>(got, 1));
    if (got < want) finish_file();  // shorter than listed
  }
  return done();
}

AssetPack PackReader::take_pack() {
  while (!step(chunk_bytes)) {
  }
  return load_asset_pack_from_files(dir_, kept_);
}

}  // namespace mw

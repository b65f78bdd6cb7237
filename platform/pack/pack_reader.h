#pragma once
// Progressive reading of an asset pack folder, so that loading spreads over frames and a
// preloader can show it: the constructor lists the files and their total size, each step()
// reads the next chunk, and take_pack() parses the pack from the bytes read. Images, sounds
// and fonts are read for the progress only; the pack refers to them by path.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pack/asset_pack_loader.h"

namespace mw {

class PackReader {
 public:
  // Throws AssetPackError when the folder is missing or cannot be listed.
  explicit PackReader(std::string dir);

  std::uint64_t total_bytes() const { return total_; }
  std::uint64_t loaded_bytes() const { return loaded_; }
  bool done() const { return current_ == files_.size(); }

  // Reads up to max_bytes (at least one) of what is left; returns done(). A file that has
  // shrunk since the listing counts as read; a file that cannot be opened throws AssetPackError.
  bool step(std::size_t max_bytes);

  // Reads what is left, then parses the pack (AssetPackError on any fault of the pack).
  AssetPack take_pack();

 private:
  struct File {
    std::string name;  // relative to the folder, '/' separated
    std::uint64_t size = 0;
  };

  void finish_file();

  std::string dir_;
  std::vector<File> files_;
  std::size_t current_ = 0;
  std::uint64_t read_in_current_ = 0;
  std::ifstream in_;
  std::vector<char> buffer_;
  PackFiles kept_;
  std::uint64_t total_ = 0;
  std::uint64_t loaded_ = 0;
};

}  // namespace mw

/*
 * Loads level files from disk and finds their scenes by builder name. A folder read picks files by
 * name, parses each one and adds it to a library that keeps two maps in step: the files by level
 * number, and for each builder name a level number and an index into that file's scenes. One
 * library shared by the whole process is replaced through install_levels and read through
 * installed_levels.
 */
#include "level/content/level_library.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace mw::content {
namespace {
constexpr std::uintmax_t max_file_bytes = 1 << 20;

LevelLibrary& library() {
  static LevelLibrary installed;
  return installed;
}
}  // namespace

std::string level_file_name(int level) {
  std::string n = std::to_string(level);
  if (n.size() < 2) n = "0" + n;
  return "level_" + n + ".txt";
}

std::string scene_builder_name(int level, int scene) {
  return "load_level_" + std::to_string(level) + "_" + std::to_string(scene);
}

// The level's old names go first, since a replacement with fewer scenes would otherwise leave
// entries indexing past its end. The file is moved in last because the loop still reads its
// scenes.
void LevelLibrary::add(LevelFile file) {
  const int number = file.level;
  for (auto it = scenes_.begin(); it != scenes_.end();) {
    it = it->second.first == number ? scenes_.erase(it) : std::next(it);
  }
  for (std::size_t i = 0; i < file.scenes.size(); ++i) {
    scenes_[scene_builder_name(number, file.scenes[i].number)] = {number, i};
  }
  files_[number] = std::move(file);
}

const LevelFile* LevelLibrary::level(int number) const {
  const auto it = files_.find(number);
  return it == files_.end() ? nullptr : &it->second;
}

const Scene* LevelLibrary::scene(std::string_view builder_name) const {
  const auto it = scenes_.find(builder_name);
  if (it == scenes_.end()) return nullptr;
  // at() finds the file because add() writes both maps together.
  return &files_.at(it->second.first).scenes[it->second.second];
}

const LevelFile* LevelLibrary::file_of(std::string_view builder_name) const {
  const auto it = scenes_.find(builder_name);
  return it == scenes_.end() ? nullptr : level(it->second.first);
}

LevelFile read_level_file(const std::filesystem::path& file) {
  const std::string path = file.string();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw LevelFileError(path, 0, "cannot read the file");
  // Checked before reading, so an oversized file is never loaded into memory; exactly 1048576
  // bytes still passes.
  if (size > max_file_bytes) throw LevelFileError(path, 0, "the file is larger than 1 MB");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LevelFileError(path, 0, "cannot read the file");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LevelFile level = parse_level_file(text, path);
  // A level_03.txt that says level 4 is refused, so two files of a folder cannot claim the same
  // level.
  if (file.filename().string() != level_file_name(level.level)) {
    throw LevelFileError(path, level.level_line, "the file says level " + std::to_string(level.level) + ", so its name must be " +
                                      level_file_name(level.level));
  }
  return level;
}

LevelLibrary read_level_folder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) throw LevelFileError(dir.string(), 0, "no such folder of level files");
  static const std::regex level_name(R"(level_\d\d\.txt)");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (std::regex_match(entry.path().filename().string(), level_name)) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the first faulty file reported the same on each
  // run.
  std::sort(files.begin(), files.end());
  LevelLibrary levels;
  for (const auto& file : files) levels.add(read_level_file(file));
  return levels;
}

const LevelLibrary& installed_levels() { return library(); }
// Replacing the library ends the life of the old one's files and scenes, so pointers taken from it
// must not be kept across this call.
void install_levels(LevelLibrary levels) { library() = std::move(levels); }

}  // namespace mw::content

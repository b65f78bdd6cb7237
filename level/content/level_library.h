#pragma once
// The level files of the game, read from one folder (level_01.txt .. level_20.txt), and the
// scene registry built from them: every scene under its composed builder name,
// "load_level_" + L + "_" + n ("load_level_1_0" is level 1's scene 0, the plain scene that
// every level builds before its start and after its finish).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "level/content/level_file.h"

namespace mw::content {

std::string level_file_name(int level);              // "level_07.txt"
std::string scene_builder_name(int level, int scene);  // "load_level_7_2"

class LevelLibrary {
 public:
  // Adds a level (a second file of the same level replaces the first).
  void add(LevelFile file);
  // The level's file, or nullptr when it has none.
  const LevelFile* level(int number) const;
  // The scene of that builder name, or nullptr.
  const Scene* scene(std::string_view builder_name) const;
  // The file a scene comes from (for messages), or nullptr.
  const LevelFile* file_of(std::string_view builder_name) const;
  bool empty() const { return files_.empty(); }

 private:
  std::map<int, LevelFile> files_;
  std::map<std::string, std::pair<int, std::size_t>, std::less<>> scenes_;  // level, scene index
};

// Reads one level file. A file that cannot be read, holds more than 1 MB, or whose `level`
// line disagrees with its name throws LevelFileError.
LevelFile read_level_file(const std::filesystem::path& file);
// Reads every level_NN.txt of the folder; a folder that does not exist throws LevelFileError.
LevelLibrary read_level_folder(const std::filesystem::path& dir);

// The levels the level screen builds from, installed once by the app (tests install their own).
const LevelLibrary& installed_levels();
void install_levels(LevelLibrary library);

}  // namespace mw::content

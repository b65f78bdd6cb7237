#pragma once
// What each level must hold, written down from the level tables by hand and kept apart from
// the level files, so that the content checks compare the files against an independent record
// rather than against themselves.
#include <optional>
#include <vector>

namespace mw::content {

struct Cell {
  int scene = 0;
  int column = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct RosterFox {
  int outfit = 0;
  int fox_level = 0;
  friend bool operator==(const RosterFox&, const RosterFox&) = default;
};

enum class Ticket { gold, general };
struct OneTimeChest {
  int id = 0;
  Ticket ticket = Ticket::general;
};

// A count that some condition changes: `base` without skills and holiday mode, and the
// value while the named condition holds (unset: that condition changes nothing).
struct Count {
  int base = 0;
  std::optional<int> with_um_see{};
  std::optional<int> with_um_see_empty{};
  std::optional<int> with_gift{};  // holiday mode with the level's gift waiting
};

struct LevelExpectation {
  int level = 0;
  int scenes = 0;
  int theme = 0;
  Cell start;
  std::optional<Cell> finish;  // unset where the tables leave the finish cell to the design
  int fish = 0;
  int fish_score = 0;
  std::optional<int> holiday_fish{};  // fish and score in holiday mode, where they differ
  std::optional<int> holiday_fish_score{};
  std::vector<int> fish_types;
  Count blocks, zones, dead_zones;
  std::vector<RosterFox> roster;  // fixed foxes in build order
  int random_foxes = 0;
  std::vector<OneTimeChest> one_time_chests;
  std::vector<int> key_chests;
  int droppable_parts = 0;
  int collectibles = 0;
  int levers = 0;  // levers, and drawbridges as many
  int doors = 0;
  int keys_lying = 0;
  int walls = 0;
  int traps = 0;
  int teleport_pairs = 0;
  int windows = 0;
  std::optional<int> windows_frame_1;
};

// The record of level 1..20; nullptr for any other number.
const LevelExpectation* expectation_of(int level);

}  // namespace mw::content

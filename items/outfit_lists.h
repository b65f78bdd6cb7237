#pragma once
// Fixed groupings of the outfits 1..200: by level (the outfits of each level's fixed foxes,
// in display order), by genre, and by the skill family of their set.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "save/game_counts.h"

namespace mw::items {

// Level 1..20's outfits in display order; empty for any other value.
std::span<const int> level_outfits(double level);

// The level lists joined in level order: the display order of all 200 outfits.
const std::vector<int>& wears_order();

enum class Genre { movie, cartoon, game, anime, comics };
inline constexpr std::array<Genre, 5> genres = {Genre::movie, Genre::cartoon, Genre::game, Genre::anime, Genre::comics};

// "movie", "cartoon", "game", "anime", "comics".
std::string_view genre_name(Genre genre);
std::span<const int> genre_outfits(Genre genre);

// The outfits whose set skill is in family 1..12, ascending; empty for any other value.
const std::vector<int>& skill_family_outfits(double family);

}  // namespace mw::items

/*
 * Groups outfit ids by level, by genre and by skill family. Levels and genres are constant tables,
 * checked at compile time and handed out as spans into static data; the family lists are computed
 * from the skill lookups at first use. wears_order is likewise built once, by joining the level
 * rows. Lookups with an invalid level or family answer with an empty list.
 */
#include "items/outfit_lists.h"

#include <algorithm>

#include "items/outfits.h"
#include "items/skills.h"

namespace mw::items {
namespace {

// A fixed-capacity list with its used length stated beside it. Padding must stay at the end,
// because view() takes the first `size` entries while size_matches() counts positive ids wherever
// they stand.
template <std::size_t Capacity>
struct ListRow {
  int size;
  std::array<int, Capacity> outfits;  // 0 pads
  constexpr bool size_matches() const {
    return std::ranges::count_if(outfits, [](int id) { return id > 0; }) == size;
  }
  std::span<const int> view() const { return {outfits.data(), static_cast<std::size_t>(size)}; }
};

// Capacity 48 is the length of the longest list, "game"; a longer one needs a larger capacity.
struct GenreRow {
  std::string_view name;
  ListRow<48> list;
};

// clang-format off
constexpr std::array<ListRow<12>, level_count> level_rows = {{
    {8, {67, 3, 117, 116, 115, 6, 7, 50}},
    {10, {51, 111, 113, 114, 68, 70, 112, 85, 81, 82}},
    {10, {19, 122, 80, 89, 88, 57, 11, 33, 26, 31}},
    {10, {132, 131, 134, 133, 141, 142, 14, 143, 147, 75}},
    {9, {13, 135, 106, 105, 30, 28, 15, 29, 27}},
    {10, {160, 130, 16, 157, 145, 144, 148, 17, 55, 43}},
    {11, {161, 162, 66, 61, 79, 154, 156, 44, 45, 98, 155}},
    {10, {76, 8, 77, 78, 42, 21, 22, 10, 35, 62}},
    {11, {69, 163, 164, 56, 38, 40, 41, 36, 146, 39, 37}},
    {10, {54, 64, 100, 101, 24, 65, 63, 18, 86, 99}},
    {10, {49, 12, 23, 73, 59, 60, 74, 58, 165, 166}},
    {10, {46, 71, 34, 72, 97, 95, 47, 129, 94, 96}},
    {10, {92, 91, 139, 140, 90, 93, 180, 20, 137, 138}},
    {10, {183, 167, 169, 168, 170, 172, 171, 182, 174, 173}},
    {10, {175, 185, 178, 179, 181, 1, 2, 176, 177, 4}},
    {10, {153, 150, 152, 48, 104, 87, 149, 151, 103, 102}},
    {10, {53, 52, 184, 195, 198, 197, 196, 193, 192, 186}},
    {10, {118, 119, 158, 159, 199, 84, 5, 194, 83, 187}},
    {9, {136, 123, 189, 190, 188, 25, 200, 108, 107}},
    {12, {126, 127, 121, 120, 128, 32, 191, 9, 124, 125, 109, 110}},
}};

// In Genre order.
constexpr std::array<GenreRow, genres.size()> genre_rows = {{
    {"movie", {47, {
        3, 50, 80, 57, 11, 26, 31, 132, 131, 134, 133, 141, 142, 14, 13, 15, 16, 17, 55, 23, 61, 44, 45, 8,
        35, 62, 69, 56, 54, 64, 49, 12, 72, 185, 184, 189, 190, 188, 25, 126, 127, 128, 32, 191, 9, 124, 125}}},
    {"cartoon", {36, {
        67, 6, 7, 81, 82, 143, 147, 135, 161, 162, 77, 78, 42, 163, 164, 38, 40, 39, 37, 165, 166, 167, 169,
        168, 170, 172, 171, 175, 178, 179, 176, 177, 193, 192, 199, 200}}},
    {"game", {48, {
        51, 122, 19, 160, 130, 144, 148, 43, 66, 79, 76, 21, 22, 10, 24, 65, 63, 18, 73, 139, 140, 180, 20,
        137, 138, 183, 182, 181, 1, 2, 4, 153, 150, 152, 149, 151, 53, 52, 195, 198, 197, 196, 158, 159, 5,
        194, 136, 123}}},
    {"anime", {45, {
        117, 116, 115, 111, 113, 114, 85, 112, 89, 88, 106, 105, 157, 154, 156, 98, 155, 100, 101, 86, 99,
        97, 95, 94, 96, 92, 91, 90, 93, 174, 173, 104, 87, 103, 102, 118, 119, 84, 83, 108, 107, 121, 120,
        109, 110}}},
    {"comics", {24, {
        68, 70, 33, 75, 30, 28, 29, 27, 145, 41, 36, 146, 59, 60, 74, 58, 46, 71, 34, 47, 129, 186, 48, 187}}},
}};
// clang-format on

static_assert(std::ranges::all_of(level_rows, &ListRow<12>::size_matches));
// A list edited without its size fails the build here instead of giving a cut list or a padding 0
// at run time.
static_assert(std::ranges::all_of(genre_rows, [](const GenreRow& row) { return row.list.size_matches(); }));

std::vector<std::vector<int>> build_skill_family_lists() {
  std::vector<std::vector<int>> lists(skill_family_count + 1);  // index 0 stays empty
  for (int id = 1; id <= outfit_count; ++id) {
    // The icon number of the skill serves as the family number; outfits whose number is above
    // skill_family_count enter no list. It must be at least 1, because list 0 is the answer for
    // invalid families.
    int family = load_icon_set(got_set_id_skill(id));
    if (family <= skill_family_count) lists[family].push_back(id);
  }
  return lists;
}

}  // namespace

std::span<const int> level_outfits(double level) {
  auto n = whole_id(level, 1, level_count);
  if (!n) return {};
  return level_rows[*n - 1].view();
}

const std::vector<int>& wears_order() {
  static const std::vector<int> order = [] {
    std::vector<int> all;
    // Keeps the level order and the order within each row: level 1's 8 outfits take indexes 0..7,
    // and outfit 51 of level 2 follows at index 8.
    for (const auto& row : level_rows) {
      auto ids = row.view();
      all.insert(all.end(), ids.begin(), ids.end());
    }
    return all;
  }();
  return order;
}

// The enum value is used as the row index without a check, so the rows must follow Genre's order.
std::string_view genre_name(Genre genre) { return genre_rows[static_cast<std::size_t>(genre)].name; }

std::span<const int> genre_outfits(Genre genre) { return genre_rows[static_cast<std::size_t>(genre)].list.view(); }

const std::vector<int>& skill_family_outfits(double family) {
  static const std::vector<std::vector<int>> lists = build_skill_family_lists();
  auto f = whole_id(family, 1, skill_family_count);
  return lists[f ? static_cast<std::size_t>(*f) : 0];
}

}  // namespace mw::items

/*
 * Keeps the superset table and answers questions about it for the wardrobe. Lookups by id index
 * the table directly, while lookups by pair scan it. The save-facing functions turn a cat number
 * into a save index, read or write that cat's keys, and do nothing to the save when an argument is
 * out of range.
 */
#include "items/artifacts.h"

#include <array>

#include "items/outfits.h"
#include "save/game_counts.h"
#include "save/save_store.h"

namespace mw::items {
namespace {

// superset, base set, artifact, attack, hp, speed
// clang-format off
constexpr std::array<Superset, superset_count> superset_rows = {{
    {1, 37, 1, 13, 8, 9},
    {2, 26, 2, 8, 14, 12},
    {3, 102, 3, 12, 3, 11},
    {4, 87, 3, 12, 3, 11},
    {5, 20, 4, 8, 3, 6},
    {6, 136, 5, 15, 2, 11},
    {7, 146, 6, 10, 6, 9},
    {8, 154, 7, 20, 13, 21},
    {9, 155, 7, 20, 13, 21},
    {10, 156, 7, 20, 13, 21},
    {11, 98, 7, 20, 13, 21},
    {12, 148, 8, 17, 12, 19},
    {13, 194, 9, 13, 3, 9},
    {14, 130, 10, 13, 13, 12},
    {15, 182, 11, 3, 5, 8},
    {16, 63, 12, 9, 3, 6},
    {17, 129, 13, 11, 5, 13},
    {18, 111, 14, 17, 17, 19},
    {19, 36, 15, 13, 5, 9},
    {20, 1, 16, 10, 8, 14},
    {21, 2, 16, 10, 8, 14},
    {22, 183, 17, 16, 6, 11},
    {23, 195, 18, 14, 7, 16},
    {24, 196, 18, 14, 7, 16},
    {25, 197, 18, 14, 7, 16},
    {26, 198, 18, 14, 7, 16},
    {27, 52, 18, 14, 7, 16},
    {28, 53, 18, 14, 7, 16},
    {29, 71, 19, 8, 3, 6},
    {30, 9, 20, 13, 7, 19},
    {31, 79, 21, 10, 9, 7},
}};
// clang-format on

constexpr bool rows_in_id_order() {
  for (int i = 0; i < superset_count; ++i)
    if (superset_rows[i].id != i + 1) return false;
  return true;
}
// superset() finds a row at id - 1, so a row inserted out of order or with a wrong id must stop
// the build.
static_assert(rows_in_id_order());

// Cat number 1..4 -> save index 0..3.
std::optional<int> cat_index(double cat_number) {
  auto n = whole_id(cat_number, 1, cat_count);
  if (!n) return std::nullopt;
  return *n - 1;
}

}  // namespace

std::optional<Superset> superset(double id) {
  auto s = whole_id(id, 1, superset_count);
  if (!s) return std::nullopt;
  return superset_rows[*s - 1];
}

// Set 87 with artifact 3 gives superset 4, while set 87 with artifact 4 gives 0. The arguments are
// compared as doubles, so a fractional value matches no row. Each base set appears in just one
// row, so scan order does not matter.
int superset_of(double set_id, double artifact) {
  int found = 0;
  for (const Superset& row : superset_rows)
    if (row.base_set == set_id && row.artifact == artifact) found = row.id;
  return found;
}

void ch_set_artifact(SupersetResultSink& sink, const Store& sav, double cat_number, double artifact) {
  // Cleared first, so a bad cat number or a cat with no saved set leaves 0 and not the previous
  // result.
  sink.rnd_for = 0;
  auto k = cat_index(cat_number);
  if (!k) return;
  auto set_id = sav.get(cat_key(*k, CatField::set));
  if (set_id) sink.rnd_for = superset_of(*set_id, artifact);
}

void load_artefact_stat(Store& sav, double cat_number, double s) {
  auto k = cat_index(cat_number);
  auto row = superset(s);
  // Both arguments are checked before the first write, so the three stats change together or not
  // at all. Cat 2 with superset 8 gets 20, 13 and 21 under save index 1.
  if (!k || !row) return;
  sav.set(cat_stat_key(*k, CatStat::attack, CatStatField::wear_ar), row->attack);
  sav.set(cat_stat_key(*k, CatStat::hp, CatStatField::wear_ar), row->hp);
  sav.set(cat_stat_key(*k, CatStat::speed, CatStatField::wear_ar), row->speed);
}

int cat_have_artefact(const Store& sav, double artifact) {
  for (int k = 0; k < cat_count; ++k) {
    auto s = sav.get(cat_key(k, CatField::set_2));
    // This field holds a superset id, not a base set, so it goes through the table: for artifact
    // 3, a saved 3 or 4 counts. A missing or out-of-range value is passed over.
    auto row = s ? superset(*s) : std::nullopt;
    if (row && row->artifact == artifact) return 1;
  }
  return 0;
}

std::optional<std::string_view> artifact_hover_text(double artifact) {
  auto a = whole_id(artifact, 1, artifact_count);
  if (!a) return std::nullopt;
  // The empty text still means a valid artifact; only nullopt means there is no such artifact.
  return *a == 1 ? std::string_view{"Box head"} : std::string_view{};
}

}  // namespace mw::items

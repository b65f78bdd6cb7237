/*
 * Answers whether an outfit has a given part and lists the outfits that do, working from short
 * exception lists. The ordinary queries turn a saved double into a checked int through whole_id
 * before any lookup. The ascending lists use the same has_part as the queries, so the two agree;
 * the two random-fox exceptions apply in random_fox_part_ex alone and do not reach the lists.
 */
#include "items/outfits.h"

#include <algorithm>
#include <span>

#include "platform/services/num.h"

namespace mw::items {
namespace {

constexpr std::array<int, 13> outfits_without_head = {8, 11, 19, 21, 25, 26, 32, 44, 45, 66, 69, 79, 151};
constexpr std::array<int, 1> outfits_without_body = {24};

// Extra exceptions of the random-fox placement.
constexpr int random_fox_headless = 59;
constexpr int random_fox_bodiless = 23;

bool listed(std::span<const int> ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// Expects an id that is already checked: one that is in no list, even 0 or 500, counts as having
// the part.
bool has_part(Part part, int id) {
  switch (part) {
    case Part::head:
      return !listed(outfits_without_head, id);
    case Part::body:
      return !listed(outfits_without_body, id);
    case Part::hand:
      return !listed(arr_without_weapon, id);
  }
  return false;
}

// All outfits, then the ones lacking the part removed; the order stays ascending.
std::vector<int> outfits_with(Part part) {
  std::vector<int> ids;
  for (int id = 1; id <= outfit_count; ++id) ids.push_back(id);
  std::erase_if(ids, [part](int id) { return !has_part(part, id); });
  return ids;
}

}  // namespace

std::optional<int> whole_id(double id, int first, int last) {
  // Written as a negated in-range test so that NaN, which fails both comparisons, is rejected
  // before to_int sees it.
  if (!(id >= first && id <= last)) return std::nullopt;
  int v = to_int(id);
  // An int cannot equal 7.5, so fractions drop out here.
  if (v != id) return std::nullopt;
  return v;
}

std::optional<int> outfit_id(double id) { return whole_id(id, 1, outfit_count); }

int part_ex(Part part, double id) {
  auto k = outfit_id(id);
  return k && has_part(part, *k) ? 1 : 0;
}

int head_ex(double id) { return part_ex(Part::head, id); }
int body_ex(double id) { return part_ex(Part::body, id); }
int hand_ex(double id) { return part_ex(Part::hand, id); }

int ch_without_weapon(double id) {
  auto k = outfit_id(id);
  return k && listed(arr_without_weapon, *k) ? 1 : 0;
}

int random_fox_part_ex(Part part, double id) {
  if (part == Part::head && id == random_fox_headless) return 0;
  if (part == Part::body && id == random_fox_bodiless) return 0;
  return part_ex(part, id);
}

const std::vector<int>& wears_head() {
  static const std::vector<int> ids = outfits_with(Part::head);
  return ids;
}

const std::vector<int>& wears_body() {
  static const std::vector<int> ids = outfits_with(Part::body);
  return ids;
}

const std::vector<int>& wears_hand() {
  static const std::vector<int> ids = outfits_with(Part::hand);
  return ids;
}

}  // namespace mw::items

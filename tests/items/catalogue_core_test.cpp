// Invariants of the core catalogue tables: outfit lists, part existence, part stats, skills,
// supersets and display names, plus the defaults of every lookup for ids it does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "items/artifacts.h"
#include "items/names.h"
#include "items/outfit_lists.h"
#include "items/outfits.h"
#include "items/part_stats.h"
#include "items/skills.h"
#include "platform/services/store.h"

namespace mw::items {
namespace {

// Every outfit id from 1 to outfit_count, in order. The partition tests compare a sorted join of
// lists with this, which catches an id left out as well as one listed twice.
std::vector<int> all_outfits() {
  std::vector<int> ids(outfit_count);
  std::iota(ids.begin(), ids.end(), 1);
  return ids;
}

// Returns a sorted copy and leaves the table itself untouched, so its own order can still be
// checked.
template <class Range>
std::vector<int> sorted(const Range& r) {
  std::vector<int> v(r.begin(), r.end());
  std::ranges::sort(v);
  return v;
}

// Strictly ascending: the search looks for a neighbour pair where the first is greater or equal,
// so 3, 3 fails just as 4, 3 does. Empty and single-element ranges pass.
template <class Range>
bool ascending(const Range& r) {
  return std::ranges::adjacent_find(r, std::greater_equal<>()) == r.end();
}

// Characters, not bytes: UTF-8 continuation bytes are not counted.
std::size_t characters(std::string_view s) {
  // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80. A two-byte letter
  // such as C3 A9 counts once, for C3. The test also works where char is signed, because the mask
  // keeps just the two bits.
  return static_cast<std::size_t>(std::ranges::count_if(s, [](char c) { return (c & 0xC0) != 0x80; }));
}

// Counts spaces and adds one, so it is right only for names with single spaces between words; an
// empty text would count as one word.
std::size_t words(std::string_view s) { return static_cast<std::size_t>(std::ranges::count(s, ' ')) + 1; }

// Ids that are no row in any table: just outside the range, fractional, not a number, and far
// beyond what an int can hold. Converting the last kinds to int is undefined in C++, so lookups
// must check the double first. Zero is left out because part stats know it as an empty row.
const double bad_ids[] = {-1,
                          201,
                          1e300,
                          -1e300,
                          1.5,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};

// ---- Outfit lists ----

TEST(OutfitLists, LevelListsPartitionTheOutfitsAndJoinIntoTheDisplayOrder) {
  // The expected length of each level, 200 in total. A changed list must be matched here, and an
  // outfit moved between levels changes two entries.
  const std::vector<std::size_t> sizes = {8, 10, 10, 10, 9, 10, 11, 10, 11, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 12};
  std::vector<int> joined;
  for (int level = 1; level <= level_count; ++level) {
    auto ids = level_outfits(level);
    EXPECT_EQ(ids.size(), sizes[static_cast<std::size_t>(level - 1)]) << "level " << level;
    joined.insert(joined.end(), ids.begin(), ids.end());
  }
  EXPECT_EQ(sorted(joined), all_outfits());
  // Compared unsorted, unlike the line above: the display order is the level lists one after
  // another, with each list's own order kept.
  EXPECT_EQ(wears_order(), joined);
  EXPECT_EQ(wears_order().front(), 67);
  // Level 1 holds eight outfits, so index 8 is the first outfit of level 2.
  EXPECT_EQ(wears_order()[8], 51);
  EXPECT_EQ(wears_order().back(), 110);
  EXPECT_EQ(level_outfits(20)[7], 9);
}

// The five sizes add up to 200, and together with the sorted join this means each outfit has
// exactly one genre.
TEST(OutfitLists, GenreListsPartitionTheOutfits) {
  const std::map<Genre, std::pair<std::string_view, std::size_t>> expected = {{Genre::movie, {"movie", 47}},
                                                                              {Genre::cartoon, {"cartoon", 36}},
                                                                              {Genre::game, {"game", 48}},
                                                                              {Genre::anime, {"anime", 45}},
                                                                              {Genre::comics, {"comics", 24}}};
  std::vector<int> joined;
  for (Genre g : genres) {
    EXPECT_EQ(genre_name(g), expected.at(g).first);
    EXPECT_EQ(genre_outfits(g).size(), expected.at(g).second) << genre_name(g);
    // Takes begin and end from two separate calls, which works only as long as genre_outfits()
    // refers to the same stored list each time. Returning a fresh copy would break this line.
    joined.insert(joined.end(), genre_outfits(g).begin(), genre_outfits(g).end());
  }
  EXPECT_EQ(sorted(joined), all_outfits());
  EXPECT_EQ(genre_outfits(Genre::movie).front(), 3);
  EXPECT_EQ(genre_outfits(Genre::comics).back(), 187);
}

// The lists repeat what the skill table already says, so the two must change together: giving an
// outfit a skill of another family means moving its id to that family's list.
TEST(OutfitLists, SkillFamilyListsHoldEachOutfitUnderItsSkillsFamilyAscending) {
  const std::vector<std::size_t> sizes = {12, 22, 13, 12, 14, 21, 21, 11, 21, 11, 21, 21};
  std::vector<int> joined;
  for (int family = 1; family <= skill_family_count; ++family) {
    const auto& ids = skill_family_outfits(family);
    EXPECT_EQ(ids.size(), sizes[static_cast<std::size_t>(family - 1)]) << skill_family_name(family);
    EXPECT_TRUE(ascending(ids));
    // Goes from the outfit to its skill and from the skill to its family, then compares the result
    // with the list the outfit was found in.
    for (int id : ids) EXPECT_EQ(load_icon_set(got_set_id_skill(id)), family) << id;
    joined.insert(joined.end(), ids.begin(), ids.end());
  }
  EXPECT_EQ(sorted(joined), all_outfits());
  EXPECT_EQ(skill_family_outfits(12), (std::vector<int>{2,   3,   8,   39,  59,  64,  97,  112, 119, 122, 126,
                                                        131, 138, 142, 145, 174, 188, 193, 195, 198, 200}));
}

// ---- Part existence ----

TEST(PartExistence, CountsAndDerivedListsAgree) {
  // Counts absent parts from the 0 or 1 answers of the existence functions.
  int no_head = 0, no_body = 0, no_hand = 0, full = 0;
  for (int id : all_outfits()) {
    int missing = (1 - head_ex(id)) + (1 - body_ex(id)) + (1 - hand_ex(id));
    // No outfit lacks more than one part. The totals rest on this: 13 + 1 + 55 gives 69 incomplete
    // outfits, and 200 - 69 leaves the 131 full ones.
    EXPECT_LE(missing, 1) << id;
    no_head += 1 - head_ex(id);
    no_body += 1 - body_ex(id);
    no_hand += 1 - hand_ex(id);
    full += missing == 0;
    EXPECT_EQ(ch_without_weapon(id), 1 - hand_ex(id)) << id;
  }
  EXPECT_EQ(no_head, 13);
  EXPECT_EQ(no_body, 1);
  EXPECT_EQ(no_hand, 55);
  EXPECT_EQ(full, 131);

  // The wears lists are derived data, so each is rebuilt here from the existence function and
  // compared. Their sizes follow from the counts above, for example 200 - 13 = 187 heads.
  const std::pair<Part, const std::vector<int>*> lists[] = {
      {Part::head, &wears_head()}, {Part::body, &wears_body()}, {Part::hand, &wears_hand()}};
  for (auto [part, list] : lists) {
    std::vector<int> expected;
    std::ranges::copy_if(all_outfits(), std::back_inserter(expected),
                         [part](int id) { return part_ex(part, id) == 1; });
    EXPECT_EQ(*list, expected);
  }
  EXPECT_EQ(wears_head().size(), 187u);
  EXPECT_EQ(wears_body().size(), 199u);
  EXPECT_EQ(wears_hand().size(), 145u);
}

// Random foxes see a slightly different table: outfit 59 has no head for them and outfit 23 no
// body, while the other rows agree for both kinds of user. Ids 0 and 201 have no parts in either.
TEST(PartExistence, NamedOutfitsAndTheRandomFoxVariant) {
  struct Case {
    int id;
    int head, body, hand;              // every user but random foxes
    int fox_head, fox_body, fox_hand;  // random foxes
  };
  const Case cases[] = {
      {59, 1, 1, 0, 0, 1, 0},  {23, 1, 1, 1, 1, 0, 1},  {24, 1, 0, 1, 1, 0, 1},  {66, 0, 1, 1, 0, 1, 1},
      {140, 1, 1, 0, 1, 1, 0}, {147, 1, 1, 0, 1, 1, 0}, {33, 1, 1, 0, 1, 1, 0},  {8, 0, 1, 1, 0, 1, 1},
      {1, 1, 1, 1, 1, 1, 1},   {0, 0, 0, 0, 0, 0, 0},   {201, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(head_ex(c.id), c.head) << c.id;
    EXPECT_EQ(body_ex(c.id), c.body) << c.id;
    EXPECT_EQ(hand_ex(c.id), c.hand) << c.id;
    EXPECT_EQ(random_fox_part_ex(Part::head, c.id), c.fox_head) << c.id;
    EXPECT_EQ(random_fox_part_ex(Part::body, c.id), c.fox_body) << c.id;
    EXPECT_EQ(random_fox_part_ex(Part::hand, c.id), c.fox_hand) << c.id;
  }
  // Outfit 0 has no hand part, yet does not count as lacking a weapon. The rule that one is the
  // reverse of the other holds only for real outfits.
  EXPECT_EQ(ch_without_weapon(0), 0);
}

// ---- Part stats ----

struct Totals {
  int attack = 0, hp = 0, speed = 0;
  friend bool operator==(const Totals&, const Totals&) = default;
};

// Adds one bonus to the total its type names. A type that is none of the three adds nothing, which
// lets empty rows pass through.
void add(Totals& t, int value, int type) {
  if (type == stat_attack) t.attack += value;
  if (type == stat_hp) t.hp += value;
  if (type == stat_speed) t.speed += value;
}

// Sums both bonuses of three parts that may come from different outfits. The results are
// dereferenced unchecked, so each id must be 0 or a real outfit; an unknown id gives an empty
// optional.
Totals wear(double head, double body, double hand) {
  Totals t;
  for (auto b : {head_stats(head), body_stats(body), hand_stats(hand)}) {
    add(t, b->value, b->type);
    add(t, b->value2, b->type2);
  }
  return t;
}

// Each part gives a main and a second bonus of fixed types, such as speed and hp for a head. The
// ranges are inclusive.
TEST(PartStats, MissingPartsAreZeroRowsAndExistingPartsHaveTheirFixedTypesAndRanges) {
  struct Shape {
    Part part;
    int type, type2, lo, hi, lo2, hi2;
  };
  const Shape shapes[] = {{Part::head, stat_speed, stat_hp, 2, 18, 1, 20},
                          {Part::body, stat_hp, stat_attack, 3, 23, 2, 17},
                          {Part::hand, stat_attack, stat_speed, 1, 22, 1, 20}};
  for (const Shape& s : shapes) {
    EXPECT_EQ(part_stats(s.part, 0), PartBonus{});
    for (int id : all_outfits()) {
      auto b = part_stats(s.part, id);
      ASSERT_TRUE(b);
      // An absent part has a known but empty row. That is different from an unknown id, for which
      // there is no row at all.
      if (part_ex(s.part, id) == 0) {
        EXPECT_EQ(*b, PartBonus{}) << id;
        continue;
      }
      EXPECT_EQ(b->type, s.type) << id;
      // Head 59 is the one exception: both of its bonuses are speed, so it gives 15 + 10 = 25.
      EXPECT_EQ(b->type2, s.part == Part::head && id == 59 ? stat_speed : s.type2) << id;
      EXPECT_TRUE(b->value >= s.lo && b->value <= s.hi) << id;
      EXPECT_TRUE(b->value2 >= s.lo2 && b->value2 <= s.hi2) << id;
    }
  }
}

TEST(PartStats, TellingRowsAndOutfitSums) {
  std::map<int, Totals> full;
  for (int id : all_outfits()) full[id] = wear(id, id, id);
  auto total = [](const Totals& t) { return t.attack + t.hp + t.speed; };
  auto best = [&](auto key) {
    // On a tie the first maximum wins, and since the map is ordered by id that is the lowest one.
    return std::ranges::max_element(full, {}, [&](const auto& e) { return key(e.second); })->first;
  };
  // Adds up to 28 + 30 + 25 = 83, the highest sum of any outfit.
  EXPECT_EQ(full[23], (Totals{28, 30, 25}));
  EXPECT_EQ(best(total), 23);
  EXPECT_EQ(std::ranges::min_element(full, {}, [&](const auto& e) { return total(e.second); })->first, 68);
  EXPECT_EQ(total(full[68]), 14);
  EXPECT_EQ(best([](const Totals& t) { return t.attack; }), 9);
  EXPECT_EQ(full[9].attack, 36);
  EXPECT_EQ(best([](const Totals& t) { return t.hp; }), 159);
  EXPECT_EQ(full[159].hp, 37);
  EXPECT_EQ(best([](const Totals& t) { return t.speed; }), 107);
  EXPECT_EQ(full[107].speed, 30);

  struct Case {
    int head, body, hand;
    Totals sum;
  };
  // Mixed sets check that parts are summed independently. In 8/24/33 each outfit lacks the very
  // part asked of it, so the total is zero although all three ids are real.
  const Case cases[] = {
      {1, 1, 1, {28, 19, 13}}, {59, 59, 0, {15, 12, 25}}, {200, 1, 0, {12, 20, 9}},
      {0, 0, 0, {}},           {8, 24, 33, {}},           {66, 0, 140, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wear(c.head, c.body, c.hand), c.sum) << c.head << "/" << c.body << "/" << c.hand;
  EXPECT_EQ(head_stats(59), (PartBonus{15, stat_speed, 10, stat_speed}));
  EXPECT_EQ(body_stats(1), (PartBonus{11, stat_hp, 12, stat_attack}));
  EXPECT_EQ(hand_stats(1), (PartBonus{16, stat_attack, 5, stat_speed}));
}

// The sink forms treat three kinds of id differently: a real part overwrites its slot, an unknown
// id leaves the slot as it was, and a known id without that part clears it. Loading one part
// leaves the other two alone.
TEST(PartStats, MemberFormsOverwriteTheirPartAndIgnoreUnknownIds) {
  PartStatSink sink;
  EXPECT_EQ(sink.head, PartBonus{});
  load_info_head(sink, 59);
  load_info_body(sink, 1);
  load_info_hand(sink, 1);
  // The types are written as plain numbers here, which pins the values themselves: attack is 1, hp
  // 2 and speed 3.
  const PartBonus head59{15, 3, 10, 3}, body1{11, 2, 12, 1}, hand1{16, 1, 5, 3};
  EXPECT_EQ(sink.head, head59);
  EXPECT_EQ(sink.body, body1);
  EXPECT_EQ(sink.hand, hand1);
  for (double id : bad_ids) {
    load_info_head(sink, id);
    load_info_body(sink, id);
    load_info_hand(sink, id);
  }
  EXPECT_EQ(sink.head, head59);
  EXPECT_EQ(sink.body, body1);
  EXPECT_EQ(sink.hand, hand1);
  // Outfit 0 and the absent hand of outfit 140 are known rows, so they reset their slots to zero,
  // while the body keeps what was loaded before.
  load_info_head(sink, 0);
  load_info_hand(sink, 140);
  EXPECT_EQ(sink.head, PartBonus{});
  EXPECT_EQ(sink.hand, PartBonus{});
  EXPECT_EQ(sink.body, body1);
}

// ---- Skills ----

TEST(Skills, FamiliesTextsAndTheUnusedIds) {
  // Ids between 1 and 51 that belong to no family. The loop below collects them from the table, so
  // filling a gap or opening a new one fails the test.
  const std::set<int> gaps = {13, 23, 27, 32, 42};
  std::set<int> unused;
  for (int id = 1; id <= 51; ++id)
    if (load_icon_set(id) == no_skill_icon) unused.insert(id);
  EXPECT_EQ(unused, gaps);
  for (int id : gaps) {
    EXPECT_EQ(skill_text(id), "without skills");
    EXPECT_EQ(skill_contribution(id), SkillContribution{});
  }
  for (int f = 1; f <= skill_family_count; ++f) EXPECT_EQ(load_icon_set(f), f);  // base skills in family order
  EXPECT_EQ(skill_family_name(1), "um_lock");
  EXPECT_EQ(skill_family_name(4), "um_see_empty");
  EXPECT_EQ(skill_family_name(12), "um_speed");

  // Graded texts end in their grade: "+n", or for crit the threshold decrease in percent,
  // except skill 29, which reads 9% and lowers the threshold by 10.
  for (int id = 1; id <= 51; ++id) {
    auto c = skill_contribution(id);
    std::string text(skill_text(id));
    if (c.family == 2 || c.family == 6 || c.family == 11 || c.family == 12) {
      // The space before the plus is part of the comparison and the number ends the text, so the
      // printed grade must match the power exactly.
      EXPECT_TRUE(text.ends_with(" +" + std::to_string(static_cast<int>(c.power)))) << id << " " << text;
    }
    // Powers of this family are negative, so the sign is flipped: -5 must read as " 5%". Without
    // the leading space a text ending in 15% would also match 5%.
    if (c.family == 9 && id != 29) {
      EXPECT_TRUE(text.ends_with(" " + std::to_string(static_cast<int>(-c.power)) + "%")) << id << " " << text;
    }
  }
  EXPECT_EQ(skill_text(29), "A chance for double damage 9%");
  EXPECT_EQ(skill_text(12), "Speed up all kittens +1");
  EXPECT_EQ(skill_text(7), "Increasing the number of fish gathered 20%");
}

// Pins the first and last grades of the graded families. Within one family the power can follow
// the id, as with skill 14 giving 2 and skill 22 giving 10, but the offset differs from family to
// family.
TEST(Skills, ContributionsIncludingTheHpAndSpeedGrades) {
  struct Case {
    int skill;
    SkillContribution c;
  };
  const Case cases[] = {
      {1, {1, 0}},    {2, {2, 1}},    {14, {2, 2}},    {22, {2, 10}},  {3, {3, 0}},   {4, {4, 0}},   {5, {5, 0}},
      {6, {6, 1}},    {24, {6, 2}},   {26, {6, 4}},    {7, {7, 0.2}},  {8, {8, 0}},   {9, {9, -5}},  {28, {9, -7}},
      {29, {9, -10}}, {31, {9, -15}}, {10, {10, 700}}, {11, {11, 1}},  {33, {11, 2}}, {37, {11, 6}}, {41, {11, 10}},
      {12, {12, 1}},  {43, {12, 2}},  {47, {12, 6}},   {51, {12, 10}}, {0, {0, 0}},   {52, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(skill_contribution(c.skill), c.c) << c.skill;
  // Adding a power of 0.2 to itself is exact in floating point, so plain equality holds here.
  EXPECT_EQ(skill_contribution(7).power + skill_contribution(7).power, 0.4);
}

TEST(Skills, OutfitSkillsAndTheSetInfo) {
  struct Case {
    int outfit, skill;
  };
  const Case cases[] = {{3, 12},   {112, 12}, {2, 49},   {140, 10}, {147, 8},
                        {124, 22}, {15, 33},  {200, 51}, {0, 0},    {201, 0}};
  for (const Case& c : cases) EXPECT_EQ(got_set_id_skill(c.outfit), c.skill) << c.outfit;
  // Every real outfit must have a skill with a family, so none may point at one of the unused ids.
  for (int id : all_outfits()) EXPECT_NE(load_icon_set(got_set_id_skill(id)), no_skill_icon) << id;

  auto none = set_info(0);
  EXPECT_EQ(none.name, "just a cat");
  EXPECT_EQ(none.icon, 13);
  EXPECT_EQ(none.skill_text, "without skills");
  auto two = set_info(2);
  EXPECT_EQ(two.name, got_set_name(2));
  // The icon is the number of the family and not of the skill: outfit 2 has skill 49, which
  // belongs to family 12.
  EXPECT_EQ(two.icon, 12);
  EXPECT_EQ(two.skill_text, "Speed up all kittens +8");
}

// ---- Artifacts and supersets ----

TEST(Supersets, PairsAreUniqueAndTheBonusFollowsTheArtifact) {
  // Three views of the table are gathered in one pass: the base sets seen so far, the number of
  // supersets for each artifact, and the bonus each artifact gives.
  std::set<int> base_sets;
  std::map<int, int> uses;
  std::map<int, std::vector<int>> bonus;
  for (int s = 1; s <= superset_count; ++s) {
    auto row = superset(s);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, s);
    // The insert reports false for a base set that is already there, so no outfit may be the base
    // of two supersets.
    EXPECT_TRUE(base_sets.insert(row->base_set).second) << "base set " << row->base_set;
    EXPECT_EQ(superset_of(row->base_set, row->artifact), s);
    std::vector<int> b = {row->attack, row->hp, row->speed};
    // emplace keeps the first bonus stored for an artifact, so each later superset with that
    // artifact is compared with the first one.
    auto [it, fresh] = bonus.emplace(row->artifact, b);
    EXPECT_EQ(it->second, b) << "artifact " << row->artifact;
    ++uses[row->artifact];
  }
  for (int a = 1; a <= artifact_count; ++a) {
    // Artifacts 3 and 16 serve two supersets each, 7 serves four, 18 serves six, and each other
    // artifact serves one.
    int expected = a == 3 || a == 16 ? 2 : a == 7 ? 4 : a == 18 ? 6 : 1;
    EXPECT_EQ(uses[a], expected) << "artifact " << a;
  }
  EXPECT_EQ(bonus[7], (std::vector<int>{20, 13, 21}));
  EXPECT_EQ(bonus[1], (std::vector<int>{13, 8, 9}));
  EXPECT_EQ(bonus[18], (std::vector<int>{14, 7, 16}));
  EXPECT_EQ(superset_of(155, 7), 9);
  // Base set 37 forms a superset with artifact 1 but not with 7. A known set and a known artifact
  // are not enough; the pair itself must be in the table.
  EXPECT_EQ(superset_of(37, 7), 0);
  EXPECT_EQ(superset_of(37, 1), 1);
  EXPECT_EQ(superset_of(0, 1), 0);
}

// A store backend that starts empty, accepts every write and counts it. The counter lives outside
// because the store takes ownership of the backend, and it must outlive the store.
class SpyBackend : public StoreBackend {
 public:
  explicit SpyBackend(int* writes) : writes_(writes) {}
  std::map<std::string, double, std::less<>> load() override { return {}; }
  bool write(const std::map<std::string, std::optional<double>, std::less<>>&) override {
    ++*writes_;
    return true;
  }

 private:
  int* writes_;
};

TEST(Supersets, WardrobeOperationsReadAndWriteTheCatKeys) {
  int writes = 0;
  Store sav("SharedObject", std::make_unique<SpyBackend>(&writes));
  sav.set("cat1_set", 155);
  sav.set("cat3_set", 37);
  sav.set("cat2_set_2", 4);
  sav.flush();
  // Forgets the write caused by the setup's flush, so that the count afterwards belongs to the
  // operations under test.
  writes = 0;

  SupersetResultSink fit;
  struct Case {
    double cat, artifact;
    int rnd_for;
  };
  // Cats are numbered from 1 but their keys from 0: cat 2 reads cat1_set, which is 155, and with
  // artifact 7 gives superset 9. Cat 1 has nothing stored, and cats 0 and 5 are out of range.
  const Case cases[] = {{2, 7, 9}, {4, 1, 1}, {4, 7, 0}, {1, 7, 0}, {0, 7, 0}, {5, 7, 0}, {2, 7.5, 0}};
  for (const Case& c : cases) {
    // The 99 makes sure the call writes a result each time. Where there is no match it must store
    // 0 and not leave the old value standing.
    fit.rnd_for = 99;
    ch_set_artifact(fit, sav, c.cat, c.artifact);
    EXPECT_EQ(fit.rnd_for, c.rnd_for) << c.cat << " " << c.artifact;
  }

  // Superset 9 uses artifact 7, so its bonus of 20, 13 and 21 is stored under the keys of cat 2,
  // which again carry the number 1.
  load_artefact_stat(sav, 2, 9);
  EXPECT_EQ(sav.get("cat_1_attack_wear_ar"), 20);
  EXPECT_EQ(sav.get("cat_1_hp_wear_ar"), 13);
  EXPECT_EQ(sav.get("cat_1_speed_wear_ar"), 21);
  // A copy of the whole store. Unknown supersets and cats outside the range must leave every key
  // as it is.
  const auto before = sav.data();
  for (double s : {0.0, 32.0, 1.5}) load_artefact_stat(sav, 1, s);
  for (double n : {0.0, 5.0}) load_artefact_stat(sav, n, 1);
  EXPECT_EQ(sav.data(), before);
  // Values were set above but nothing reached the backend, so these operations leave the flushing
  // to their caller.
  EXPECT_EQ(writes, 0);

  // Cat 3 reads cat2_set_2, which the setup filled with 4; any artifact stored there counts as
  // having one.
  EXPECT_EQ(cat_have_artefact(sav, 3), 1);
  EXPECT_EQ(cat_have_artefact(sav, 7), 0);
  EXPECT_EQ(cat_have_artefact(sav, 0), 0);

  EXPECT_EQ(artifact_hover_text(1), "Box head");
  EXPECT_EQ(artifact_hover_text(12), "");
  EXPECT_EQ(artifact_hover_text(22), std::nullopt);
}

// ---- Display names ----

TEST(Names, SetNamesKeepTheirForm) {
  std::map<std::string_view, std::vector<int>> owners;
  // Collects the outfits under their name. The ids are visited in ascending order, so each group
  // is sorted and can be compared with the literal pairs below.
  for (int id : all_outfits()) owners[got_set_name(id)].push_back(id);
  EXPECT_EQ(owners.size(), 198u);
  std::set<std::vector<int>> shared;
  std::size_t one_word = 0, non_ascii = 0;
  for (const auto& [name, ids] : owners) {
    if (ids.size() > 1) shared.insert(ids);
    EXPECT_TRUE(characters(name) >= 2 && characters(name) <= 14) << name;
    EXPECT_LE(words(name), 2u) << name;
    one_word += words(name) == 1;
    non_ascii += std::ranges::any_of(name, [](char c) { return (c & 0x80) != 0; });
  }
  // Two names are used by two outfits each, which is why 200 outfits give 198 names. A name is
  // therefore no unique key for an outfit.
  EXPECT_EQ(shared, (std::set<std::vector<int>>{{68, 166}, {135, 167}}));
  EXPECT_EQ(one_word, 160u);
  EXPECT_EQ(non_ascii, 2u);
}

TEST(Names, SupersetNamesFollowTheArtifact) {
  std::map<int, std::string_view> by_artifact;
  for (int s = 1; s <= superset_count; ++s) {
    auto name = load_info_set_2(s);
    EXPECT_TRUE(characters(name) >= 3 && characters(name) <= 19) << name;
    EXPECT_LE(words(name), 4u) << name;
    // Remembers the first name seen for an artifact and compares later supersets with it, so
    // supersets that share an artifact share a name too.
    auto [it, fresh] = by_artifact.emplace(superset(s)->artifact, name);
    EXPECT_EQ(it->second, name) << "superset " << s;
  }
  std::set<std::string_view> distinct;
  for (const auto& [artifact, name] : by_artifact) distinct.insert(name);
  // As many names as there are artifacts, so no two artifacts give the same one.
  EXPECT_EQ(distinct.size(), 21u);
  EXPECT_EQ(load_info_set_2(3), load_info_set_2(4));
  EXPECT_EQ(load_info_set_2(23), load_info_set_2(28));
}

// ---- Unknown ids ----

TEST(UnknownIds, EveryLookupGivesItsDefault) {
  for (double id : bad_ids) {
    // Adds the id to any failure message in the loop; without it the line alone would not tell
    // which id failed.
    SCOPED_TRACE(id);
    // Each of the four gives 0 or 1, so a sum of 0 means that every one of them is 0.
    EXPECT_EQ(head_ex(id) + body_ex(id) + hand_ex(id) + ch_without_weapon(id), 0);
    EXPECT_EQ(random_fox_part_ex(Part::hand, id), 0);
    EXPECT_EQ(head_stats(id), std::nullopt);
    EXPECT_EQ(body_stats(id), std::nullopt);
    EXPECT_EQ(hand_stats(id), std::nullopt);
    EXPECT_EQ(got_set_id_skill(id), 0);
    EXPECT_EQ(load_icon_set(id), 13);
    EXPECT_EQ(skill_text(id), "without skills");
    EXPECT_EQ(skill_contribution(id), SkillContribution{});
    EXPECT_EQ(skill_family_name(id), "");
    EXPECT_EQ(got_set_name(id), "just a cat");
    EXPECT_EQ(load_info_set_2(id), "");
    EXPECT_EQ(superset(id), std::nullopt);
    EXPECT_EQ(superset_of(id, id), 0);
    EXPECT_EQ(artifact_hover_text(id), std::nullopt);
    EXPECT_TRUE(level_outfits(id).empty());
    EXPECT_TRUE(skill_family_outfits(id).empty());
  }
  EXPECT_EQ(got_set_name(0), "just a cat");
  EXPECT_TRUE(level_outfits(0).empty());
  // 21, 13 and 32 are real outfit ids but lie just past the last level, family and superset. Each
  // lookup must therefore check against the size of its own table.
  EXPECT_TRUE(level_outfits(21).empty());
  EXPECT_TRUE(skill_family_outfits(13).empty());
  EXPECT_EQ(load_info_set_2(0), "");
  EXPECT_EQ(load_info_set_2(32), "");
}

}  // namespace
}  // namespace mw::items

/*
 * Turns slot, cat, row, page and level numbers into points to press, and sets up and drives the
 * wardrobe for the tests. SetUp prepares a save with the tutorials finished; a test may then
 * change it with own and own_artifact before open_wardrobe flushes it and enters the screen.
 * figure looks through fit, so it needs the screen open.
 */
#include "wardrobe_fixture.h"

#include "items/outfits.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"

namespace mw::test {
namespace {
// Indexed by cat number from 1, so entry 0 is only padding.
constexpr Point cells[] = {{0, 0}, {480, 50}, {622, 50}, {480, 280}, {622, 280}};
}  // namespace

// Slots run in rows of seven: slot 9 is column 1, row 1 counted from 0, giving x 94 and y 162
// before the spot's offset.
Point slot_point(int slot, SlotSpot spot) {
  const double x = 32 + 62 * ((slot - 1) % 7);
  const double y = 64 + 98 * ((slot - 1) / 7);
  switch (spot) {
    case SlotSpot::head: return {x - 19, y + 80};
    case SlotSpot::body: return {x, y + 80};
    case SlotSpot::hand: return {x + 19, y + 80};
    default: return {x, y + 30};
  }
}

Point cat_point(int n) { return {cells[n].x + 62, cells[n].y + 90}; }
Point removal_point(int n, int part) { return {cells[n].x + 124, cells[n].y + 44 + 30 * (part - 1)}; }
Point row_point(int row) { return {82.0 + 154 * (row - 1), 471}; }
Point page_point(int j) { return {22.0 + 34 * (j - 1), 368}; }
Point view_button_point(int index) { return {40.0 + 72 * index, 16}; }
Point sort_button_point(int family) { return {22.0 + 36 * (family - 1), 45}; }
Point knob_point(int level) { return {452, 1.9 + 9.1 * level + 62}; }

void WardrobeTest::SetUp() {
  SquadScreenTest::SetUp();
  finished_tutorial_save();
}

void WardrobeTest::open_wardrobe(int last_level) {
  save().flush();
  // Taken after the flush above, so the flushes made by the opening itself can be counted from
  // here.
  flushes_before_opening = flushes();
  make_main();
  Main::last_level = last_level;
  main->goto_and_stop("fit_frame");
}

void WardrobeTest::own(int outfit) {
  for (PartSlot part : {PartSlot::head, PartSlot::body, PartSlot::hand})
    if (items::part_ex(part, outfit) == 1) save().set(part_key(part, outfit), 1);
}

void WardrobeTest::own_artifact(int artifact) { save().set(artifact_key(artifact), 1); }

void WardrobeTest::drag(Point from, Point to) {
  press(from);
  run_frames();
  move(to);
  run_frames();
  release(to);
}

Ref<MovieClip> WardrobeTest::figure(int n) const {
  return figure::figure_of(*fit()->clip("cat" + std::to_string(n) + "_cl"));
}

std::vector<int> WardrobeTest::sounds() const {
  std::vector<int> ids;
  for (const auto& s : traced("sound")) ids.push_back(s["id"].get<int>());
  return ids;
}

}  // namespace mw::test

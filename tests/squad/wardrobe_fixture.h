#pragma once
// The wardrobe on the game pack, with points of the pack's layout: the mannequin slots and their
// part buttons, the cats' areas and removal buttons, the info panel's rows, the item panel's
// buttons and the level slider's knob.
#include <string>

#include "shell/main_timeline.h"
#include "squad/wardrobe.h"
#include "squad_fixture.h"

namespace mw::test {

enum class SlotSpot { head, body, hand, figure };
// A point of mannequin slot 1..21.
Point slot_point(int slot, SlotSpot spot);
// Inside telo_<n> of cat n, clear of its removal buttons.
Point cat_point(int n);
// Removal button c_<part> (1 head, 2 body, 3 hand) of cat n.
Point removal_point(int n, int part);
// Part row 1..3 of the info panel; the artifact icon.
Point row_point(int row);
inline constexpr Point artifact_icon_point = {344, 414};
// Page point j, the artifact panel button, the help button, a view button, a sort button.
Point page_point(int j);
inline constexpr Point chest_button_point = {374, 368};
inline constexpr Point know_button_point = {428, 368};
Point view_button_point(int index);  // 0 all .. 5 comics
Point sort_button_point(int family);  // 1..12
// The knob at the given level's resting place.
Point knob_point(int level);
// A point over nothing of the wardrobe.
inline constexpr Point nowhere = {474, 300};

class WardrobeTest : public SquadScreenTest {
 protected:
  // A new game with its tutorial chain finished; a test changes the save, then opens.
  void SetUp() override;
  // The save flushed, the wardrobe opened with level `last_level` last picked on the map.
  void open_wardrobe(int last_level = 1);
  int flushes_before_opening = 0;
  // Owns all existing parts of the outfit.
  void own(int outfit);
  void own_artifact(int artifact);
  Ref<Fit> fit() const { return ref_cast<Fit>(main->clip("fit")); }
  // A press on one point, a frame, then the release (and a click when both hit one object).
  void drag(Point from, Point to);
  double key(const std::string& name) { return save().get(name).value_or(-1); }
  std::string text(const std::string& path) const { return fit()->text_field(path)->text(); }
  int pose(int n) const { return fit()->clip("cat" + std::to_string(n) + "_cl.cat1")->current_frame(); }
  Ref<MovieClip> figure(int n) const;
  std::vector<int> sounds() const;
};

}  // namespace mw::test

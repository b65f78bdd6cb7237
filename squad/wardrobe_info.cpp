// The info panel: a cat with its set, superset, artifact and worn parts; a mannequin's outfit;
// an artifact.
#include <algorithm>

#include "items/artifacts.h"
#include "items/names.h"
#include "items/skills.h"
#include "platform/services/num.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "squad/wardrobe.h"

namespace mw {
namespace {
constexpr int row_one_bonus = 1, row_two_bonuses = 2;
// Row 1 is head, row 2 body, row 3 hand. click_f casts row - 1 to a Part and passes the row number
// itself as the removal kind, so this order has to agree with both.
constexpr items::Part row_parts[] = {items::Part::head, items::Part::body, items::Part::hand};
constexpr const char* part_button_names[] = {"head_bt", "body_bt", "hand_bt"};

}  // namespace

// The result is kept in part_answer, one entry per part, and the returned reference points at that
// entry. The next lookup of the same part overwrites it, so copy the first answer before asking
// for a second. An outfit without stats for the part gives a default PartBonus.
const items::PartBonus& Fit::look_up_part(items::Part part, double outfit) {
  items::PartBonus& answer = part == items::Part::head   ? part_answer.head
                             : part == items::Part::body ? part_answer.body
                                                         : part_answer.hand;
  answer = items::part_stats(part, outfit).value_or(items::PartBonus{});
  return answer;
}

void Fit::set_part_row(int row, const items::PartBonus& bonus) {
  Ref<MovieClip> panel = info();
  panel->clip(numbered_name("pane", row))->set_visible(true);
  Ref<MovieClip> eff = panel->clip(numbered_name("eff_", row));
  eff->set_visible(true);
  // Both values must be above 0 for the two-bonus frame. With value 3 and value2 0 the row stops
  // on frame 1 and shows just 3.
  if (bonus.value > 0 && bonus.value2 > 0) {
    eff->goto_and_stop(row_two_bonuses);
    eff->clip("icon_1")->goto_and_stop(bonus.type);
    eff->text_field("stat1_tx")->set_text(num_to_text(bonus.value));
    eff->clip("icon_2")->goto_and_stop(bonus.type2);
    eff->text_field("stat2_tx")->set_text(num_to_text(bonus.value2));
  } else {
    eff->goto_and_stop(row_one_bonus);
    eff->clip("icon_1")->goto_and_stop(bonus.type);
    eff->text_field("stat1_tx")->set_text(num_to_text(bonus.value));
  }
}

void Fit::load_info_set(int outfit) {
  const items::SetInfo set = items::set_info(outfit);
  Ref<MovieClip> panel = info();
  panel->text_field("name_tx")->set_text(std::string(set.name));
  Ref<MovieClip> icon = panel->clip("arr_aby");
  icon->set_visible(true);
  icon->goto_and_stop(set.icon);
  panel->text_field("skill_tx")->set_text(std::string(set.skill_text));
}

// k counts cats from 0, while clip names and chose_cat count from 1, so callers pass n - 1. An
// index out of range leaves the panel as it was.
void Fit::load_info_wear_cat(int k) {
  if (k < 0 || k >= cat_count) return;
  const Store& sav = Main::sav();
  Ref<MovieClip> panel = info();
  for (const char* icon : {"arr_cl", "case_cl", "arr_aby"}) panel->clip(icon)->set_visible(false);
  const int set = save_int_or(sav, cat_key(k, CatField::set), 0);
  const int superset = save_int_or(sav, cat_key(k, CatField::set_2), 0);
  if (set == 0) {
    panel->text_field("name_tx")->set_text("unnamed");
    panel->text_field("skill_tx")->set_text("none");
  } else if (superset == 0) {
    load_info_set(set);
  } else {
    // load_info_set writes the set's own name, which the superset's name then replaces; in the
    // other order the superset name would be lost. Icon and skill text stay those of the set.
    load_info_set(set);
    panel->text_field("name_tx")->set_text(std::string(items::load_info_set_2(superset)));
    Ref<MovieClip> artifact = panel->clip("arr_cl");
    artifact->set_visible(true);
    artifact->goto_and_stop(save_int_or(sav, cat_key(k, CatField::set_2_type), 0));
    panel->clip("case_cl")->set_visible(true);
  }
  for (int row = 1; row <= 3; ++row) {
    const items::Part part = row_parts[row - 1];
    const double worn = save_number_or(sav, cat_wear_key(k, part), 0);
    // A missing or zero entry means nothing is worn. Hiding the pane also takes the row out of
    // play_row_removals and the row clicks, which skip hidden panes.
    if (worn > 0) {
      set_part_row(row, look_up_part(part, worn));
    } else {
      panel->clip(numbered_name("pane", row))->set_visible(false);
      panel->clip(numbered_name("eff_", row))->set_visible(false);
    }
  }
}

void Fit::load_info_wear_man(int n) {
  Ref<MovieClip> panel = info();
  panel->clip("arr_cl")->set_visible(false);
  panel->clip("case_cl")->set_visible(false);
  Ref<MovieClip> s = slot(n);
  const int id = slot_outfit(n);
  // The first time the panel describes a slot listed here, its wear2_cl marks go, 2 is saved for
  // all three parts, shown or not, and the slot leaves the list, so later hover frames don't write
  // again.
  if (std::find(arr_over_see.begin(), arr_over_see.end(), n) != arr_over_see.end()) {
    for (const char* button : part_button_names) s->clip(std::string(button) + ".wear2_cl")->set_visible(false);
    // Seen from now on; the next flush of any writer keeps it.
    Store& sav = Main::sav();
    for (items::Part part : {items::Part::body, items::Part::head, items::Part::hand}) sav.set(see_key(part, id), 2);
    std::erase(arr_over_see, n);
  }
  for (int row = 1; row <= 3; ++row) {
    // The mannequin's visible buttons decide the rows, not the save. Name, skill text and set icon
    // are not written here; hover calls load_info_set for them first.
    if (s->clip(part_button_names[row - 1])->visible()) {
      const items::Part part = row_parts[row - 1];
      set_part_row(row, look_up_part(part, id));
    } else {
      panel->clip(numbered_name("pane", row))->set_visible(false);
      panel->clip(numbered_name("eff_", row))->set_visible(false);
    }
  }
}

void Fit::load_info_chest(int artifact) {
  // An artifact without hover text leaves the previous skill text standing.
  if (const auto text = items::artifact_hover_text(artifact)) info()->text_field("skill_tx")->set_text(std::string(*text));
}

void Fit::clear_info_panel() {
  Ref<MovieClip> panel = info();
  panel->text_field("name_tx")->set_text("");
  panel->text_field("skill_tx")->set_text("");
  for (int row = 1; row <= 3; ++row) {
    Ref<MovieClip> eff = panel->clip(numbered_name("eff_", row));
    eff->stop();
    eff->set_visible(false);
    panel->clip(numbered_name("pane", row))->set_visible(false);
  }
  for (const char* icon : {"arr_cl", "case_cl", "arr_aby"}) panel->clip(icon)->set_visible(false);
}

}  // namespace mw

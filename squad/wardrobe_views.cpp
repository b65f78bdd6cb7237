// The views, their pages and what each mannequin slot shows.
#include <algorithm>

#include "items/outfits.h"
#include "platform/services/num.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "squad/wardrobe.h"

namespace mw {
namespace {
// Frames of the weapon icon clips in a slot's hand button. The first also serves as the resting
// frame for an outfit without a hand part.
constexpr int weapon_contact = 1, weapon_shot = 2;

struct PartButton {
  items::Part part;
  const char* name;
};
constexpr PartButton part_buttons[] = {
    {items::Part::head, "head_bt"}, {items::Part::body, "body_bt"}, {items::Part::hand, "hand_bt"}};

// One empty list that outlives every call, so current_page can return a reference even when the
// view has no such page.
const std::vector<int>& no_page() {
  static const std::vector<int> empty;
  return empty;
}

// The layers of one part on a figure, put on frame 1 + outfit (0: bare).
void show_part(MovieClip& figure, items::Part part, int outfit) {
  // A part may be drawn by several layers, so the loop does not stop at the first match.
  for (const auto& layer : figure::outfit_layers)
    if (layer.part == part) figure.clip(layer.path)->goto_and_stop(outfit + 1);
}
}  // namespace

// An unknown code changes nothing. Otherwise this resets the page to 1 and numbers the page
// points; filling the mannequins is left to load_man_page, which is not called here.
void Fit::load_man(int code) {
  const auto v = wardrobe::view(code);
  if (!v) return;
  page = 1;
  panel_mode = 1;
  delete_chest();
  chose_sort = v->name;
  load_numbers(v->pages);
}

// Every point up to `pages` becomes live, the current one included, so the current mark is gone
// until load_man_page sets it again. Pages beyond point_count get no point.
void Fit::load_numbers(int pages) {
  for (int j = 1; j <= point_count; ++j) {
    Ref<MovieClip> point = clip(numbered_name("wear_panel.point_", j));
    if (j <= pages) {
      point->goto_and_stop(point_live);
      point->text_field("n_tx")->set_text(num_to_text(j));
    } else {
      point->goto_and_stop(point_absent);
    }
  }
}

// Pages count from 1: page 3 reads index 2. An unknown view or a page out of range gives the empty
// list.
const std::vector<int>& Fit::current_page() const {
  const auto found = view_pages.find(chose_sort);
  if (found == view_pages.end() || page < 1 || page > static_cast<int>(found->second.size())) return no_page();
  return found->second[static_cast<std::size_t>(page - 1)];
}

// Reads the outfit back from the frame load_man_page set: outfit 12 stands on frame 13. That
// method leaves the frames of slots it hides alone, so check visibility too.
int Fit::slot_outfit(int n) const { return slot(n)->clip("man2.set_cl")->current_frame() - 1; }

void Fit::load_man_page() {
  for (int j = 1; j <= point_count; ++j) {
    Ref<MovieClip> point = clip(numbered_name("wear_panel.point_", j));
    if (point->current_frame() == point_current) point->goto_and_stop(point_live);
  }
  // Marked only after the loop has put the old current point back to live; the other way round,
  // the new mark would be cleared at once.
  clip(numbered_name("wear_panel.point_", page))->goto_and_stop(point_current);
  // A shorter page may have hidden slots, so all are shown before the surplus is hidden again
  // below.
  for (int n = 1; n <= slot_count; ++n) slot(n)->set_visible(true);
  const Store& sav = Main::sav();
  const std::vector<int>& ids = current_page();
  for (std::size_t i = 0; i < ids.size() && i < static_cast<std::size_t>(slot_count); ++i) {
    const int id = ids[i];
    Ref<MovieClip> s = slot(static_cast<int>(i) + 1);
    Ref<MovieClip> man = s->clip("man2");
    man->clip("set_cl")->goto_and_stop(id + 1);
    for (const PartButton& b : part_buttons) {
      Ref<MovieClip> button = s->clip(b.name);
      const bool exists = items::part_ex(b.part, id) == 1;
      const bool owned = exists && save_equals(sav, part_key(b.part, id), 1);
      button->set_visible(exists);
      // A part that does not exist also gets the owned frame, though its button is hidden. The
      // hand icon code below therefore asks hand_ex before it looks at the frame.
      button->goto_and_stop(exists && !owned ? button_missing : button_owned);
      show_part(*man, b.part, owned ? id : 0);
    }
    // The weapon's kind shows on the icon of the button's frame.
    Ref<MovieClip> hand = s->clip("hand_bt");
    // Outfits listed in arr_w have contact weapons; any other id counts as shot.
    const int kind = std::find(arr_w.begin(), arr_w.end(), id) != arr_w.end() ? weapon_contact : weapon_shot;
    if (items::hand_ex(id) != 1) {
      hand->clip("icon_in_attack")->goto_and_stop(weapon_contact);
    } else if (hand->current_frame() == button_owned) {
      hand->clip("icon_in_attack")->goto_and_stop(kind);
    } else {
      hand->clip("icon_in_attack2")->goto_and_stop(kind);
    }
  }
  // With two ids on the page, slots 3 and up are hidden; with slot_count ids or more the loop does
  // nothing.
  for (int n = static_cast<int>(ids.size()) + 1; n <= slot_count; ++n) slot(n)->set_visible(false);
  check_wear_on_cat();
}

void Fit::remove_plus_data() {
  for (int n = 1; n <= cat_count; ++n)
    for (int i = 1; i <= 3; ++i) {
      // The inner call builds the tail of the path, which the outer one appends after the cat's
      // number.
      Ref<MovieClip> mark = clip(numbered_name("stat_", n, numbered_name(".r_", i)));
      mark->stop();
      mark->set_visible(false);
    }
}

}  // namespace mw

#include "items/set_recognition.h"

#include <limits>
#include <optional>

#include "items/artifacts.h"
#include "items/names.h"
#include "items/outfits.h"
#include "items/skills.h"
#include "save/game_counts.h"
#include "save/save_store.h"

namespace mw::items {
namespace {

// Whether the worn value is what outfit k needs in that place: k where it has the part, else 0.
bool fits(double worn, Part part, int k) { return worn == (part_ex(part, k) ? k : 0); }

}  // namespace

int ch_set(double body, double head, double hand) {
  // Every set needs its body or, for the bodiless outfit, its head: that names the candidate.
  auto k = outfit_id(body != 0 ? body : head);
  if (!k) return 0;
  bool complete = fits(body, Part::body, *k) && fits(head, Part::head, *k) && fits(hand, Part::hand, *k);
  return complete ? *k : 0;
}

void ch_cat_on_set(Store& sav, SetRecognitionHost& host, double cat_number) {
  auto n = whole_id(cat_number, 1, cat_count);
  if (!n) return;
  const int cat = *n;
  const int k = cat - 1;
  // An absent part key equals no outfit and no empty place.
  auto worn = [&](PartSlot slot) {
    return save_number_or(sav, cat_wear_key(k, slot), std::numeric_limits<double>::quiet_NaN());
  };
  const std::string set_key = cat_key(k, CatField::set);
  const std::string aby_key = cat_key(k, CatField::set_aby);

  int set = ch_set(worn(PartSlot::body), worn(PartSlot::head), worn(PartSlot::hand));
  if (set > 0) {
    if (!host.just_open_fit()) {
      host.play_effect(set_complete_effect);
      host.set_pose(cat, set_complete_pose);
    }
    host.load_dress(cat);
    auto superset = whole_id(save_number_or(sav, cat_key(k, CatField::set_2), 0), 1, superset_count);
    if (superset) {
      host.show_set_label(cat, label_superset_frame, load_info_set_2(*superset));
    } else {
      host.show_set_label(cat, label_set_frame, got_set_name(set));
      sav.set(set_key, set);
    }
    sav.set(aby_key, load_icon_set(got_set_id_skill(save_number_or(sav, set_key, 0))));
  } else {
    host.hide_set_label(cat);
    sav.set(set_key, 0);
    sav.set(aby_key, 0);
  }
  sav.flush();
}

}  // namespace mw::items

// The compare marks: how each cat's attack, hp and speed would change if it put on the part
// the pointer rests on.
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "squad/wardrobe.h"

namespace mw {

void Fit::compare_head(int outfit) { compare(items::Part::head, outfit); }
void Fit::compare_body(int outfit) { compare(items::Part::body, outfit); }
void Fit::compare_hand(int outfit) { compare(items::Part::hand, outfit); }

// Each mark is found by cat and stat: k = 0 with i = 2 gives "stat_1.r_2", the first cat's hp,
// because changes is ordered attack, hp, speed.
void Fit::compare(items::Part part, int outfit) {
  const Store& sav = Main::sav();
  // This has to be a copy: look_up_part returns a reference into part_answer, which the lookups of
  // worn parts in the loop overwrite.
  const items::PartBonus hovered = look_up_part(part, outfit);
  for (int k = 0; k < cat_count; ++k) {
    const items::PartBonus worn = look_up_part(part, save_number_or(sav, cat_wear_key(k, part), 0));
    // The superset bonus enters the comparison because putting on any part ends the superset and
    // zeroes these values.
    const wardrobe::StatChange superset{
        save_int_or(sav, cat_stat_key(k, CatStat::attack, CatStatField::wear_ar), 0),
        save_int_or(sav, cat_stat_key(k, CatStat::hp, CatStatField::wear_ar), 0),
        save_int_or(sav, cat_stat_key(k, CatStat::speed, CatStatField::wear_ar), 0)};
    const wardrobe::StatChange change = wardrobe::compare_change(hovered, worn, superset);
    const int changes[] = {change.attack, change.hp, change.speed};
    for (int i = 1; i <= 3; ++i) {
      Ref<MovieClip> mark = clip(numbered_name("stat_", k + 1, numbered_name(".r_", i)));
      mark->set_visible(true);
      const wardrobe::Mark shown = wardrobe::compare_mark(changes[i - 1]);
      mark->goto_and_stop(shown.frame);
      // A mark without text leaves its field untouched.
      if (shown.text) mark->text_field("tx_tx")->set_text(*shown.text);
    }
  }
}

}  // namespace mw

// Dressing and undressing the cats, attaching and removing artifacts, and everything that
// follows the worn parts: the stat totals, the worn and new marks, the artifact panel.
#include <algorithm>

#include "items/artifacts.h"
#include "platform/services/num.h"
#include "platform/services/trace.h"
#include "save/save_bounds.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "squad/wardrobe.h"

namespace mw {
namespace {
constexpr int pose_artifact = 49;
constexpr int effect_superset = 40;
// Frame from which not_suit_cl plays when attach_artifact finds no superset for the cat.
constexpr int not_suitable_start = 2;
// Must not be lower than cat_count: check_wear_on_cat takes an answer below this value as a cat's
// index.
constexpr int no_cat = 10;  // what the worn-part searches answer when no cat wears it

// The order matters on screen: calculate_stat writes entry i into the text field stat(i + 1)_tx,
// so attack goes to stat1_tx, hp to stat2_tx and speed to stat3_tx.
constexpr CatStat stats[] = {CatStat::attack, CatStat::hp, CatStat::speed};

const char* part_name(items::Part part) {
  switch (part) {
    case items::Part::head: return "head";
    case items::Part::body: return "body";
    default: return "hand";
  }
}

// Stores the outfit under the zero-based cat index k, while the trace counts cats from 1. An
// outfit of 0 takes the part off and is traced too.
void write_worn(Store& sav, int k, items::Part part, int outfit) {
  sav.set(cat_wear_key(k, part), outfit);
  trace::emit("dress", {{"cat", k + 1}, {"part", part_name(part)}, {"id", outfit}});
}

// Any change of worn parts, and the removal of an artifact, ends a superset and its bonus.
void end_superset(Store& sav, int k) {
  // calculate_stat adds wear_ar to the totals shown, so callers zero it here before they
  // recalculate.
  for (CatStat stat : stats) sav.set(cat_stat_key(k, stat, CatStatField::wear_ar), 0);
  sav.set(cat_key(k, CatField::set_2), 0);
}

// Answers a zero-based cat index. When two cats wear the same outfit, the lower index wins.
int first_cat_wearing(items::Part part, int outfit) {
  const Store& sav = Main::sav();
  for (int k = 0; k < cat_count; ++k)
    if (save_equals(sav, cat_wear_key(k, part), outfit)) return k;
  return no_cat;
}
}  // namespace

// Puts what was dropped on the chosen cat. drop_writes turns the drag kind into the parts to
// write; an unknown kind or no valid chosen cat changes nothing.
void Fit::dress_wear_from_cat(int kind, int outfit) {
  const auto writes = wardrobe::drop_writes(kind);
  if (!writes || chose_cat < 1 || chose_cat > cat_count) return;
  const int k = chose_cat - 1;
  Store& sav = Main::sav();
  if (writes->clears_all)
    for (items::Part part : {items::Part::head, items::Part::body, items::Part::hand}) sav.set(cat_wear_key(k, part), 0);
  const std::pair<items::Part, bool> parts[] = {
      {items::Part::head, writes->head}, {items::Part::body, writes->body}, {items::Part::hand, writes->hand}};
  // A single-part drop writes that part and leaves the other two alone. With clears_all the three
  // are written: outfit 12 with head and body but no hand stores 12, 12 and 0, so nothing of the
  // former dress stays on.
  for (const auto& [part, put_on] : parts)
    if (put_on || writes->clears_all) write_worn(sav, k, part, put_on ? outfit : 0);
  set_pose(chose_cat, writes->pose);
  // Has to come before dress_after_change, whose totals would otherwise still count the old
  // superset bonus.
  end_superset(sav, k);
  dress_after_change(k);
}

// Takes one part off the chosen cat. The part is counted 1 to 3 here and 0 to 2 in items::Part,
// hence the subtraction in the cast.
void Fit::delete_wear_from_cat(int part) {
  if (chose_cat < 1 || chose_cat > cat_count || part < 1 || part > 3) return;
  const int k = chose_cat - 1;
  // Mode 1 is the mannequin page: the chests are hidden here, and dress_after_change loads the
  // page. end_reveal later reads panel_mode to choose what to redraw.
  panel_mode = 1;
  delete_chest();
  Store& sav = Main::sav();
  write_worn(sav, k, static_cast<items::Part>(part - 1), 0);
  end_superset(sav, k);
  // end_superset resets set_2 but not the artifact number kept beside it, so that is cleared
  // separately.
  sav.set(cat_key(k, CatField::set_2_type), 0);
  dress_after_change(k);
}

// The steps every change of worn parts ends with, in their order: artifact panel, outfit bonus
// (first flush), totals, figure, page and marks, set recognition (second flush), info panel,
// third flush.
void Fit::dress_after_change(int k) {
  const int n = k + 1;
  delete_artefact_from_case();
  // Stores the sums of the worn parts that calculate_stat reads back from the save on the next
  // line, so the two can't change places.
  calculate_wear_stat(k);
  calculate_stat();
  load_dress(*figure_of(n), n);
  load_man_page();
  check_wear_on_cat();
  ch_cat_on_set(n);
  load_info_wear_cat(k);
  Main::sav().flush();
}

// Works on the cat given by number, not on chose_cat. The worn parts stay as they are, so their
// sums are not recalculated.
void Fit::attach_artifact(int cat_number, int artifact) {
  if (cat_number < 1 || cat_number > cat_count) return;
  const int k = cat_number - 1;
  Store& sav = Main::sav();
  items::ch_set_artifact(superset_answer, sav, cat_number, artifact);
  // 0 means that the artifact makes no superset with what the cat wears; the method then plays the
  // refusal clip and leaves before its own writes.
  const int superset = superset_answer.rnd_for;
  if (superset == 0) {
    clip("not_suit_cl")->goto_and_play(not_suitable_start);
    return;
  }
  play_effect(effect_superset);
  sav.set(cat_key(k, CatField::set_2), superset);
  sav.set(cat_key(k, CatField::set_2_type), artifact);
  set_pose(cat_number, pose_artifact);
  load_dress(*figure_of(cat_number), cat_number);
  items::load_artefact_stat(sav, cat_number, superset);
  sav.flush();
  ch_cat_on_set(cat_number);
  delete_artefact_from_case();
  // Runs after the superset's stats are loaded, so the shown totals are built from the updated
  // save.
  calculate_stat();
}

// Takes the artifact off the chosen cat while its head, body and hand parts stay on.
void Fit::remove_artifact() {
  if (chose_cat < 1 || chose_cat > cat_count) return;
  const int k = chose_cat - 1;
  Ref<MovieClip> panel = info();
  for (const char* icon : {"arr_cl", "case_cl", "arr_aby"}) panel->clip(icon)->set_visible(false);
  Store& sav = Main::sav();
  end_superset(sav, k);
  // Asks the save which artifacts cats have, so it must follow end_superset for the freed artifact
  // to be judged by the new state.
  delete_artefact_from_case();
  calculate_wear_stat(k);
  calculate_stat();
  load_dress(*figure_of(chose_cat), chose_cat);
  check_wear_on_cat();
  ch_cat_on_set(chose_cat);
  load_info_wear_cat(k);
  sav.flush();
}

// Sums the two bonuses of the head, body and hand parts by stat type. A head with attack 3 and hp
// 2 and a hand with attack 4 give attack 7, hp 2, speed 0. A type other than these three adds
// nothing.
void Fit::calculate_wear_stat(int k) {
  Store& sav = Main::sav();
  wardrobe::StatChange sum;
  const auto add = [&sum](int type, int value) {
    if (type == items::stat_attack) sum.attack += value;
    if (type == items::stat_hp) sum.hp += value;
    if (type == items::stat_speed) sum.speed += value;
  };
  for (items::Part part : {items::Part::head, items::Part::body, items::Part::hand}) {
    const items::PartBonus& b = look_up_part(part, save_number_or(sav, cat_wear_key(k, part), 0));
    add(b.type, b.value);
    add(b.type2, b.value2);
  }
  // The three sums are stored even when they are 0, so a part taken off leaves no old bonus
  // behind.
  sav.set(cat_stat_key(k, CatStat::attack, CatStatField::wear), sum.attack);
  sav.set(cat_stat_key(k, CatStat::hp, CatStatField::wear), sum.hp);
  sav.set(cat_stat_key(k, CatStat::speed, CatStatField::wear), sum.speed);
  sav.flush();
}

// Refreshes the shown totals of all the cats from the save without writing to it. A total is
// superset bonus plus worn parts plus upgrades: 5 + 7 + 10 shows 22. Missing values count as 0.
void Fit::calculate_stat() {
  const Store& sav = Main::sav();
  for (int n = 1; n <= cat_count; ++n) {
    const int k = n - 1;
    Ref<MovieClip> panel = clip(numbered_name("stat_", n));
    for (int i = 0; i < 3; ++i) {
      const CatStat stat = stats[i];
      const double total = save_number_or(sav, cat_stat_key(k, stat, CatStatField::wear_ar), 0) +
                           save_number_or(sav, cat_stat_key(k, stat, CatStatField::wear), 0) +
                           save_stat_or(sav, k, stat, CatStatField::upg, 0);
      panel->text_field(numbered_name("stat", i + 1, "_tx"))->set_text(num_to_text(to_int(total)));
    }
  }
}

int Fit::check_wear_head(int outfit) const { return first_cat_wearing(items::Part::head, outfit); }
int Fit::check_wear_body(int outfit) const { return first_cat_wearing(items::Part::body, outfit); }
int Fit::check_wear_hand(int outfit) const { return first_cat_wearing(items::Part::hand, outfit); }

// Answers 1 when the save marks this part of the outfit as new, otherwise 0. Parts count from 1
// here, and a part out of range answers 0.
int Fit::check_wear_see(int part, int outfit) const {
  if (part < 1 || part > 3) return 0;
  return save_equals(Main::sav(), see_key(static_cast<items::Part>(part - 1), outfit), 1) ? 1 : 0;
}

// Sets the marks on the three part buttons of each slot: the wearer's mark when a cat has the part
// on, else the new mark if the save asks for it. Call it after the worn parts or the slots'
// outfits change.
void Fit::check_wear_on_cat() {
  // Rebuilt from nothing on each call, since the loop below only appends.
  arr_over_see.clear();
  struct Kind {
    items::Part part;
    const char* button;
    int (Fit::*worn_by)(int) const;
  };
  constexpr Kind kinds[] = {{items::Part::head, "head_bt", &Fit::check_wear_head},
                            {items::Part::body, "body_bt", &Fit::check_wear_body},
                            {items::Part::hand, "hand_bt", &Fit::check_wear_hand}};
  for (int n = 1; n <= slot_count; ++n) {
    Ref<MovieClip> s = slot(n);
    Ref<MovieClip> man = s->clip("man2");
    const int id = slot_outfit(n);
    for (const Kind& kind : kinds) {
      Ref<MovieClip> button = s->clip(kind.button);
      const int cat = (this->*kind.worn_by)(id);
      if (cat < no_cat) {
        button->clip("wear2_cl")->set_visible(false);
        Ref<MovieClip> mark = button->clip("wear_cl");
        mark->set_visible(true);
        // The mark has one frame per cat, counted from 1: the cat with index 2 shows frame 3.
        mark->goto_and_stop(1 + cat);
        // A worn part shows on its cat, not on the mannequin.
        for (const auto& layer : figure::outfit_layers)
          if (layer.part == kind.part) man->clip(layer.path)->goto_and_stop(1);
      } else {
        button->clip("wear_cl")->set_visible(false);
        const bool fresh = check_wear_see(static_cast<int>(kind.part) + 1, id) == 1;
        button->clip("wear2_cl")->set_visible(fresh);
        // A slot is added once per new part, so one with a new head and a new body appears twice.
        if (fresh) arr_over_see.push_back(n);
      }
    }
  }
}

// Draws from the save, so worn parts must be stored before this is called.
void Fit::load_dress(MovieClip& figure, int cat_number) { figure::dress_from_save(figure, cat_number); }

void Fit::delete_chest() {
  for (int a = 1; a <= slot_count; ++a) chest(a)->set_visible(false);
}

void Fit::delete_man() {
  for (int n = 1; n <= slot_count; ++n) slot(n)->set_visible(false);
}

int Fit::cat_have_artefact(int artifact) const { return items::cat_have_artefact(Main::sav(), artifact); }

// Hides the picture of an artifact that a cat has and shows an owned one that no cat has. An
// artifact that is neither keeps its present visibility.
void Fit::delete_artefact_from_case() {
  const Store& sav = Main::sav();
  for (int a = 1; a <= slot_count; ++a) {
    Ref<MovieClip> picture = chest(a)->clip("arr_cl");
    if (cat_have_artefact(a) == 1) {
      picture->set_visible(false);
    } else if (save_equals(sav, artifact_key(a), 1)) {
      picture->set_visible(true);
    }
  }
}

void Fit::show_artifact_slots() {
  const Store& sav = Main::sav();
  for (int a = 1; a <= slot_count; ++a) {
    Ref<MovieClip> c = chest(a);
    c->set_visible(true);
    Ref<MovieClip> picture = c->clip("arr_cl");
    picture->goto_and_stop(a);
    picture->set_visible(save_equals(sav, artifact_key(a), 1));
  }
  // The loop has shown the owned artifacts, including those on cats; this pass hides the latter
  // again.
  delete_artefact_from_case();
}

void Fit::open_artifact_panel() {
  panel_mode = 2;
  delete_man();
  show_artifact_slots();
  load_numbers(1);
}

}  // namespace mw

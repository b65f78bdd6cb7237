#pragma once
// Artifacts 1..21 and supersets 1..31. A superset is one (base set, artifact) pair: an
// artifact dropped on a cat wearing the base set turns it into the superset, with a costume
// of its own and a fixed stat bonus; the cat keeps the base set's skill.
#include <optional>
#include <string_view>

#include "platform/services/store.h"
#include "save/game_counts.h"

namespace mw::items {


struct Superset {
  int id = 0;
  int base_set = 0;
  int artifact = 0;
  int attack = 0;
  int hp = 0;
  int speed = 0;
};

// The superset row of 1..31, nullopt for any other value.
std::optional<Superset> superset(double id);

// The superset that set_id forms with the artifact, 0 when the pair forms none.
int superset_of(double set_id, double artifact);

// The wardrobe's scratch member that ch_set_artifact leaves its result in.
struct SupersetResultSink {
  int rnd_for = 0;
};

// For wardrobe cat 1..4 (k = cat number - 1): sets rnd_for to the superset that `cat<k>_set`
// forms with the artifact, else 0.
void ch_set_artifact(SupersetResultSink& sink, const Store& sav, double cat_number, double artifact);

// Writes superset s's bonus into `cat_<k>_attack_wear_ar`, `cat_<k>_hp_wear_ar` and
// `cat_<k>_speed_wear_ar` of wardrobe cat 1..4, without a flush. Writes nothing for s outside
// 1..31 or a cat number outside 1..4.
void load_artefact_stat(Store& sav, double cat_number, double s);

// 1 when any of `cat0_set_2`..`cat3_set_2` holds a superset made with the artifact, else 0.
int cat_have_artefact(const Store& sav, double artifact);

// The hover text of an owned artifact: "Box head" for 1, empty for 2..21, nullopt otherwise.
std::optional<std::string_view> artifact_hover_text(double artifact);

}  // namespace mw::items

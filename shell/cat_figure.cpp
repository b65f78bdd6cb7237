/*
 * Turns outfit, superset and cat numbers into frame numbers and moves the clips of a figure to
 * them. The dressers set the skin first and the outfit layers second; in the reverse order a new
 * skin frame could discard layers already set. The frame ranges stay apart: 1..201 for outfits,
 * 230..260 for supersets, 300..303 for gym uniforms. The last two functions go the other way, from
 * a layer's frame back to an id.
 */
#include "shell/cat_figure.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/services/services.h"
#include "save/game_counts.h"

namespace mw::figure {
namespace {
constexpr int superset_frame_base = 229;  // superset s shows frame 229 + s
constexpr int squad_superset_base = 228;  // the level's cat record keeps 228 + superset id
constexpr int gym_frame_base = 299;       // cat c's uniform shows frame 299 + c

// The layers the wardrobe reads a worn set back from, in the order it asks them.
constexpr std::array<std::string_view, 3> read_back_layers = {outfit_layers[0].path, outfit_layers[3].path,
                                                              outfit_layers[1].path};

// The negated range test also turns away NaN, which fails both comparisons. It runs before the
// cast, so only values that fit an int are converted.
std::optional<int> whole_in(double v, int first, int last) {
  if (!(v >= first && v <= last) || std::trunc(v) != v) return std::nullopt;
  return static_cast<int>(v);
}

// Outfit 12 gives frame 13; 0, 201 and 3.5 all give frame 1, the bare one.
int outfit_frame(double outfit) { return whole_in(outfit, 0, outfit_count).value_or(0) + 1; }

std::optional<int> superset_frame(double superset) {
  std::optional<int> s = whole_in(superset, 1, superset_count);
  if (!s) return std::nullopt;
  return superset_frame_base + *s;
}

double part_of(const WornParts& parts, PartSlot slot) {
  switch (slot) {
    case PartSlot::head:
      return parts.head;
    case PartSlot::body:
      return parts.body;
    case PartSlot::hand:
      return parts.hand;
  }
  return 0;
}

const Store& save() { return services().store(std::string(save_store_name)); }

// Part clips first: a part's new skin frame may hold fresh layer clips.
void show_skin(MovieClip& figure, int skin) {
  for (std::string_view part : part_clips) figure.clip(part)->goto_and_stop(skin);
}

void show_on_all_layers(MovieClip& figure, int frame) {
  for (const OutfitLayer& layer : outfit_layers) figure.clip(layer.path)->goto_and_stop(frame);
}

void show_parts(MovieClip& figure, const WornParts& parts) {
  for (const OutfitLayer& layer : outfit_layers)
    figure.clip(layer.path)->goto_and_stop(outfit_frame(part_of(parts, layer.part)));
}

// The costume is a finished frame number, not a superset id, and it replaces the parts on all the
// layers.
void show_costume_or_parts(MovieClip& figure, std::optional<int> costume, const WornParts& parts) {
  if (costume)
    show_on_all_layers(figure, *costume);
  else
    show_parts(figure, parts);
}
}  // namespace

Ref<MovieClip> figure_of(const MovieClip& cat) { return cat.clip("cat1.cat2"); }

void show_face(MovieClip& figure, int face) { figure.clip("head_cl.face_cl")->goto_and_stop(face); }

void dress_from_save(MovieClip& figure, int cat_number) {
  const Store& sav = save();
  // Save keys count cats from 0 and skins from 1: cat 1 shows skin 1 but reads cat0_set_2 and
  // cat_0_head.
  const int k = cat_number - 1;
  auto worn = [&](PartSlot slot) { return save_number_or(sav, cat_wear_key(k, slot), 0); };
  show_skin(figure, cat_number);
  show_costume_or_parts(figure, superset_frame(save_number_or(sav, cat_key(k, CatField::set_2), 0)),
                        {worn(PartSlot::head), worn(PartSlot::body), worn(PartSlot::hand)});
}

void dress_in_outfit(MovieClip& figure, int skin, double outfit) {
  show_skin(figure, skin);
  show_on_all_layers(figure, outfit_frame(outfit));
}

void dress_squad_cat(MovieClip& figure, int skin_index, const WornParts& parts, double superset_value) {
  show_skin(figure, skin_index + 1);
  // A record value of 233 means superset 5 and shows frame 234. A value of 0 becomes -228, which
  // is out of range, so the parts are shown.
  show_costume_or_parts(figure, superset_frame(superset_value - squad_superset_base), parts);
}

void dress_head_icon(MovieClip& icon, int skin_index, double head, double superset_value) {
  icon.clip("head_cl")->goto_and_stop(skin_index + 1);
  icon.clip(outfit_layers[0].path)
      ->goto_and_stop(superset_frame(superset_value - squad_superset_base).value_or(outfit_frame(head)));
}

void dress_fox(MovieClip& figure, const WornParts& parts) {
  show_skin(figure, fox_skin);
  show_parts(figure, parts);
}

void dress_in_owned_parts(MovieClip& figure, double outfit) {
  const Store& sav = save();
  const int id = whole_in(outfit, 0, outfit_count).value_or(0);
  // An invalid outfit asks for id 0, which a new game writes no key for. With outfit 12 and only
  // head_12 equal to 1, the head layer shows frame 13 and the others frame 1.
  auto owned = [&](PartSlot slot) { return save_equals(sav, part_key(slot, id), 1) ? outfit : 0.0; };
  show_skin(figure, mannequin_skin);
  show_parts(figure, {owned(PartSlot::head), owned(PartSlot::body), owned(PartSlot::hand)});
}

void dress_in_gym_uniform(MovieClip& figure, int cat_number) {
  show_skin(figure, cat_number);
  show_on_all_layers(figure, gym_frame_base + cat_number);
}

// The frame is not checked against the outfit range: a layer showing superset 5 is on frame 234
// and gives 233, the form dress_squad_cat takes.
int layer_outfit(const MovieClip& figure, std::string_view layer_path) {
  return figure.clip(layer_path)->current_frame() - 1;
}

int worn_set_outfit(const MovieClip& figure) {
  // The first layer that is not bare decides, so a figure with head 0, body 7 and hand 9 gives 7.
  for (std::string_view layer : read_back_layers)
    if (int outfit = layer_outfit(figure, layer); outfit > 0) return outfit;
  return 0;
}

}  // namespace mw::figure

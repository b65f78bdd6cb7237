#pragma once
// The cat figure that draws every cat and fox, and the rules that dress it.
//
// The asset `cat_vaz` faces right on its frame 1 and left on frame 2; its child `cat1` is the
// pose clip (one pose per frame) and the pose clip's child `cat2` is the figure. The figure's
// seven part clips all show the skin frame; its ten outfit layers show outfit id + 1 (frame 1
// is bare), 229 + superset id while a superset is worn, and 299 + cat number in the gym.
//
// Each pose frame holds a figure of its own, so a screen dresses the fresh figure again after
// every pose change, in the same handler; a turn (the facing frame) keeps pose and dress.
// The dressers leave every layer on exactly the frame they name: the wardrobe reads outfits
// back from the layers.
//
// Ids may come from the save store: an outfit id that is not a whole number 0..200 dresses
// bare, a superset outside 1..31 counts as none.
#include <array>
#include <string_view>

#include "platform/display/movie_clip.h"
#include "save/save_store.h"

namespace mw::figure {

// Skin frames of the part clips; the squad's cats use their cat number 1..4.
inline constexpr int fox_skin = 5;
inline constexpr int decor_skin = 7;
inline constexpr int mannequin_skin = 20;

// Facing frames of `cat_vaz`.
inline constexpr int facing_right = 1;
inline constexpr int facing_left = 2;

// Frames of the face clip `head_cl.face_cl`.
inline constexpr int face_effort = 2;
inline constexpr int face_dead_fox = 3;
inline constexpr int face_tired = 6;

inline constexpr std::array<std::string_view, 7> part_clips = {"head_cl",  "hand_l_cl", "hand_r_cl", "body_cl",
                                                               "foot1_cl", "foot2_cl",  "tail_cl"};

struct OutfitLayer {
  std::string_view path;  // below the figure
  PartSlot part;          // the outfit part it shows
};
inline constexpr std::array<OutfitLayer, 10> outfit_layers = {{
    {"head_cl.h2", PartSlot::head},
    {"hand_l_cl.w2", PartSlot::hand},
    {"hand_r_cl.s2", PartSlot::hand},
    {"body_cl.b2", PartSlot::body},
    {"hand_l_cl.sleeve_cl", PartSlot::body},
    {"hand_r_cl.sleeve_cl", PartSlot::body},
    {"foot1_cl.p2", PartSlot::body},
    {"foot2_cl.p2", PartSlot::body},
    {"skirt_cl", PartSlot::body},
    {"cloak_cl", PartSlot::body},
}};

// Outfit ids of the three parts, 0 for none.
struct WornParts {
  double head = 0;
  double body = 0;
  double hand = 0;
};

// The figure `cat1.cat2` of a `cat_vaz`, as its current pose frame holds it.
Ref<MovieClip> figure_of(const MovieClip& cat);

// Shows a face on the figure's head.
void show_face(MovieClip& figure, int face);

// Dresses as cat c (1..4) of the squad from the save store: skin c; while `cat<k>_set_2` holds a
// superset, its costume on all ten layers, else the parts `cat_<k>_head`, `_body`, `_hand`.
void dress_from_save(MovieClip& figure, int cat_number);

// Dresses in one outfit: skin s, the outfit on all ten layers.
void dress_in_outfit(MovieClip& figure, int skin, double outfit);

// Dresses a squad cat of the level screen from its record: skin index 0..3, and the costume of the
// record's superset value (228 + superset id, 0 none) or else its parts.
void dress_squad_cat(MovieClip& figure, int skin_index, const WornParts& parts, double superset_value);
// The battle panel's head icon of a squad cat, by the same rule: `head_cl` and `head_cl.h2`.
void dress_head_icon(MovieClip& icon, int skin_index, double head, double superset_value);

// Dresses a fox: skin 5, each layer from its part.
void dress_fox(MovieClip& figure, const WornParts& parts);

// Dresses a mannequin in the parts of one outfit that the save store marks owned (`head_<o>`,
// `body_<o>`, `hand_<o>` equal to 1); the other parts stay bare.
void dress_in_owned_parts(MovieClip& figure, double outfit);

// Dresses cat c (1..4) in its gym uniform: skin c, frame 299 + c on all ten layers.
void dress_in_gym_uniform(MovieClip& figure, int cat_number);

// The outfit id a layer shows: its frame - 1 (0 when bare).
int layer_outfit(const MovieClip& figure, std::string_view layer_path);
// The outfit of the set a dressed figure wears, read back from its layers: the head layer's
// outfit when it shows one, else the body layer's (`body_cl.b2`), else the weapon layer's
// (`hand_l_cl.w2`).
int worn_set_outfit(const MovieClip& figure);

}  // namespace mw::figure

#pragma once
// Whether a cat's worn parts form a complete set, and the wardrobe's record of each cat's
// set: the save keys `cat<k>_set` and `cat<k>_set_aby`, the set-name label and the cat's
// reaction when a set is complete.
#include <string_view>

#include "platform/services/store.h"

namespace mw::items {

// Effect and pose of a completed set.
inline constexpr int set_complete_effect = 42;
inline constexpr int set_complete_pose = 53;
// Frames of a cat's set-name label.
inline constexpr int label_set_frame = 1;
inline constexpr int label_superset_frame = 2;

// The outfit k whose set the worn (body, head, hand) form, else 0: each part that outfit k
// has is worn with id k, and each place where it has no part is empty (0). Anything that is
// not a whole number matches neither.
int ch_set(double body, double head, double hand);

// What the wardrobe shows of a cat's set. Cat numbers are 1..4.
class SetRecognitionHost {
 public:
  virtual ~SetRecognitionHost() = default;
  // True while the wardrobe is opening (`just_open_fit`): a set then gets no reaction.
  virtual bool just_open_fit() const = 0;
  // Plays an effect on the wardrobe's effect player.
  virtual void play_effect(int effect) = 0;
  // Sends the cat's pose clip `cat<N>_cl.cat1` to a frame.
  virtual void set_pose(int cat_number, int frame) = 0;
  // Dresses the cat's figure `cat<N>_cl.cat1.cat2` from the save store.
  virtual void load_dress(int cat_number) = 0;
  // Shows `name_set_<N>_cl` on the frame, with the name in its `name_tx`.
  virtual void show_set_label(int cat_number, int frame, std::string_view name) = 0;
  virtual void hide_set_label(int cat_number) = 0;
};

// Re-evaluates the set of wardrobe cat 1..4 (k = cat number - 1) from `cat_<k>_body`,
// `cat_<k>_head` and `cat_<k>_hand`, then flushes the store. With a set: outside the
// opening, effect 42 and pose 53; the figure is dressed again; the label shows the set's name
// (frame 1, and `cat<k>_set` becomes the set) or, while `cat<k>_set_2` holds a superset
// 1..31, the superset's name (frame 2, `cat<k>_set` kept); `cat<k>_set_aby` becomes the
// icon frame of the skill of `cat<k>_set`. Without a set the label hides and both keys
// become 0. Another cat number does nothing.
void ch_cat_on_set(Store& sav, SetRecognitionHost& host, double cat_number);

}  // namespace mw::items

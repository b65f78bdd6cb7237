// The wardrobe may name a recognised set from the save's part keys or read it back from the
// dressed figure's layers: both give the same outfit for every set.
#include <gtest/gtest.h>

#include "items/outfits.h"
#include "items/set_recognition.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "tests/support/figure_pack.h"

namespace mw::test {
namespace {

using FigureReadBackTest = FigureTest;

TEST_F(FigureReadBackTest, LayersGiveTheSetThatTheSaveKeysForm) {
  constexpr int cat = 2;  // save index 1
  for (int k = 1; k <= outfit_count; ++k) {
    SCOPED_TRACE(k);
    const double head = items::head_ex(k) ? k : 0, body = items::body_ex(k) ? k : 0, hand = items::hand_ex(k) ? k : 0;
    save.set(cat_wear_key(cat - 1, PartSlot::head), head);
    save.set(cat_wear_key(cat - 1, PartSlot::body), body);
    save.set(cat_wear_key(cat - 1, PartSlot::hand), hand);
    save.set(cat_key(cat - 1, CatField::set_2), 0);
    Ref<MovieClip> f = runtime::create_clip("cat_figure");
    figure::dress_from_save(*f, cat);
    EXPECT_EQ(figure::worn_set_outfit(*f), items::ch_set(body, head, hand));
  }
}

}  // namespace
}  // namespace mw::test

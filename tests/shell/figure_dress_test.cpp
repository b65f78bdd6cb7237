// The six dressing rules of the cat figure, and what a dressed figure reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/cat_figure.h"
#include "tests/support/figure_pack.h"

namespace mw::test {
namespace {

const std::vector<std::string> parts = {"head_cl",  "hand_l_cl", "hand_r_cl", "body_cl",
                                        "foot1_cl", "foot2_cl",  "tail_cl"};
const std::vector<std::string> head_layers = {"head_cl.h2"};
const std::vector<std::string> hand_layers = {"hand_l_cl.w2", "hand_r_cl.s2"};
// The sleeves sit inside the hand clips but follow the body's outfit, not the weapon's, so they
// are listed here.
const std::vector<std::string> body_layers = {
    "body_cl.b2", "hand_l_cl.sleeve_cl", "hand_r_cl.sleeve_cl", "foot1_cl.p2", "foot2_cl.p2", "skirt_cl", "cloak_cl"};

// Frames the figure shows: the skin on every part clip, and the layer frame of each part.
struct Shown {
  // Layer frame 1 is bare, and a part id shows on frame id + 1.
  int skin, head, body, hand;
};

// One row of the table: the save to start from, the rule to apply and the frames it must leave on
// the figure.
struct DressCase {
  const char* name;
  std::vector<std::pair<std::string, double>> save;
  std::function<void(MovieClip&)> dress;
  Shown shown;
};

using figure::WornParts;

// Covers each rule with the edges of its input. Ids up to 200 for a part and 31 for a superset are
// accepted (frames 201 and 260), while 201, 32, -3 and 2.5 dress bare. A NaN superset counts as
// none, so the parts are used. A missing key also means bare.
const std::vector<DressCase> dress_cases = {
    // From the save store.
    {"new game cat 2 is bare",
     {{"cat1_set_2", 0}, {"cat_1_head", 0}, {"cat_1_body", 0}, {"cat_1_hand", 0}},
     [](MovieClip& f) { figure::dress_from_save(f, 2); },
     {2, 1, 1, 1}},
    {"cat 3 in its parts",
     {{"cat2_set_2", 0}, {"cat_2_head", 5}, {"cat_2_body", 7}, {"cat_2_hand", 9}},
     [](MovieClip& f) { figure::dress_from_save(f, 3); },
     {3, 6, 8, 10}},
    {"superset 31 covers the parts",
     {{"cat0_set_2", 31}, {"cat_0_head", 5}, {"cat_0_body", 7}, {"cat_0_hand", 9}},
     [](MovieClip& f) { figure::dress_from_save(f, 1); },
     {1, 260, 260, 260}},
    {"superset 1 is frame 230",
     {{"cat3_set_2", 1}},
     [](MovieClip& f) { figure::dress_from_save(f, 4); },
     {4, 230, 230, 230}},
    {"a cat without keys is bare", {}, [](MovieClip& f) { figure::dress_from_save(f, 4); }, {4, 1, 1, 1}},
    {"ids out of range dress bare",
     {{"cat1_set_2", 32}, {"cat_1_head", 201}, {"cat_1_body", -3}, {"cat_1_hand", 2.5}},
     [](MovieClip& f) { figure::dress_from_save(f, 2); },
     {2, 1, 1, 1}},
    {"a NaN superset dresses the parts",
     {{"cat1_set_2", NAN}, {"cat_1_head", 200}},
     [](MovieClip& f) { figure::dress_from_save(f, 2); },
     {2, 201, 1, 1}},
    // One outfit.
    {"menu decor in outfit 80",
     {},
     [](MovieClip& f) { figure::dress_in_outfit(f, figure::decor_skin, 80); },
     {7, 81, 81, 81}},
    // A squad cat of the level screen.
    {"squad cat in its parts",
     {},
     [](MovieClip& f) {
       // The squad index counts from 0, so index 2 wears skin 3; the last argument 0 means no
       // superset, and parts 4, 5, 6 show on 5, 6, 7.
       figure::dress_squad_cat(f, 2, WornParts{4, 5, 6}, 0);
     },
     {3, 5, 6, 7}},
    {"squad cat in superset 12",
     {},
     [](MovieClip& f) {
       // Here the superset comes as a ready value, not as an id: 228 + 12 = 240, shown on frame
       // 241 like a part id, and it covers all three parts.
       figure::dress_squad_cat(f, 0, WornParts{4, 5, 6}, 228 + 12);
     },
     {1, 241, 241, 241}},
    // A fox.
    {"fox",
     {},
     [](MovieClip& f) {
       // The fox has its own skin 5, and the weapon id 0 leaves the hands on the bare frame 1.
       figure::dress_fox(f, WornParts{59, 23, 0});
     },
     {5, 60, 24, 1}},
    // The owned parts of one outfit.
    {"owned parts without the hand",
     {{"head_8", 1}, {"body_8", 1}, {"hand_8", 0}},
     [](MovieClip& f) { figure::dress_in_owned_parts(f, 8); },
     {20, 9, 9, 1}},
    {"nothing owned", {{"head_8", 0}}, [](MovieClip& f) { figure::dress_in_owned_parts(f, 8); }, {20, 1, 1, 1}},
    // The gym uniform.
    {"gym cat 4", {}, [](MovieClip& f) { figure::dress_in_gym_uniform(f, 4); }, {4, 303, 303, 303}},
};

void expect_layers(const MovieClip& f, const std::vector<std::string>& layers, int frame) {
  for (const std::string& layer : layers) EXPECT_EQ(f.clip(layer)->current_frame(), frame) << layer;
}

using FigureDressTest = FigureTest;

TEST_F(FigureDressTest, EachRuleShowsItsSkinAndLayerFrames) {
  for (const DressCase& c : dress_cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so keys left by the previous row would otherwise dress the next
    // figure.
    save.clear();
    for (const auto& [key, value] : c.save) save.set(key, value);
    Ref<MovieClip> f = runtime::create_clip("cat_figure");
    c.dress(*f);
    // The skin frame is set on all seven part clips, including the tail, which has no outfit
    // layer.
    for (const std::string& part : parts) EXPECT_EQ(f->clip(part)->current_frame(), c.shown.skin) << part;
    expect_layers(*f, head_layers, c.shown.head);
    expect_layers(*f, body_layers, c.shown.body);
    expect_layers(*f, hand_layers, c.shown.hand);
  }
  EXPECT_EQ(miss_count(), 0);
}

// The gym uniform first puts every layer on 303, so a layer that the second call skipped would
// still show it. Body 0 in particular must bring its layers back to frame 1.
TEST_F(FigureDressTest, RedressingChangesEveryLayer) {
  Ref<MovieClip> f = runtime::create_clip("cat_figure");
  figure::dress_in_gym_uniform(*f, 2);
  figure::dress_fox(*f, WornParts{3, 0, 4});
  expect_layers(*f, head_layers, 4);
  expect_layers(*f, body_layers, 1);
  expect_layers(*f, hand_layers, 5);
}

// The icon shows only a head, with the squad cat's numbering: index 1 gives skin 2 and head 17
// gives frame 18. A superset value wins over the head, so 228 + 31 = 259 gives 260.
TEST_F(FigureDressTest, HeadIconFollowsTheSquadCatRule) {
  struct IconCase {
    int skin_index;
    double head, superset_value;
    int skin, h2;
  };
  for (const IconCase& c : {IconCase{1, 17, 0, 2, 18}, IconCase{3, 17, 228 + 31, 4, 260}, IconCase{0, 0, 0, 1, 1}}) {
    Ref<MovieClip> icon = runtime::create_clip("cat_figure");
    figure::dress_head_icon(*icon, c.skin_index, c.head, c.superset_value);
    EXPECT_EQ(icon->clip("head_cl")->current_frame(), c.skin);
    EXPECT_EQ(icon->clip("head_cl.h2")->current_frame(), c.h2);
  }
}

// The outfit read back is the first non-zero id in the order head, body, weapon: {0, 8, 8} gives
// 8, {200, 3, 4} gives 200, and a bare figure gives 0.
TEST_F(FigureDressTest, ReadBackTakesHeadThenBodyThenWeapon) {
  struct ReadBackCase {
    WornParts worn;
    int outfit;
  };
  for (const ReadBackCase& c :
       {ReadBackCase{{12, 12, 12}, 12}, ReadBackCase{{0, 8, 8}, 8}, ReadBackCase{{0, 0, 24}, 24},
        ReadBackCase{{0, 0, 0}, 0}, ReadBackCase{{200, 3, 4}, 200}}) {
    Ref<MovieClip> f = runtime::create_clip("cat_figure");
    // The fox rule serves as a plain way to set the three parts independently.
    figure::dress_fox(*f, c.worn);
    EXPECT_EQ(figure::worn_set_outfit(*f), c.outfit);
  }
}

}  // namespace
}  // namespace mw::test

/*
 * Checks how three worn part ids become a set number, and how that number is stored and shown for
 * a cat. The ChSet tests call ch_set directly on Worn values. The ChCatOnSet tests fill a
 * memory-backed store, run ch_cat_on_set against a FakeWardrobe that turns each request into a
 * string, then compare the strings in order and read the keys back. A flush counter, built once
 * the store is filled, checks how often the save is flushed.
 */
#include "items/set_recognition.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "items/names.h"
#include "items/outfits.h"
#include "save/save_store.h"
#include "tests/items/flush_counter.h"

namespace mw::items {
namespace {

// Braced values run body, head, hand. The fields are double so that fractions and NaN can reach
// ch_set unchanged.
struct Worn {
  double body, head, hand;
};

// What outfit k's set needs: k where it has the part, 0 where it has none.
Worn canonical(int k) {
  // Outfit 8 has no head and gives {8, 0, 8}; outfit 24 has no body and gives {0, 24, 24}.
  return {body_ex(k) ? double(k) : 0, head_ex(k) ? double(k) : 0, hand_ex(k) ? double(k) : 0};
}

int recognise(const Worn& w) { return ch_set(w.body, w.head, w.hand); }

// Starts from the full set and spoils one place at a time, so a failure points at a single part.
TEST(ChSet, EveryOutfitNeedsExactlyItsOwnParts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int k = 1; k <= outfit_count; ++k) {
    SCOPED_TRACE(k);
    const Worn set = canonical(k);
    EXPECT_EQ(recognise(set), k);
    // The pointers to members let one loop body change each field; w is a fresh copy, so the other
    // two places stay right.
    for (double Worn::*place : {&Worn::body, &Worn::head, &Worn::hand}) {
      Worn w = set;
      if (set.*place != 0) {
        w.*place = 0;  // a part of the set taken off
        EXPECT_EQ(recognise(w), 0);
        // Cutting the id to an int would turn 37.5 into 37 and accept it, so a fraction must fail.
        w.*place = k + 0.5;
        EXPECT_EQ(recognise(w), 0);
        // NaN equals nothing, not even 0, so it must count neither as the part nor as an empty
        // place.
        w.*place = nan;
        EXPECT_EQ(recognise(w), 0);
      } else {
        // The second filler is the next outfit, and the last one wraps round to 1, so both fillers
        // are ids from 1 to outfit_count.
        for (double filler : {double(k), double(k % outfit_count + 1)}) {  // a place that must stay empty
          w.*place = filler;
          EXPECT_EQ(recognise(w), 0) << filler;
        }
      }
    }
  }
  // Three empty places also agree with one another, yet they make no set.
  EXPECT_EQ(recognise({0, 0, 0}), 0);
}

TEST(ChSet, AgreesWithTheOutfitReadBackFromADressedFigure) {
  // A dressed layer shows frame id + 1 (1 is bare); the figure's outfit is its head layer's,
  // else its body layer's, else its hand layer's.
  for (int k = 1; k <= outfit_count; ++k) {
    const Worn set = canonical(k);
    double head_layer = set.head + 1, body_layer = set.body + 1, hand_layer = set.hand + 1;
    // For {8, 0, 8} the layers are head 1, body 9 and hand 9: the head is bare, so the body gives
    // 9 - 1 = 8. The hand layer decides only when both others are bare.
    double read_back = head_layer > 1 ? head_layer - 1 : body_layer > 1 ? body_layer - 1 : hand_layer - 1;
    EXPECT_EQ(read_back, recognise(set)) << k;
  }
}

TEST(ChSet, PartialAndMixedOutfits) {
  struct Case {
    Worn worn;
    int set;
  };
  // Outfits 8, 24 and 140 each leave one place empty, and filling it, even with the same id as in
  // {24, 24, 24}, breaks the set. Outfit 1 needs all three. 201 and -1 match in every place but
  // still give 0.
  for (const Case& c : {Case{{8, 0, 8}, 8}, Case{{8, 5, 8}, 0}, Case{{0, 24, 24}, 24}, Case{{24, 24, 24}, 0},
                        Case{{140, 140, 0}, 140}, Case{{147, 147, 0}, 147}, Case{{140, 140, 140}, 0},
                        Case{{1, 1, 1}, 1}, Case{{1, 1, 2}, 0}, Case{{1, 1, 0}, 0}, Case{{0, 1, 1}, 0},
                        Case{{201, 201, 201}, 0}, Case{{-1, -1, -1}, 0}}) {
    EXPECT_EQ(recognise(c.worn), c.set) << c.worn.body << " " << c.worn.head << " " << c.worn.hand;
  }
}

// Records what the wardrobe is asked to show, in order.
class FakeWardrobe final : public SetRecognitionHost {
 public:
  // Answers just_open_fit; when it is true, the expected calls hold no effect and no pose.
  bool opening = false;
  std::vector<std::string> calls;

  bool just_open_fit() const override { return opening; }
  void play_effect(int effect) override { calls.push_back("effect " + std::to_string(effect)); }
  void set_pose(int cat, int frame) override {
    calls.push_back("pose " + std::to_string(cat) + " " + std::to_string(frame));
  }
  void load_dress(int cat) override { calls.push_back("dress " + std::to_string(cat)); }
  void show_set_label(int cat, int frame, std::string_view name) override {
    calls.push_back("label " + std::to_string(cat) + " " + std::to_string(frame) + " " + std::string(name));
  }
  void hide_set_label(int cat) override { calls.push_back("hide " + std::to_string(cat)); }
};

// Here k counts from 0, as the save keys do, while ch_cat_on_set counts cats from 1.
void wear(Store& sav, int k, Worn w, double set, double superset) {
  sav.set(cat_wear_key(k, PartSlot::body), w.body);
  sav.set(cat_wear_key(k, PartSlot::head), w.head);
  sav.set(cat_wear_key(k, PartSlot::hand), w.hand);
  sav.set(cat_key(k, CatField::set), set);
  sav.set(cat_key(k, CatField::set_2), superset);
  // No case expects 7 afterwards, so a run that leaves this key untouched fails.
  sav.set(cat_key(k, CatField::set_aby), 7);
}

// Must build the same text as FakeWardrobe::show_set_label, or the label comparisons fail.
std::string label(int cat, int frame, std::string_view name) {
  return "label " + std::to_string(cat) + " " + std::to_string(frame) + " " + std::string(name);
}

struct CatOnSetCase {
  std::string what;
  bool opening;
  int cat;
  Worn worn;
  // The superset is also the value expected afterwards: set_2 must survive even when it is invalid
  // or its parts are broken.
  double set_before, superset;
  std::vector<std::string> calls;
  double set_after, aby_after;
};

// Outfit 37 gives skill 24 (family 6), outfit 8 skill 45 (family 12); superset 1 is built on
// set 37.
// clang-format off
const CatOnSetCase cat_on_set_cases[] = {
    {"set completed", false, 1, {37, 37, 37}, 0, 0,
     {"effect 42", "pose 1 53", "dress 1", label(1, 1, got_set_name(37))}, 37, 6},
    {"set recognised while opening", true, 2, {37, 37, 37}, 37, 0, {"dress 2", label(2, 1, got_set_name(37))}, 37, 6},
    {"headless set", false, 3, {8, 0, 8}, 0, 0,
     {"effect 42", "pose 3 53", "dress 3", label(3, 1, got_set_name(8))}, 8, 12},
    {"superset keeps its base set", false, 4, {37, 37, 37}, 37, 1,
     {"effect 42", "pose 4 53", "dress 4", label(4, 2, load_info_set_2(1))}, 37, 6},
    {"superset while opening", true, 1, {37, 37, 37}, 37, 1, {"dress 1", label(1, 2, load_info_set_2(1))}, 37, 6},
    {"an invalid superset is none", false, 2, {37, 37, 37}, 0, 40,
     {"effect 42", "pose 2 53", "dress 2", label(2, 1, got_set_name(37))}, 37, 6},
    {"part missing", false, 1, {37, 0, 37}, 37, 0, {"hide 1"}, 0, 0},
    {"part missing while opening", true, 4, {37, 0, 37}, 37, 0, {"hide 4"}, 0, 0},
    {"new game", true, 2, {0, 0, 0}, 0, 0, {"hide 2"}, 0, 0},
    {"superset parts broken", false, 3, {37, 37, 5}, 37, 1, {"hide 3"}, 0, 0},
};
// clang-format on

TEST(ChCatOnSet, WritesKeysShowsLabelAndFlushesOnce) {
  for (const CatOnSetCase& c : cat_on_set_cases) {
    SCOPED_TRACE(c.what);
    Store sav("SharedObject", make_memory_store_backend());
    const int k = c.cat - 1;
    wear(sav, k, c.worn, c.set_before, c.superset);
    FakeWardrobe wardrobe;
    wardrobe.opening = c.opening;
    // Built after wear, whose six writes are setup and not part of the count.
    test::FlushCounter flushes;
    ch_cat_on_set(sav, wardrobe, c.cat);
    // Comparing whole vectors checks the order and also that nothing extra was asked for.
    EXPECT_EQ(wardrobe.calls, c.calls);
    EXPECT_EQ(sav.get(cat_key(k, CatField::set)), c.set_after);
    EXPECT_EQ(sav.get(cat_key(k, CatField::set_aby)), c.aby_after);
    EXPECT_EQ(sav.get(cat_key(k, CatField::set_2)), c.superset);
    EXPECT_EQ(flushes.count(), 1);
  }
}

// All four cats share one store and one wardrobe, so a call that touched another cat would show up
// in the joint list or in that cat's key.
TEST(ChCatOnSet, OpeningRecordsAllFourCatsAndTouchesOnlyItsCat) {
  Store sav("SharedObject", make_memory_store_backend());
  wear(sav, 0, {37, 37, 37}, 37, 0);
  wear(sav, 1, {0, 0, 0}, 0, 0);
  wear(sav, 2, {8, 0, 8}, 8, 0);
  wear(sav, 3, {37, 37, 37}, 37, 1);
  FakeWardrobe wardrobe;
  wardrobe.opening = true;
  test::FlushCounter flushes;
  for (int cat = 1; cat <= 4; ++cat) ch_cat_on_set(sav, wardrobe, cat);
  EXPECT_EQ(wardrobe.calls, (std::vector<std::string>{"dress 1", label(1, 1, got_set_name(37)), "hide 2",
                                                      "dress 3", label(3, 1, got_set_name(8)), "dress 4",
                                                      label(4, 2, load_info_set_2(1))}));
  // The keys are spelt out here, which ties the test to the stored names and to cat 1 being cat0.
  EXPECT_EQ(sav.get("cat0_set_aby"), 6);
  EXPECT_EQ(sav.get("cat1_set_aby"), 0);
  EXPECT_EQ(sav.get("cat2_set_aby"), 12);
  EXPECT_EQ(sav.get("cat3_set_aby"), 6);
  EXPECT_EQ(flushes.count(), 4);
}

TEST(ChCatOnSet, AbsentPartsOrBadCatNumbersRecordNoSet) {
  Store sav("SharedObject", make_memory_store_backend());
  FakeWardrobe wardrobe;
  ch_cat_on_set(sav, wardrobe, 1);  // nothing worn is recorded: absent is not empty
  EXPECT_EQ(wardrobe.calls, (std::vector<std::string>{"hide 1"}));
  EXPECT_EQ(sav.get("cat0_set"), 0);

  // Starts after the valid call above, so that call's flush is left out.
  test::FlushCounter flushes;
  // Numbers below and above 1 to 4, a fraction and NaN must all return without a call or a flush;
  // the one recorded call is the earlier "hide 1".
  for (double cat : {0.0, 5.0, 1.5, std::numeric_limits<double>::quiet_NaN()})
    ch_cat_on_set(sav, wardrobe, cat);
  EXPECT_EQ(wardrobe.calls.size(), 1u);
  EXPECT_EQ(flushes.count(), 0);
}

}  // namespace
}  // namespace mw::items

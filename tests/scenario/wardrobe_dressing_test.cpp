// The squad is dressed in the wardrobe, played headless: a save made with edit-store owns the
// three parts of outfit 67 and has its tutorial chain finished; the run goes map -> wardrobe,
// drags the whole outfit from its mannequin onto cat 1, leaves, and starts level 1 from the map.
// The store holds the worn parts, the set and the new outfit bonuses, and the level's squad line
// fights with them.
#include <gtest/gtest.h>

#include <string>

#include "run_binary.h"
#include "scripts.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

// Outfit 67 (level 1's first mannequin): head 4 speed + 2 hp, body 4 hp + 2 attack, hand
// 1 attack + 2 speed; its set's skill is of family 5.
constexpr int outfit = 67;
constexpr int attack_bonus = 3, hp_bonus = 6, speed_bonus = 6;
constexpr int trained = 10;

TEST(WardrobeDressing, AWholeOutfitOnCatOneReachesTheStoreAndTheNextRun) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  auto made = run_binary({"edit-store", "SharedObject", "head_67=1", "body_67=1", "hand_67=1", "cat0_points_exp=1000",
                          "tuto1=2", "tuto2=3", "tuto3=3", "tuto4=3", "tuto5=2", "tuto6=3", "tuto7=3", "tuto8=3",
                          "tuto9=2", "tuto10=2", "tuto11=2", "--data-dir", data});
  ASSERT_EQ(made.exit_code, 0) << made.err;

  // The mannequin's grab area in slot 1, then cat 1's area: a press, a few moves, the release.
  write_file(dir.path() + "/dress.txt", std::string(saved_game_to_map) + R"(+10 tap-name fitting_bt
+1 wait-screen fit_frame
+10 down 32 94
+2 move 200 110
+2 move 400 130
+2 move 542 140
+2 up 542 140
+30 tap-name menu_bt
+1 wait-screen map_frame
+30 tap-name icon_1
+30 tap-name again_bt
+1 wait-screen loc1
+5 quit
)");
  auto r = run_binary({"--headless", "--script", dir.path() + "/dress.txt", "--trace", dir.path() + "/trace",
                       "--data-dir", data});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto trace = parse_trace(read_file(dir.path() + "/trace"));
  for (auto& m : of_kind(trace, "miss")) ADD_FAILURE() << m.dump();

  auto dress = of_kind(trace, "dress");
  ASSERT_EQ(dress.size(), 3u);
  const char* parts[] = {"head", "body", "hand"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dress[i]["cat"], 1);
    EXPECT_EQ(dress[i]["part"], parts[i]);
    EXPECT_EQ(dress[i]["id"], outfit);
  }
  auto set = of_kind(trace, "set");
  ASSERT_EQ(set.size(), 5u);  // four at the opening, one after the drop
  EXPECT_EQ(set.back()["cat"], 1);
  EXPECT_EQ(set.back()["id"], outfit);
  EXPECT_EQ(set.back()["superset"], 0);
  bool set_sound = false;
  for (auto& s : of_kind(trace, "sound")) set_sound = set_sound || s["id"] == 42;
  EXPECT_TRUE(set_sound);
  auto stage = of_kind(trace, "stage");
  bool hid = false, showed = false;
  for (auto& s : stage) {
    hid = hid || s["name"] == "Hide_Banner";
    showed = showed || (hid && s["name"] == "Show_Banner");
  }
  EXPECT_TRUE(showed);

  auto dump = run_binary({"dump-store", "SharedObject", "--data-dir", data});
  ASSERT_EQ(dump.exit_code, 0) << dump.err;
  auto store = nlohmann::json::parse(dump.out);
  EXPECT_EQ(store["cat_0_head"], outfit);
  EXPECT_EQ(store["cat_0_body"], outfit);
  EXPECT_EQ(store["cat_0_hand"], outfit);
  EXPECT_EQ(store["cat0_set"], outfit);
  EXPECT_EQ(store["cat0_set_aby"], 5);
  EXPECT_EQ(store["cat0_set_2"], 0);
  EXPECT_EQ(store["cat_0_attack_wear"], attack_bonus);
  EXPECT_EQ(store["cat_0_hp_wear"], hp_bonus);
  EXPECT_EQ(store["cat_0_speed_wear"], speed_bonus);
  for (const char* other : {"cat_1_head", "cat_2_body", "cat_3_hand"}) EXPECT_EQ(store[other], 0) << other;

  // The level screen builds its leader from the same keys.
  auto squad = of_kind(trace, "squad");
  ASSERT_EQ(squad.size(), 4u);
  EXPECT_EQ(squad[0]["index"], 0);
  EXPECT_EQ(squad[0]["attack"], trained + attack_bonus);
  EXPECT_EQ(squad[0]["hp"], trained + hp_bonus);
  EXPECT_EQ(squad[0]["speed"], trained + speed_bonus);
  EXPECT_EQ(squad[0]["set"], outfit);
  EXPECT_EQ(squad[0]["superset"], 0);
  EXPECT_EQ(squad[1]["attack"], trained);
  EXPECT_EQ(squad[1]["set"], 0);
}

}  // namespace
}  // namespace mw::test

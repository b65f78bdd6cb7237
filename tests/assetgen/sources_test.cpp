// Palettes and tables of the generator's sources: one drawing in many colourings, one key per
// table row.
#include <gtest/gtest.h>

#include "assetgen_test_util.h"
#include "platform/pack/asset_pack_loader.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// A bare member without the outer braces, to be spliced into a source object. Red is written
// before blue on purpose of no order: the sprites come out sorted by palette name.
constexpr const char* palettes = R"("palettes": {"cloth": {"red": {"main": "#FF0000"}, "blue": {"main": "#0000FF"}}})";

// One drawing becomes one sprite per palette, named sprite_palette. The role 'main' takes each
// palette's own colour, while a literal such as #00FF00 stays the same. Source colours keep alpha
// in the lowest byte, unlike the drawn pixels, which the test helpers read with alpha in the top
// byte.
TEST(SourcePalettes, PaintASpriteOncePerPaletteOfItsGroup) {
  assetgen::Sources s = sources_of(std::string("{") + palettes +
                                   R"(, "sprites": [{"name": "hat", "w": 4, "h": 4, "palette": "cloth",
                                        "shapes": [{"rect": [0, 0, 4, 4], "fill": "main", "line": "#00FF00"}]}]})");
  ASSERT_EQ(s.sprites.size(), 2u);
  EXPECT_EQ(s.sprites[0].name, "hat_blue");
  EXPECT_EQ(s.sprites[0].shapes[0].fill, 0x0000FFFFu);
  EXPECT_EQ(s.sprites[1].name, "hat_red");
  EXPECT_EQ(s.sprites[1].shapes[0].fill, 0xFF0000FFu);
  EXPECT_EQ(s.sprites[1].shapes[0].line, 0x00FF00FFu);
}

// The message is only a part of the expected error text, so the wording around it may change
// freely.
struct RefusedCase {
  const char* name;
  std::string json;
  const char* message;
};

class SourceRefused : public testing::TestWithParam<RefusedCase> {};

// Only AssetPackError is caught, so a fault reported with another exception type fails the case
// too.
TEST_P(SourceRefused, NamesTheFault) {
  try {
    sources_of(GetParam().json);
    ADD_FAILURE() << "accepted";
  } catch (const AssetPackError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Each source has a single fault, so the message can come from one check alone. The unknown group
// is refused even on a sprite without shapes, where no colour would need the palette.
INSTANTIATE_TEST_SUITE_P(
    Faults, SourceRefused,
    testing::Values(
        RefusedCase{"role_without_palette", R"({"sprites": [{"name": "s", "w": 1, "h": 1, "shapes": [{"rect": [0, 0, 1, 1], "fill": "main"}]}]})",
                    "the sprite has no palette"},
        RefusedCase{"unknown_role", std::string("{") + palettes + R"(, "sprites": [{"name": "s", "w": 1, "h": 1, "palette": "cloth", "shapes": [{"rect": [0, 0, 1, 1], "fill": "dark"}]}]})",
                    "the palette has no role 'dark'"},
        RefusedCase{"unknown_group", R"({"sprites": [{"name": "s", "w": 1, "h": 1, "palette": "cloth"}]})", "unknown palette group 'cloth'"},
        RefusedCase{"path_without_width", R"({"sprites": [{"name": "s", "w": 1, "h": 1, "shapes": [{"path": [0, 0, 1, 1]}]}]})", "width"},
        RefusedCase{"odd_point_list", R"({"sprites": [{"name": "s", "w": 1, "h": 1, "shapes": [{"poly": [0, 0, 1, 1, 2]}]}]})", "x, y pairs"},
        RefusedCase{"gradient_without_end", R"({"sprites": [{"name": "s", "w": 1, "h": 1, "shapes": [{"rect": [0, 0, 1, 1], "gradient": "down"}]}]})", "needs 'fill_to'"},
        RefusedCase{"short_row", R"({"tables": {"t": {"columns": ["a", "b"], "rows": [["x"]]}}})", "a row needs 2 cells"},
        RefusedCase{"unknown_column", R"({"tables": {"t": {"columns": ["a"], "rows": [["x"]]}},
                     "symbols": [{"name": "m", "layers": [{"name": "l", "keys": [{"frame": 1, "each": "t", "sprite": "s_{b}"}]}]}]})",
                    "the table has no column 'b'"},
        RefusedCase{"unknown_table", R"({"symbols": [{"name": "m", "layers": [{"name": "l", "keys": [{"frame": 1, "each": "t", "sprite": "s"}]}]}]})",
                    "unknown table 't'"}),
    CaseName());

// The plain key comes first, then the four rows fill frames 2 to 5, counted on from the key's own
// frame. Rows that place nothing still give a key and use up their frame, which is why "crown",
// the third row, lands on frame 4 and not on 3.
TEST(SourceTables, GiveOneKeyPerRowWithTheRowsValues) {
  assetgen::Sources s = sources_of(R"({
    "tables": {"looks": {"columns": ["id", "hat"], "rows": [[1, "cap"], [2, ""], [3, "crown"], [4, "none"]]}},
    "sprites": [{"name": "hat_cap", "w": 1, "h": 1}, {"name": "hat_crown", "w": 1, "h": 1}],
    "symbols": [{"name": "m", "layers": [{"name": "l", "keys": [
      {"frame": 1},
      {"frame": 2, "each": "looks", "sprite": "hat_{hat}", "y": -3, "optional": true}]}]}]})");
  const std::vector<assetgen::KeySource>& keys = s.symbols.at(0).layers.at(0).keys;
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[1].frame, 2);
  // A row's key lasts one frame, so the next row can follow directly.
  EXPECT_EQ(keys[1].duration, 1);
  ASSERT_TRUE(keys[1].place);
  EXPECT_EQ(keys[1].place->target, "hat_cap");
  EXPECT_EQ(keys[1].place->y, -3);
  EXPECT_FALSE(keys[2].place) << "an empty cell places nothing";
  ASSERT_TRUE(keys[3].place);
  EXPECT_EQ(keys[3].frame, 4);
  EXPECT_EQ(keys[3].place->target, "hat_crown");
  EXPECT_FALSE(keys[4].place) << "an optional key whose sprite no source defines places nothing";
}

// Another file's palettes and tables serve every file, whatever the name order.
TEST(SourceTables, ServeEveryFile) {
  // The key in a.json needs the table in b.json, which comes later by name, so rows cannot be
  // filled in while the files are still being read one by one.
  TempDir dir;
  dir.write("a.json", R"({"symbols": [{"name": "m", "layers": [{"name": "l", "keys": [{"frame": 1, "each": "t", "sprite": "dot_{c}"}]}]}]})");
  dir.write("b.json", std::string("{") + palettes +
                          R"(, "tables": {"t": {"columns": ["c"], "rows": [["red"], ["blue"]]}},
                              "sprites": [{"name": "dot", "w": 1, "h": 1, "palette": "cloth"}]})");
  assetgen::Sources s = assetgen::read_sources(dir.str());
  // Rows keep the order they are written in, so index 1 is "blue"; the sprites made from palettes
  // are sorted instead.
  EXPECT_EQ(s.symbols.at(0).layers.at(0).keys.at(1).place->target, "dot_blue");
}

}  // namespace
}  // namespace mw::test

/*
 * Runs check_asset_pack on the generated test pack and compares the list of problem texts it
 * returns. The first test passes rows that the pack meets and expects an empty list. The second
 * passes one failing row at a time, against the pack or a damaged copy of it, and expects exactly
 * one text.
 */
#include "platform/pack/asset_check.h"

#include <gtest/gtest.h>

#include "platform/pack/asset_pack_loader.h"

namespace mw {
namespace {

// Rows that the generated test pack meets.
const std::vector<AssetRequirement> rows = {
    {"Main", "", 8, {"start", "middle", "end"}},
    {"Main", "outer.inner.leaf", 1, {}},
    {"TestOuter", "label_tx", 1, {}},  // by class name; a text field counts as a child
    {"Main", "walker", 1, {}},         // placed as two different symbols: both are checked
    {"t_outer", "inner", 2, {}},
};

TEST(AssetCheck, GeneratedTestPackMeetsItsRows) {
  EXPECT_EQ(check_asset_pack(load_asset_pack(MEWRANCE_TEST_PACK), rows), std::vector<std::string>{});
}

TEST(AssetCheck, ReportsEachMissingRequirementWithItsSymbol) {
  AssetPack pack = load_asset_pack(MEWRANCE_TEST_PACK);
  // The damage goes into copies, so the cases that use pack itself still see it whole.
  AssetPack no_box = pack;
  no_box.symbols.erase("t_box");  // placements of it now reach nothing
  AssetPack no_label = pack;
  // The last label is 'end', which is the one the matching case expects to be reported.
  no_label.symbols.at("Main").labels.pop_back();

  struct Case {
    const char* name;
    const AssetPack* pack;
    AssetRequirement row;
    std::string problem;
  };
  // The walker case expects one problem, for t_dot, so the other symbol placed there must pass
  // with 2 frames.
  std::vector<Case> cases = {
      {"removed symbol", &pack, {"Menu", "", 1, {}}, "Menu: no symbol or linked class of that name"},
      {"removed label", &no_label, rows[0], "Main: missing frame label 'end'"},
      {"missing child", &pack, {"Main", "outer.door_cl", 1, {}}, "Main.outer: missing child 'door_cl'"},
      {"child symbol removed", &no_box, {"Main", "outer.inner", 1, {}}, "Main.outer: missing child 'inner'"},
      {"too few frames", &pack, {"Main", "outer", 5, {}}, "Main.outer (symbol t_outer): has 3 frames, needs at least 5"},
      {"one of two placements too short", &pack, {"Main", "walker", 2, {}}, "Main.walker (symbol t_dot): has 1 frames, needs at least 2"},
      {"text field has no frames", &pack, {"TestOuter", "label_tx", 2, {}},
       "TestOuter: missing child 'label_tx' (a text field of that name has no children, frames or labels)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check_asset_pack(*c.pack, {c.row}), std::vector<std::string>{c.problem});
  }
}

}  // namespace
}  // namespace mw

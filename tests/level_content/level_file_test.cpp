/*
 * Feeds level texts to parse_level_file and checks both outcomes: the scenes and calls it returns,
 * or the LevelFileError it throws with path, line and message. The tables are built from strings
 * that mostly differ from a good file in one point, so an unexpected result points at one rule.
 * The accepted and the broken table share their limits: a column range, the cell cap and the
 * line-end rules appear in both, from either side of the edge. A change to a limit in the parser
 * therefore has to be carried through both tables and the helpers that generate texts at the cap.
 * One test reads the real level folder instead and ties the cap to the levels found there.
 */
#include "level/content/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/content/level_library.h"
#include "tests/support/case_name.h"

namespace mw::content {
namespace {

TEST(LevelFile, ReadsScenesCallsArgumentsAndConditionsInFileOrder) {
  // The order inside this text matters: cats_row is accepted only as the first call of scene 1 and
  // without conditions, so new calls go after it. Adding or removing a line above add_platform
  // also changes the line number expected further down.
  const LevelFile file = parse_level_file(
      "# a comment line\n"
      "level 3\n"
      "scene 0\n"
      "load_down_full(0)\n"
      "\n"
      "scene 1   # trailing comment\n"
      "  cats_row(2)\n"
      "  add_platform(9, 28, 5)\n"
      "  [holiday, !um_see] add_fireforks(14, 1)\n"
      "  [gift 2] add_gift(9, 9, 2)\n"
      "  add_dead_zone(10, 88)\n"
      "  load_down_full(-765.5)\n"
      "  place_clip(king_seat_vaz, fox_zone, 1992, 364, boss_cl)\n"
      "  place_clip(column_vaz, world_zone, 1750, 240)\n"
      "  set(boss_hp, 4000)\n",
      "levels/level_03.txt");
  EXPECT_EQ(file.level, 3);
  ASSERT_EQ(file.scenes.size(), 2u);
  // Scenes are indexed by their place in the file, not by their number; here the two agree only
  // because the text opens with scene 0.
  EXPECT_EQ(file.scenes[0].number, 0);
  const Scene& s = file.scenes[1];
  ASSERT_EQ(s.calls.size(), 9u);
  EXPECT_EQ(s.calls[0].call, Call::cats_row);
  EXPECT_EQ(s.calls[1].call, Call::add_platform);
  // num and text take the position in the whole argument list, whatever the types of the arguments
  // before it. That is why set(boss_hp, 4000) is read further down with num(1) and not num(0).
  EXPECT_EQ(s.calls[1].num(0), 9);
  EXPECT_EQ(s.calls[1].num(2), 5);
  EXPECT_EQ(s.calls[1].line, 8);
  // The middle member is the negation, set by the '!' of !um_see; the last is the gift number,
  // which stays 0 for the other kinds. Conditions keep the order they have between the brackets.
  EXPECT_EQ(s.calls[2].when, (std::vector<Condition>{{Condition::Kind::holiday, false, 0},
                                                     {Condition::Kind::um_see, true, 0}}));
  EXPECT_EQ(s.calls[3].when, (std::vector<Condition>{{Condition::Kind::gift, false, 2}}));
  // Pixel arguments may be negative and fractional, unlike columns, where the broken table has 1.5
  // refused.
  EXPECT_EQ(s.calls[5].num(0), -765.5);
  EXPECT_EQ(s.calls[6].text(0), "king_seat_vaz");
  EXPECT_EQ(s.calls[6].text(4), "boss_cl");
  // The clip field of place_clip is optional. When it is left out the list stays at four entries
  // with no empty filler, so code must check the size before it asks for text(4).
  EXPECT_EQ(s.calls[7].args.size(), 4u);
  EXPECT_EQ(s.calls[8].call, Call::set_field);
  EXPECT_EQ(s.calls[8].num(1), 4000);
}

TEST(LevelFile, TheVocabularyListsEveryCallOnceInEnumOrder) {
  const auto& forms = vocabulary();
  for (std::size_t i = 0; i < forms.size(); ++i) {
    // A form's index must equal the value of its Call, so a form inserted out of place shifts
    // those after it and fails here. The name streamed in shows which one.
    EXPECT_EQ(static_cast<std::size_t>(forms[i].call), i) << forms[i].name;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(forms[i].name, forms[j].name);
  }
  EXPECT_EQ(form_of(Call::set_field).name, "set");
}

TEST(LevelFile, AReversedFishLineIsAllowedSinceItPlacesNothing) {
  // The same reversal is refused for a platform, as reversed_platform in the broken table shows; 5
  // to 3 here must still yield a stored call and not be dropped.
  const LevelFile file = parse_level_file("level 1\nscene 1\nadd_fish_line(5, 3, 11, 3)\n", "f");
  EXPECT_EQ(file.scenes[0].calls.size(), 1u);
}

// A file that names one cell more than a level may: add_platform(1, 119, 2) names 119.
std::string too_many_cells() {
  std::string text = "level 1\nscene 1\n";
  for (int named = 0; named <= max_level_cells; named += 119) text += "add_platform(1, 119, 2)\n";
  return text;
}
std::string too_many_single_cells() {
  std::string text = "level 1\nscene 1\n";
  // The <= gives one call more than the cap, each naming a single cell, so the last line is the
  // first to exceed it. This covers the count for calls without a column range.
  for (int named = 0; named <= max_level_cells; ++named) text += "add_trap(3, 0)\n";
  return text;
}

// Files at the edges of what a level may name, which the reader takes.
struct AcceptedCase {
  std::string name;
  std::string text;
  int last_line;  // the line of the file's last call
};

class AcceptedLevelFile : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedLevelFile, IsReadWithItsLinesCounted) {
  const AcceptedCase& c = GetParam();
  // The texts for levels 8, 13 and 20 go in under this same path, so the parser has to take the
  // level from the 'level N' line and not compare it with the file name.
  const LevelFile file = parse_level_file(c.text, "levels/level_01.txt");
  // The two ASSERTs stop the test before back() is called on an empty vector, which is undefined.
  ASSERT_FALSE(file.scenes.empty());
  ASSERT_FALSE(file.scenes.back().calls.empty());
  EXPECT_EQ(file.scenes.back().calls.back().line, c.last_line);
}

std::string exactly_max_cells() {
  std::string text = "level 1\nscene 1\n";
  // The < stops exactly at the cap, one call short of too_many_single_cells, so the two texts
  // together pin the limit to the cell.
  for (int k = 0; k < max_level_cells; ++k) text += "add_trap(3, 0)\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedLevelFile,
    ::testing::Values(
        AcceptedCase{"last_column_of_scene_1", "level 1\nscene 1\nadd_platform(1, 119, 2)\n", 3},
        // The shipped levels reach past their closing scene: level 8's water and level 13's last
        // walkway by three columns, and level 20's finish lies out of reach by design.
        AcceptedCase{"water_on_past_the_closing_scene", "level 8\nscene 2\nadd_dead_zone(10, 88)\n", 3},
        AcceptedCase{"walkway_on_past_the_closing_scene", "level 13\nscene 6\nadd_platform(1, 37, 4)\n", 3},
        AcceptedCase{"finish_out_of_reach", "level 20\nscene 7\nadd_finish(900, 1)\n", 3},
        AcceptedCase{"exactly_the_most_cells", exactly_max_cells(), 2 + max_level_cells},
        AcceptedCase{"bom", "\xEF\xBB\xBFlevel 1\nscene 1\nadd_start(1, 1)\n", 3},
        AcceptedCase{"cr", "level 1\rscene 1\r\radd_start(1, 1)", 4},
        AcceptedCase{"cr_crlf_and_lf", "level 1\r\nscene 1\r\n\r\radd_start(1, 1)\n", 5}),
    test::CaseName{});

TEST(LevelFile, EveryShippedLevelIsReadAndTheCellCapIsTenTimesTheLargest) {
  const LevelLibrary shipped = read_level_folder(std::string(MEWRANCE_SOURCE_DIR) + "/level/content/levels");
  // Takes the maximum of the cells the parser counted, over levels 1 to 20. The cap must equal ten
  // times that exactly, so a largest level that shrinks fails the test just as one that grows
  // does.
  int largest = 0;
  for (int level = 1; level <= 20; ++level) {
    const LevelFile* file = shipped.level(level);
    // A level absent from the folder comes back as null, and the ASSERT ends the test before the
    // pointer is used.
    ASSERT_NE(file, nullptr) << level;
    largest = std::max(largest, file->cells);
  }
  // A level that grows past the largest shipped one needs the cap counted again.
  EXPECT_EQ(max_level_cells, 10 * largest);
}

// An argument or a name of any length is quoted in a message by its first 200 characters only.
struct LongTextCase {
  std::string name;
  std::string line;  // holds LONG where the long text goes
};

class LongTextInALevelFile : public ::testing::TestWithParam<LongTextCase> {};

TEST_P(LongTextInALevelFile, IsQuotedByItsFirst200Characters) {
  const std::string long_text(100000, 'q');
  std::string line = GetParam().line;
  // Each case must contain LONG: without it find returns npos and replace throws
  // std::out_of_range, which the catch below does not take.
  line.replace(line.find("LONG"), 4, long_text);
  try {
    parse_level_file("level 1\nscene 1\n" + line + "\n", "levels/level_01.txt");
    // Reached only if the parser throws nothing. FAIL returns from the test at once, so a text
    // wrongly accepted cannot pass unnoticed.
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("'" + std::string(200, 'q') + "...'"), std::string::npos) << what.substr(0, 400);
    // Together with the check above this fixes the cut at exactly 200: that many letters must be
    // there, and a run of 201 must not.
    EXPECT_EQ(what.find(std::string(201, 'q')), std::string::npos);
    // Leaves room for the path, the line and the wording but not for a second quote, since two of
    // 200 letters would already reach 400.
    EXPECT_LT(what.size(), 400u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongTextInALevelFile,
    ::testing::Values(LongTextCase{"builder", "LONG(1, 1)"},
                      LongTextCase{"number", "add_start(LONG, 1)"},
                      LongTextCase{"pixels", "load_down_full(LONG)"},
                      LongTextCase{"condition", "[LONG] add_start(1, 1)"},
                      LongTextCase{"layer", "place_clip(column_vaz, LONG, 1, 2)"},
                      LongTextCase{"clip_field", "place_clip(column_vaz, world_zone, 1, 2, LONG)"},
                      LongTextCase{"number_field", "set(LONG, 1)"},
                      LongTextCase{"skill", "reached_only_through(LONG, 1, 1)"}),
    test::CaseName{});

TEST(LevelFile, AQuoteIsCutBetweenCharactersNotInsideOne) {
  // 199 ASCII letters and then a two-byte letter: the 200th character is kept whole.
  const std::string text = std::string(199, 'q') + "\xC3\xA9" + std::string(50, 'q');
  try {
    parse_level_file("level 1\nscene 1\nadd_start(" + text + ", 1)\n", "f");
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    EXPECT_NE(std::string(e.what()).find(std::string(199, 'q') + "\xC3\xA9...'"), std::string::npos) << e.what();
  }
}

struct BrokenCase {
  std::string name;
  std::string text;
  int line;
  std::string message;  // a part of the message
};

class BrokenLevelFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelFile, IsRefusedNamingTheFileAndLine) {
  const BrokenCase& c = GetParam();
  try {
    parse_level_file(c.text, "levels/level_01.txt");
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(e.path(), "levels/level_01.txt");
    EXPECT_EQ(e.line(), c.line) << e.what();
    const std::string what = e.what();
    // rfind with start position 0 can match only at the beginning, so this demands that the
    // message opens with path, line and colon.
    EXPECT_EQ(what.rfind("levels/level_01.txt:" + std::to_string(c.line) + ": ", 0), 0u) << what;
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
  }
}

// The column limits follow one sum: each later scene loses 17 columns, so in level 1 scene 1 ends
// at 119 and scene 5 at 119 - 4 * 17 = 51. Scene 0 ends at 34, and so does scene 8, which that
// level lacks. A zone is measured by its last column: start 100 and width 30 reach 100 + 30 - 1 =
// 129. The nul_byte text needs its explicit length, because a string made from the bare literal
// would stop before the NUL; 28 characters precede it, so it is the 29th.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelFile,
    ::testing::Values(
        BrokenCase{"empty", "", 1, "no 'level N' line"},
        BrokenCase{"call_before_level", "add_start(1, 1)\n", 1, "must begin with 'level N'"},
        BrokenCase{"call_before_scene", "level 1\nadd_start(1, 1)\n", 2, "before the first 'scene N'"},
        BrokenCase{"level_twice", "level 1\nlevel 2\n", 2, "second 'level'"},
        BrokenCase{"level_not_a_number", "level one\n", 1, "level number"},
        BrokenCase{"scene_twice", "level 1\nscene 1\nscene 1\n", 3, "scene 1 appears twice"},
        BrokenCase{"scene_out_of_range", "level 1\nscene 9\n", 2, "scene number 0..8"},
        BrokenCase{"misspelt_builder", "level 1\nscene 1\nadd_platfrom(1, 2, 3)\n", 3,
                   "unknown builder 'add_platfrom'"},
        BrokenCase{"no_parentheses", "level 1\nscene 1\nadd_start 1 1\n", 3, "expected a call"},
        BrokenCase{"unclosed_call", "level 1\nscene 1\nadd_start(1, 1\n", 3, "expected a call"},
        BrokenCase{"too_few_arguments", "level 1\nscene 1\nadd_platform(1, 2)\n", 3,
                   "add_platform takes 3 arguments, not 2"},
        BrokenCase{"too_many_arguments", "level 1\nscene 1\nadd_start(1, 1, 1)\n", 3, "takes 2 arguments"},
        BrokenCase{"place_clip_short", "level 1\nscene 1\nplace_clip(column_vaz, world_zone, 1)\n", 3,
                   "takes 4 or 5 arguments"},
        BrokenCase{"empty_argument", "level 1\nscene 1\nadd_start(1, )\n", 3, "argument 2 of add_start is empty"},
        BrokenCase{"not_a_number", "level 1\nscene 1\nadd_start(one, 1)\n", 3, "whole number, not 'one'"},
        BrokenCase{"fractional_column", "level 1\nscene 1\nadd_start(1.5, 1)\n", 3, "whole number, not '1.5'"},
        BrokenCase{"trailing_text_in_number", "level 1\nscene 1\nadd_start(1x, 1)\n", 3, "not '1x'"},
        BrokenCase{"row_above_20", "level 1\nscene 1\nadd_platform(1, 4, 21)\n", 3, "is 21, a row lies in 0..20"},
        BrokenCase{"negative_column", "level 1\nscene 1\nadd_start(-1, 1)\n", 3, "a column of scene 1 lies in 0..119"},
        // A level's columns run through its last scene and the closing scene, and one scene on
        // (the screen's width past the closing scene); level 1 has 5 scenes.
        BrokenCase{"platform_far_past_the_level", "level 1\nscene 1\nadd_platform(0, 10000, 3)\n", 3,
                   "argument 2 of add_platform is 10000, a column of scene 1 lies in 0..119"},
        BrokenCase{"column_past_the_level_from_the_last_scene", "level 1\nscene 5\nadd_start(52, 1)\n", 3,
                   "is 52, a column of scene 5 lies in 0..51"},
        BrokenCase{"column_past_a_longer_level", "level 12\nscene 2\nadd_dead_zone(1, 137)\n", 3,
                   "is 137, a column of scene 2 lies in 0..136"},
        BrokenCase{"closing_scene_past_its_margin", "level 1\nscene 0\nadd_platform(1, 35, 2)\n", 3,
                   "is 35, a column of scene 0 lies in 0..34"},
        BrokenCase{"scene_the_level_never_builds", "level 1\nscene 8\nadd_start(35, 1)\n", 3,
                   "is 35, a column of scene 8 lies in 0..34"},
        BrokenCase{"second_pad_past_the_level", "level 1\nscene 1\nadd_tele(3, 1, 500, 1)\n", 3,
                   "argument 3 of add_tele is 500"},
        BrokenCase{"zone_reaching_past_the_level", "level 1\nscene 1\nadd_up_zone(100, 30, 2)\n", 3,
                   "add_up_zone reaches column 129, past column 119, the last of scene 1"},
        BrokenCase{"claim_past_the_level", "level 1\nscene 1\nreached_only_through(um_see, 120, 2)\n", 3,
                   "is 120, a column of scene 1 lies in 0..119"},
        BrokenCase{"finish_past_the_largest_column", "level 20\nscene 7\nadd_finish(10001, 1)\n", 3,
                   "is 10001, a finish lies in 0..10000"},
        BrokenCase{"fish_type_6", "level 1\nscene 1\nadd_fish_line(1, 4, 2, 6)\n", 3, "a fish type is 1..5"},
        BrokenCase{"chest_type_3", "level 1\nscene 1\nadd_chest(1, 1, 3, 1)\n", 3, "a chest type is 1..2"},
        BrokenCase{"chest_id_5", "level 1\nscene 1\nadd_chest(1, 1, 1, 5)\n", 3, "a chest id is 1..4"},
        BrokenCase{"outfit_201", "level 1\nscene 1\nadd_ene(1, 0, 1, 201)\n", 3, "an outfit id is 1..200"},
        BrokenCase{"end_flag_2", "level 1\nscene 1\nload_down_except(1, 4, 2, 0)\n", 3, "an end flag is 0..1"},
        BrokenCase{"window_frame_3", "level 1\nscene 1\nadd_window(1, 1, 3)\n", 3, "a window frame is 1..2"},
        BrokenCase{"zero_width_zone", "level 1\nscene 1\nadd_up_zone(4, 0, 2)\n", 3, "a width lies in 1..10000"},
        BrokenCase{"too_many_cells", too_many_cells(), 2 + max_level_cells / 119 + 1,
                   "the level names more than " + std::to_string(max_level_cells) + " cells"},
        BrokenCase{"too_many_cells_in_one_cell_calls", too_many_single_cells(), 2 + max_level_cells + 1,
                   "the level names more than " + std::to_string(max_level_cells) + " cells"},
        // Line ends of other systems: a lone CR ends a line as LF and CRLF do, and a BOM is skipped.
        BrokenCase{"cr_line_ends", "level 1\rscene 1\rload_down_full(0)\radd_platfrom(1, 2, 3)\r", 4,
                   "unknown builder 'add_platfrom'"},
        BrokenCase{"mixed_line_ends", "level 1\r\nscene 1\rload_down_full(0)\n\r\nadd_platfrom(1, 2, 3)", 5,
                   "unknown builder 'add_platfrom'"},
        BrokenCase{"bom_then_crlf", "\xEF\xBB\xBFlevel 1\r\nscene 1\r\nadd_platfrom(1, 2, 3)\r\n", 3,
                   "unknown builder 'add_platfrom'"},
        BrokenCase{"reversed_platform", "level 1\nscene 1\nadd_platform(9, 3, 2)\n", 3, "the last is smaller"},
        BrokenCase{"huge_pixels", "level 1\nscene 1\nload_down_full(1e300)\n", 3, "number of pixels"},
        BrokenCase{"infinite_pixels", "level 1\nscene 1\nload_down_full(inf)\n", 3, "number of pixels"},
        BrokenCase{"unknown_condition", "level 1\nscene 1\n[xmas] add_start(1, 1)\n", 3, "unknown condition 'xmas'"},
        BrokenCase{"gift_out_of_range", "level 1\nscene 1\n[gift 5] add_gift(1, 1, 1)\n", 3, "gift number 1..4"},
        BrokenCase{"unclosed_condition", "level 1\nscene 1\n[holiday add_start(1, 1)\n", 3, "closing ']'"},
        BrokenCase{"cats_row_late", "level 1\nscene 1\nadd_start(1, 3)\ncats_row(2)\n", 4,
                   "first call of scene 1"},
        BrokenCase{"cats_row_in_scene_2", "level 1\nscene 2\ncats_row(2)\n", 3, "first call of scene 1"},
        BrokenCase{"cats_row_with_condition", "level 1\nscene 1\n[holiday] cats_row(2)\n", 3,
                   "without conditions"},
        BrokenCase{"clip_without_suffix", "level 1\nscene 1\nplace_clip(column, world_zone, 1, 2)\n", 3,
                   "must name a clip"},
        BrokenCase{"unknown_layer", "level 1\nscene 1\nplace_clip(column_vaz, sky_zone, 1, 2)\n", 3,
                   "unknown layer 'sky_zone'"},
        BrokenCase{"unknown_clip_field", "level 1\nscene 1\nplace_clip(column_vaz, world_zone, 1, 2, start_cl)\n",
                   3, "unknown clip field 'start_cl'"},
        BrokenCase{"unknown_number_field", "level 1\nscene 1\nset(game_level, 4)\n", 3,
                   "unknown number field 'game_level'"},
        BrokenCase{"nul_byte", std::string("level 1\nscene 1\nadd_start(1,\0 1)\n", 29), 3, "NUL byte"}),
    test::CaseName{});

}  // namespace
}  // namespace mw::content

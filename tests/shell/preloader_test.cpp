// The preloader's bar and text follow the reported progress.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "shell/load_progress.h"
#include "shell_fixture.h"

namespace mw::test {
namespace {

TEST_F(ShellTest, PreloaderShowsTheLoadProgress) {
  struct Case {
    std::optional<LoadProgress> report;
    int bar;
    const char* text;  // "" when hidden
  };
  // The bar frame is the percentage rounded down and kept within 1 to 100: 999 of 1000 gives 99,
  // and -5 of 1000 gives 1. The 29 of 50 row guards the order of arithmetic, since 29 / 50 * 100
  // in doubles falls just under 58 and would be cut to 57. In the last row the complete flag wins
  // over 1 percent.
  const Case cases[] = {
      // No report yet, or a report of an empty total: "0%".
      {std::nullopt, 1, "0%"},
      {LoadProgress{0, 0, false}, 1, "0%"},
      {LoadProgress{5, 0, false}, 1, "0%"},
      {LoadProgress{NAN, 100, false}, 1, "0%"},
      {LoadProgress{0, NAN, false}, 1, "0%"},
      // Reported: the text is the bar's frame, which is 1 below one percent.
      {LoadProgress{0, 1000, false}, 1, "1%"},
      {LoadProgress{-5, 1000, false}, 1, "1%"},
      {LoadProgress{1, 1000, false}, 1, "1%"},
      {LoadProgress{9, 1000, false}, 1, "1%"},
      {LoadProgress{10, 1000, false}, 1, "1%"},
      {LoadProgress{29, 50, false}, 58, "58%"},
      {LoadProgress{50, 100, false}, 50, "50%"},
      {LoadProgress{999, 1000, false}, 99, "99%"},
      {LoadProgress{100, 100, false}, 100, ""},
      {LoadProgress{1, 100, true}, 100, ""},
  };
  for (const Case& c : cases) {
    // The source is replaced or cleared for each case, so that an earlier report can't leak into
    // the next.
    if (c.report) set_load_progress_source([r = *c.report] { return r; });
    else set_load_progress_source({});
    start_game();
    run_frames(2);
    Ref<MovieClip> preloader = screen();
    EXPECT_EQ(preloader->clip("skala")->current_frame(), c.bar) << c.bar;
    const bool loaded = std::string(c.text).empty();
    EXPECT_EQ(preloader->text_field("tx_tx")->visible(), !loaded);
    if (!loaded) {
      EXPECT_EQ(preloader->text_field("tx_tx")->text(), c.text);
    }
    EXPECT_EQ(preloader->clip("play_cl")->visible(), loaded);
    if (loaded) {
      EXPECT_TRUE(preloader->clip("play_cl")->is_playing());
    }
    // start_game puts a new main clip on the stage for each case, so the old one has to be taken
    // off.
    runtime::stage().remove_child(main.get());
  }
}

TEST_F(ShellTest, PreloaderPlayClipWaitsForTheLoad) {
  LoadProgress progress{10, 100, false};
  // Captured by reference, so that changing progress below changes what the source reports.
  set_load_progress_source([&progress] { return progress; });
  start_game();
  run_frames();
  tap(screen()->clip("play_cl"));
  run_frames(10);
  EXPECT_EQ(main->current_frame(), 1);
  progress.complete = true;
  // A frame runs first so that the preloader can take in the completed load before the tap.
  run_frames();
  tap(screen()->clip("play_cl"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "mem");
}

}  // namespace
}  // namespace mw::test

// --level in-process: once the pack has loaded the game goes through the door to the level screen
// with the cross-screen state the menu and the map would have left, the menu never shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/edit_store_command.h"
#include "app/game_session.h"
#include "platform/services/log.h"
#include "shell/main_timeline.h"
#include "tests/support/trace_capture.h"

namespace mw {
namespace {
namespace fs = std::filesystem;

// A temporary folder with a random name, so that runs do not share saved data. It is deleted with
// the object; copying is off because the first copy destroyed would take the folder from the
// other.
class DataFolder {
 public:
  DataFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("mewrance-direct-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~DataFolder() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

// A data folder holding a started game (what `edit-store SharedObject tuto5=2` leaves).
void start_a_game(const DataFolder& data) {
  Options o;
  o.command = "edit-store";
  o.args = {"SharedObject", "tuto5=2"};
  o.data_dir = data.str();
  std::ostringstream out, err;
  // ASSERT_EQ returns from the function it stands in, which is why this helper returns void.
  ASSERT_EQ(run_edit_store(o, out, err), 0) << err.str();
}

// A start date and whether the game should then be in holiday mode.
struct HolidayCase {
  const char* date;
  bool holiday;
};

class DirectStart : public ::testing::TestWithParam<HolidayCase> {};

TEST_P(DirectStart, GoesThroughTheDoorToTheLevelAsTheMenuAndMapWould) {
  DataFolder data;
  start_a_game(data);
  // The temporary stream closes at the end of the statement, so the script is completely written
  // before the session opens it.
  std::ofstream(data.str() + "/s.txt") << "0 wait-screen loc1 600\n";
  Options o;
  o.headless = true;
  o.data_dir = data.str();
  o.date = GetParam().date;
  o.script_file = data.str() + "/s.txt";
  o.run = RunChoice{false, 1};
  set_log_quiet(true);
  test::TraceCapture trace;
  // Capture begins before the session exists, so a menu or map shown early on would be counted
  // too.
  trace.start();
  GameSession session(o);
  std::string error;
  ASSERT_TRUE(session.start(error)) << error;
  ASSERT_EQ(session.run_headless(), 0);
  trace.stop();
  set_log_quiet(false);

  EXPECT_EQ(Main::location, 1);
  EXPECT_FALSE(Main::boss_mode);
  EXPECT_TRUE(Main::from_map);
  EXPECT_EQ(Main::last_level, 1);
  EXPECT_EQ(Main::holiday_mode, GetParam().holiday) << GetParam().date;
  auto screens = trace.of_kind("screen");
  // ASSERT rather than EXPECT, since the next line indexes the first event.
  ASSERT_EQ(screens.size(), 1u) << "neither the menu nor the map shows";
  EXPECT_EQ(screens[0]["label"], "loc1");
  auto doors = trace.of_kind("door");
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_EQ(doors[0]["frame"], Main::door_frame);
  // The door may come on the same frame as the screen or before it, not after.
  EXPECT_LE(doors[0]["f"], screens[0]["f"]);
}

// The dates sit close to both ends of the holiday: midnight on 25 December is already in, 23:59 on
// 31 January is still in, and the following midnight is out.
INSTANTIATE_TEST_SUITE_P(Dates, DirectStart,
                         ::testing::Values(HolidayCase{"2026-12-24T12:00:00", false}, HolidayCase{"2026-12-25T00:00:00", true},
                                           HolidayCase{"2027-01-31T23:59:00", true}, HolidayCase{"2027-02-01T00:00:00", false}),
                         [](const auto& param_info) {
                           std::string name = param_info.param.date;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so 2026-12-24T12:00:00 becomes 2026_12_24. The time is cut
                           // off, so two cases on one day would clash.
                           return name.substr(0, 10).replace(4, 1, "_").replace(7, 1, "_");
                         });

}  // namespace
}  // namespace mw

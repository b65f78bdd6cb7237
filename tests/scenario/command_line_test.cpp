// The binary's command line: help, bad options, a plain headless run with a trace, the asset
// check and its failure modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_binary.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {
namespace fs = std::filesystem;

// Runs the binary through run_binary and judges it by its exit code and output: 0 for success, 2
// for a bad invocation or a bad asset pack, 3 for a script whose wait ran out. A test that needs a
// data folder or a pack makes it in its own TempDir, so no state passes between tests. The failing
// asset checks spoil a copy of the generated pack, or leave part of it out, and expect the error
// text to name what is wrong.
TEST(CommandLine, HelpListsEveryOption) {
  auto r = run_binary({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  for (const char* opt : {"--headless", "--frames", "--script", "--seed", "--date", "--platform", "--data-dir",
                          "--config-url", "--trace", "--screenshot", "check-assets", "dump-catalogue", "dump-store"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
  // A new player learns the controls and where the saves live.
  for (const char* text : {"UP arrow", "click or tap", "~/.local/share/mewrance", "xvfb-run"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(CommandLine, BadInvocationsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "x"}, {"--bogus"}, {"launch-rockets"}, {"--screenshot", "12"},
      {"--headless", "--date", "yesterday"}};
  for (const auto& args : cases) {
    auto r = run_binary(args);
    EXPECT_EQ(r.exit_code, 2) << args[0];
    EXPECT_FALSE(r.err.empty()) << args[0];
  }
}

TEST(CommandLine, HeadlessRunPrintsJsonLines) {
  TempDir data;
  auto r = run_binary({"--headless", "--frames", "120", "--trace", "-", "--data-dir", data.path()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto lines = parse_trace(r.out);
  ASSERT_FALSE(lines.empty());
  // Starting at 0 makes a negative first frame fail too; the check in the loop lets several lines
  // share a frame but none go back.
  long long last = 0;
  for (auto& l : lines) {
    // Must come before the reads below: on a non-const json, operator[] adds a missing key as
    // null, and get would then throw instead of showing the line.
    ASSERT_TRUE(l.contains("f") && l.contains("ev")) << l.dump();
    EXPECT_GE(l["f"].get<long long>(), last);
    last = l["f"].get<long long>();
  }
  // The lines are in order, so the last frame is also the greatest: a run of 120 frames may trace
  // nothing beyond 120.
  EXPECT_LE(last, 120);
}

TEST(CommandLine, ScriptThatWaitsForAMissingScreenExitsWithThree) {
  TempDir dir;
  // No screen has this label, so the wait can only end by reaching its limit of 30.
  write_file(dir.path() + "/s.txt", "0 wait-screen no_such_screen 30\n");
  auto r = run_binary({"--headless", "--script", dir.path() + "/s.txt", "--data-dir", dir.path()});
  EXPECT_EQ(r.exit_code, 3);
}

TEST(CheckAssets, GeneratedPackPasses) {
  auto r = run_binary({"check-assets", MEWRANCE_GAME_PACK});
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

// A copy of the game pack with one edit applied to its Animation.json.
void copy_pack_with_edit(const std::string& to, const std::function<void(nlohmann::json&)>& edit) {
  // The edit works on a copy because the other tests read the same generated pack.
  fs::copy(MEWRANCE_GAME_PACK, to, fs::copy_options::recursive);
  auto anim = nlohmann::json::parse(read_file(to + "/Animation.json"));
  edit(anim);
  write_file(to + "/Animation.json", anim.dump());
}

TEST(CheckAssets, RemovedSymbolOrLabelFailsNamingIt) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
  };
  const std::vector<Case> cases = {
      {"door_cl",
       [](nlohmann::json& a) {
         auto& symbols = a["SD"]["S"];
         // erase invalidates the iterator, so the loop has to break right after it.
         for (auto it = symbols.begin(); it != symbols.end(); ++it)
           if ((*it)["SN"] == "door_cl") { symbols.erase(it); break; }
         // Drop the placements too, so the pack itself stays loadable and the check must catch it.
         for (auto& layer : a["AN"]["TL"]["L"])
           for (auto& fr : layer["FR"]) {
             auto& els = fr["E"];
             // erase returns the next element, so the step is either that or e + 1, and end() is
             // read anew on each pass. The contains test guards elements without an SI key, to
             // which operator[] would add a null one.
             for (auto e = els.begin(); e != els.end();)
               e = (e->contains("SI") && (*e)["SI"]["SN"] == "door_cl") ? els.erase(e) : e + 1;
           }
       }},
      {"map_frame",
       [](nlohmann::json& a) {
         // Only the label key goes; the frame stays in its layer, so just the lookup by name can
         // fail.
         for (auto& layer : a["AN"]["TL"]["L"])
           for (auto& fr : layer["FR"])
             if (fr.contains("N") && fr["N"] == "map_frame") fr.erase("N");
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string pack = dir.path() + "/pack";
    copy_pack_with_edit(pack, c.edit);
    auto r = run_binary({"check-assets", pack});
    EXPECT_EQ(r.exit_code, 2) << c.what;
    EXPECT_NE(r.err.find(c.what), std::string::npos) << c.what << ": " << r.err;
  }
}

TEST(CheckAssets, MissingOrMalformedPackFailsNamingTheFile) {
  TempDir dir;
  auto no_folder = run_binary({"check-assets", dir.path() + "/nothing"});
  EXPECT_EQ(no_folder.exit_code, 2);
  EXPECT_NE(no_folder.err.find("nothing"), std::string::npos) << no_folder.err;

  fs::create_directory(dir.path() + "/empty");
  auto no_file = run_binary({"check-assets", dir.path() + "/empty"});
  EXPECT_EQ(no_file.exit_code, 2);
  EXPECT_NE(no_file.err.find("Animation.json"), std::string::npos) << no_file.err;

  std::string pack = dir.path() + "/pack";
  fs::copy(MEWRANCE_GAME_PACK, pack, fs::copy_options::recursive);
  // The array and the object are never closed, so the file exists but can't be parsed, unlike the
  // empty folder above.
  write_file(pack + "/Animation.json", "{\"AN\": [");
  auto bad = run_binary({"check-assets", pack});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.err.find("Animation.json"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST(CommandLine, ScriptedLifecycleEventsReachTheApp) {
  TempDir dir;
  // A + counts from the step before: deactivate at 5, then activate at 5 + 10 = 15, the frames
  // checked below.
  write_file(dir.path() + "/s.txt", "5 deactivate\n+10 activate\n+1 quit\n");
  auto r = run_binary({"--headless", "--script", dir.path() + "/s.txt", "--trace", "-", "--data-dir", dir.path()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto app = of_kind(parse_trace(r.out), "app");
  ASSERT_EQ(app.size(), 2u);
  EXPECT_EQ(app[0]["event"], "deactivate");
  EXPECT_EQ(app[0]["f"], 5);
  EXPECT_EQ(app[1]["event"], "activate");
  EXPECT_EQ(app[1]["f"], 15);
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST(DumpStore, AStoreNeverWrittenIsEmptyAndStaysUncreated) {
  TempDir dir;
  auto r = run_binary({"dump-store", "SharedObject", "--data-dir", dir.path()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "{}\n");
  // Reading a store must leave no file behind, or a mere dump would make a new player's folder
  // look used.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// No name and two names are both usage errors, with the same exit code as the bad invocations
// above.
TEST(DumpStore, NeedsExactlyOneName) {
  TempDir dir;
  EXPECT_EQ(run_binary({"dump-store", "--data-dir", dir.path()}).exit_code, 2);
  EXPECT_EQ(run_binary({"dump-store", "a", "b", "--data-dir", dir.path()}).exit_code, 2);
}

}  // namespace
}  // namespace mw::test

/*
 * Tests the loader that turns a folder of animation JSON, sprite sheet, manifest, fonts and sounds
 * into an AssetPack. Most tests begin with base_files(), a small valid pack held as a map from
 * file name to bytes, change some entries, write them to a temporary folder and load it. They then
 * compare the model, or look for parts of the error message. Many edits find their place by exact
 * text in the fixture strings, so changing the spelling of a fixture can break cases far below it.
 */
#include "platform/pack/asset_pack_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/platform/asset_test_util.h"

namespace mw {
namespace {

using test::TempDir;

// One small animation in the short key style: Main (two layers, a label on each) places the
// clip `door`, which places the graphic `leaf` rotated, at half alpha; a sprite on Main too.
const char* short_animation = R"({"AN":{"N":"t","SN":"Main","TL":{"L":[
  {"LN":"top","FR":[{"I":0,"DU":2,"N":"start","E":[{"SI":{"SN":"door","IN":"door_cl","ST":"MC","FF":0,"LP":"LP",
    "M3D":[1,0,0,0,0,1,0,0,0,0,1,0,5,6,0,1]}}]}]},
  {"LN":"bottom","FR":[{"I":0,"DU":1,"E":[{"ASI":{"N":"box","M3D":[2,0,0,0,0,2,0,0,0,0,1,0,0,0,0,1]}}]},
    {"I":1,"DU":2,"N":"second","E":[]}]}]}},
 "SD":{"S":[
  {"SN":"door","TL":{"L":[{"LN":"door","FR":[{"I":0,"DU":3,"E":[{"SI":{"SN":"leaf","IN":"a","ST":"G","FF":1,"LP":"SF",
    "M3D":[0,1,0,0,-1,0,0,0,0,0,1,0,0,0,0,1],"C":{"M":"CA","AM":0.5}}}]}]}]}},
  {"SN":"leaf","TL":{"L":[{"LN":"art","FR":[{"I":0,"DU":2,"E":[{"ASI":{"N":"box","M3D":[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1]}}]}]}]}}]}})";

// The same animation in the long key style, with Matrix3D as objects.
const char* long_animation = R"({"ANIMATION":{"name":"t","SYMBOL_name":"Main","TIMELINE":{"LAYERS":[
  {"Layer_name":"top","Frames":[{"index":0,"duration":2,"name":"start","elements":[{"SYMBOL_Instance":{
    "SYMBOL_name":"door","Instance_Name":"door_cl","symbolType":"movieclip","firstFrame":0,"loop":"loop",
    "Matrix3D":{"m00":1,"m01":0,"m10":0,"m11":1,"m30":5,"m31":6}}}]}]},
  {"Layer_name":"bottom","Frames":[{"index":0,"duration":1,"elements":[{"ATLAS_SPRITE_instance":{"name":"box",
    "Matrix3D":[2,0,0,0,0,2,0,0,0,0,1,0,0,0,0,1]}}]},{"index":1,"duration":2,"name":"second","elements":[]}]}]}},
 "SYMBOL_DICTIONARY":{"Symbols":[
  {"SYMBOL_name":"door","TIMELINE":{"LAYERS":[{"Layer_name":"door","Frames":[{"index":0,"duration":3,"elements":[
    {"SYMBOL_Instance":{"SYMBOL_name":"leaf","Instance_Name":"a","symbolType":"graphic","firstFrame":1,
     "loop":"singleframe","Matrix3D":{"m00":0,"m01":1,"m10":-1,"m11":0},"color":{"mode":"Alpha","alphaMultiplier":0.5}}}]}]}]}},
  {"SYMBOL_name":"leaf","TIMELINE":{"LAYERS":[{"Layer_name":"art","Frames":[{"index":0,"duration":2,"elements":[
    {"ATLAS_SPRITE_instance":{"name":"box"}}]}]}]}}]}})";

// The sprite fits its 16 by 16 sheet: 2 + 10 = 12 across and 2 + 12 = 14 down. The error case that
// widens it to 15 reaches 17 and must be refused.
const char* spritemap = R"({"ATLAS":{"SPRITES":[{"SPRITE":{"name":"box","x":2,"y":2,"w":10,"h":12,"rotated":false}}]},
  "meta":{"image":"spritemap1.png","size":{"w":16,"h":16}}})";

// Main has 3 frames in the fixture, so the action on frame 3 sits on its last one, and its label
// 'start' exists there. The error cases push each of these one step too far.
const char* manifest = R"({"version":1,"stage":{"width":320,"height":200,"frame_rate":40},
  "fonts":[{"id":"sans","file":"fonts/a.ttf"}],
  "sounds":{"ping_zvuk":{"file":"sounds/ping.wav"}},
  "symbols":{"Main":{"class":"Main","actions":[{"frame":1,"do":"stop"},{"frame":3,"do":"goto_and_play","label":"start"}]},
    "door":{"class":"Door","hit_box":{"x":-1,"y":-2,"w":30,"h":40},
      "texts":[{"name":"tx","box":{"x":1,"y":2,"w":50,"h":20},"size":12,"color":"#FF8000","align":"right","text":"hi",
                "last_frame":2}]}}})";

using Files = std::map<std::string, std::string>;

// Returns a fresh map each time, so a test can change or erase entries without touching another
// test. The image and font bytes are mere placeholders, while the sound is a real WAV whose 250
// comes back as length_ms.
Files base_files(const char* animation) {
  return {{"Animation.json", animation}, {"spritemap1.json", spritemap}, {"spritemap1.png", "png"},
          {"manifest.json", manifest},   {"fonts/a.ttf", "ttf"},        {"sounds/ping.wav", test::wav_bytes(1000, 250)}};
}

// Writes the given files and removes none, so a folder used before keeps its older files.
AssetPack load_files(const TempDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.write(name, bytes);
  return load_asset_pack(dir.str());
}

// Replaces the first match and no others. If the text is not there the test is marked as failed
// and the string comes back unchanged, so an edit that no longer fits the fixture cannot pass
// unnoticed.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(AssetPackLoader, LongAndShortKeysGiveTheSameModel) {
  TempDir a, b;
  AssetPack from_short = load_files(a, base_files(short_animation));
  AssetPack from_long = load_files(b, base_files(long_animation));
  // The two fixtures also differ in detail: the long one gives matrices as objects with some cells
  // left out, and leaf's sprite has no matrix at all where the short one spells out the identity.
  // Equal descriptions show that missing cells and matrices are filled in from the identity.
  EXPECT_EQ(test::describe(from_short), test::describe(from_long));

  // And the model is what the fixture says.
  const Symbol& main = *from_short.symbol("Main");
  // The longest layer decides: top ends at 0 + 2 = 2 and bottom at 1 + 2 = 3.
  EXPECT_EQ(main.total_frames, 3);
  ASSERT_EQ(main.layers.size(), 2u);
  EXPECT_EQ(main.layers[0].name, "bottom");  // stored bottom to top
  const Keyframe& door = main.layers[1].keyframes.at(0);
  // Frame indexes in the file count from 0 and the model counts from 1, so index 0 becomes start
  // 1. The same shift turns the leaf's first frame 1 into 2.
  EXPECT_EQ(door.start, 1);
  EXPECT_EQ(door.duration, 2);
  EXPECT_EQ(door.element->instance_name, "door_cl");
  // The flat matrix keeps six of the 16 numbers, those at positions 0, 1, 4, 5, 12 and 13, which
  // are 1, 0, 0, 1, 5, 6 here.
  EXPECT_EQ(door.element->matrix, (Matrix{1, 0, 0, 1, 5, 6}));
  EXPECT_EQ(main.layers[0].keyframes.at(1).start, 2);
  // An empty element list still gives a keyframe, one that holds no element.
  EXPECT_FALSE(main.layers[0].keyframes.at(1).element);
  const Element& leaf = *from_short.symbol("door")->layers.at(0).keyframes.at(0).element;
  EXPECT_TRUE(leaf.graphic);
  EXPECT_EQ(leaf.first_frame, 2);
  EXPECT_EQ(leaf.loop, Element::Loop::single_frame);
  EXPECT_EQ(leaf.matrix, (Matrix{0, 1, -1, 0, 0, 0}));
  EXPECT_EQ(leaf.alpha, 0.5);
  EXPECT_EQ(from_short.stage_width, 320);
  EXPECT_EQ(from_short.frame_rate, 40);
  EXPECT_EQ(from_short.sound("ping_zvuk")->length_ms, 250);
  EXPECT_EQ(from_short.symbol("door")->texts.at(0).color, 0xFF8000u);
  EXPECT_EQ(from_short.symbol("door")->class_name, "Door");
}

// One way to break the valid pack, and the texts that the error message must contain. The parts
// are searched for separately, so the wording between them may change.
struct ErrorCase {
  const char* name;
  std::function<void(Files&)> change;
  std::vector<std::string> message_has;  // the file, the symbol and the fault
};

// An unknown file name makes f[file] an empty string, in which the text is not found, so a
// misspelt name fails the test too.
void edit(Files& f, const std::string& file, const std::string& from, const std::string& to) {
  f[file] = replaced(f[file], from, to);
}

// Every case starts from the short-key fixture and makes one fault. The list is built on the first
// call and then shared, so callers get a const reference.
const std::vector<ErrorCase>& error_cases() {
  static const std::vector<ErrorCase> cases = {
      {"missing animation", [](Files& f) { f.erase("Animation.json"); }, {"Animation.json", "missing file"}},
      {"missing manifest", [](Files& f) { f.erase("manifest.json"); }, {"manifest.json", "missing file"}},
      {"bad json", [](Files& f) { edit(f, "Animation.json", R"("LN":"top",)", R"("LN":"top" )"); },
       {"Animation.json", "bad JSON", "line 2"}},
      {"deep nesting", [](Files& f) { f["manifest.json"] = std::string(5000, '[') + std::string(5000, ']'); },
       {"manifest.json", "nested deeper"}},
      {"unknown symbol", [](Files& f) { edit(f, "Animation.json", R"("SN":"leaf","IN")", R"("SN":"lef","IN")"); },
       {"Animation.json", "symbol 'door'", "unknown symbol 'lef'"}},
      {"unknown sprite", [](Files& f) { edit(f, "Animation.json", R"({"N":"box","M3D":[2)", R"({"N":"bx","M3D":[2)"); },
       {"Animation.json", "symbol 'Main'", "unknown sprite 'bx'"}},
      {"negative index", [](Files& f) { edit(f, "Animation.json", R"("I":0,"DU":3)", R"("I":-1,"DU":3)"); },
       {"Animation.json", "symbol 'door'", "'I'", "-1"}},
      {"zero duration", [](Files& f) { edit(f, "Animation.json", R"("I":0,"DU":3)", R"("I":0,"DU":0)"); },
       {"Animation.json", "symbol 'door'", "'DU'"}},
      {"overlapping keyframes", [](Files& f) { edit(f, "Animation.json", R"("I":1,"DU":2,"N":"second")", R"("I":0,"DU":2,"N":"second")"); },
       {"Animation.json", "symbol 'Main'", "layer 'bottom'", "overlaps"}},
      {"frames past the cap", [](Files& f) { edit(f, "Animation.json", R"("I":0,"DU":3)", R"("I":99999,"DU":2)"); },
       {"Animation.json", "symbol 'door'", "100000"}},
      {"huge number", [](Files& f) { edit(f, "Animation.json", R"("I":0,"DU":3)", R"("I":1e300,"DU":3)"); },
       {"Animation.json", "symbol 'door'", "'I'"}},
      {"wrong type", [](Files& f) { edit(f, "Animation.json", R"("I":0,"DU":3)", R"("I":0,"DU":"3")"); },
       {"Animation.json", "symbol 'door'", "'DU' must be a number"}},
      {"wrong container type", [](Files& f) { edit(f, "Animation.json", R"("SD":{"S":[)", R"("SD":{"S":[7,)"); },
       {"Animation.json", "'symbol' must be an object"}},
      {"short matrix", [](Files& f) { edit(f, "Animation.json", "[0,1,0,0,-1,0,0,0,0,0,1,0,0,0,0,1]", "[0,1]"); },
       {"Animation.json", "symbol 'door'", "16 numbers"}},
      {"symbol inside itself", [](Files& f) { edit(f, "Animation.json", R"("SN":"leaf","IN")", R"("SN":"door","IN")"); },
       {"Animation.json", "symbol 'door'", "contain"}},
      {"symbol defined twice", [](Files& f) { edit(f, "Animation.json", R"({"SN":"leaf","TL")", R"({"SN":"door","TL")"); },
       {"Animation.json", "symbol 'door'", "twice"}},
      {"sprite outside its atlas", [](Files& f) { edit(f, "spritemap1.json", R"("w":10)", R"("w":15)"); },
       {"spritemap1.json", "sprite 'box'", "outside"}},
      {"atlas image missing", [](Files& f) { f.erase("spritemap1.png"); }, {"spritemap1.json", "spritemap1.png", "missing"}},
      {"manifest names a ghost symbol", [](Files& f) { edit(f, "manifest.json", R"("door":{)", R"("ghost":{)"); },
       {"manifest.json", "symbol 'ghost'", "no such symbol"}},
      {"action past the last frame", [](Files& f) { edit(f, "manifest.json", R"({"frame":3,)", R"({"frame":4,)"); },
       {"manifest.json", "symbol 'Main'", "'frame'"}},
      {"goto an unknown label", [](Files& f) { edit(f, "manifest.json", R"("label":"start")", R"("label":"nowhere")"); },
       {"manifest.json", "symbol 'Main'", "unknown label 'nowhere'"}},
      {"class linked twice", [](Files& f) { edit(f, "manifest.json", R"("class":"Door")", R"("class":"Main")"); },
       {"manifest.json", "symbol 'door'", "class 'Main'"}},
      {"text of an unknown font", [](Files& f) { edit(f, "manifest.json", R"("size":12)", R"("font":"serif","size":12)"); },
       {"manifest.json", "symbol 'door'", "text field 'tx'", "unknown font 'serif'"}},
      {"bad colour", [](Files& f) { edit(f, "manifest.json", "#FF8000", "orange"); },
       {"manifest.json", "symbol 'door'", "colour"}},
      {"sound file missing", [](Files& f) { f.erase("sounds/ping.wav"); }, {"manifest.json", "sound 'ping_zvuk'", "missing file"}},
      {"sound not a wav", [](Files& f) { f["sounds/ping.wav"] = "RIFF junk"; }, {"manifest.json", "sound 'ping_zvuk'", "RIFF"}},
      {"path leaving the pack", [](Files& f) { edit(f, "manifest.json", "sounds/ping.wav", "../ping.wav"); },
       {"manifest.json", "sound 'ping_zvuk'", "inside the pack"}},
      {"unknown manifest version", [](Files& f) { edit(f, "manifest.json", R"("version":1)", R"("version":2)"); },
       {"manifest.json", "version 2"}},
  };
  return cases;
}

TEST(AssetPackLoader, ErrorsNameTheFileAndTheSymbol) {
  for (const ErrorCase& c : error_cases()) {
    SCOPED_TRACE(c.name);
    Files files = base_files(short_animation);
    c.change(files);
    // Each case needs its own folder: load_files() deletes nothing, so in a shared one the cases
    // that erase a file would still find the copy written by the case before.
    TempDir dir;
    try {
      load_files(dir, files);
      // Reached when the damaged pack loads without an error. An exception of another type is not
      // caught here and fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const AssetPackError& e) {
      for (const std::string& part : c.message_has) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

// Every cut and many byte changes of each JSON file: the load either works or throws an
// AssetPackError (the sanitizer build catches anything worse).
TEST(AssetPackLoader, DamagedFilesNeverGetPastTheChecks) {
  TempDir dir;
  Files files = base_files(short_animation);
  // The intact files go to disk once. The variants are passed in memory below, so the many loads
  // need no rewriting of the folder.
  for (const auto& [name, bytes] : files) dir.write(name, bytes);
  // The fixed seed repeats the same damage on every run of a build, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  for (const char* damaged : {"Animation.json", "spritemap1.json", "manifest.json"}) {
    SCOPED_TRACE(damaged);
    const std::string original = files[damaged];
    std::vector<std::string> variants;
    // Cuts run from the empty text to one character short of the whole, so the intact file is not
    // among them.
    for (std::size_t cut = 0; cut < original.size(); ++cut) variants.push_back(original.substr(0, cut));
    const std::string replacements[] = {"0", "-1", "1e400", "\"", "[", "{}", "null", "99999999999"};
    for (int i = 0; i < 300; ++i) {
      std::string v = original;
      // Overwrites one to three characters at a random place, and replace() shortens the count by
      // itself near the end. The new pieces mix structure, wrong types and numbers that are
      // negative or too large. Some results are still valid JSON, which is why a successful load
      // counts as a pass.
      v.replace(random() % v.size(), 1 + random() % 3, replacements[random() % std::size(replacements)]);
      variants.push_back(v);
    }
    for (const std::string& v : variants) {
      PackFiles json;
      // All JSON files are handed over, with just the damaged one swapped, so the loader gets past
      // the files before it.
      for (const auto& [name, bytes] : files)
        if (is_pack_json(name)) json.emplace(name, name == damaged ? v : bytes);
      try {
        load_asset_pack_from_files(dir.str(), json);
      } catch (const AssetPackError&) {
      }
    }
  }
}

TEST(AssetPackLoader, MissingFolderIsAnError) {
  EXPECT_THROW(load_asset_pack("/nonexistent/mewrance-pack"), AssetPackError);
}

// Layers of one keyframe span each: Main's layer "l" with the given frames (short keys).
AssetPack load_layer(const std::string& frames) {
  // Symbols a and b have no layers; they exist so that the instances in the frames refer to
  // something known. The manifest is cut to its version because the usual one names 'door', which
  // this animation lacks and the loader would reject.
  Files files = base_files(short_animation);
  files["Animation.json"] =
      R"({"AN":{"SN":"Main","TL":{"L":[{"LN":"l","FR":[)" + frames + R"(]}]}},"SD":{"S":[
      {"SN":"a","TL":{"L":[]}},{"SN":"b","TL":{"L":[]}}]}})";
  files["manifest.json"] = R"({"version":1})";
  TempDir dir;
  return load_files(dir, files);
}

// A symbol instance with just a symbol and an instance name, the two things that the run tests
// vary.
std::string si(const std::string& symbol, const std::string& instance) {
  return R"({"SI":{"SN":")" + symbol + R"(","IN":")" + instance + R"("}})";
}

// The index counts from 0, as in the file. The element text goes between the brackets as it is, so
// an empty string gives an empty keyframe and a comma-joined list gives several elements.
std::string frame(int index, int duration, const std::string& element) {
  return R"({"I":)" + std::to_string(index) + R"(,"DU":)" + std::to_string(duration) + R"(,"E":[)" + element + "]}";
}

// A run number marks keyframes that show one continuing instance. It carries on while symbol and
// name stay the same and each keyframe starts where the last one ended.
TEST(AssetPackLoader, RunsFollowTheIdentityRule) {
  struct Case {
    const char* name;
    std::string frames;
    std::vector<int> runs;
  };
  // Runs count from 0 and an empty keyframe gets -1 without using up a number, so the instance
  // after it is run 1. In the gap case the first keyframe covers index 0 and the next starts at 3,
  // so the same symbol and name still begin a new run.
  std::vector<Case> cases = {
      {"same symbol and name without a gap", frame(0, 1, si("a", "x")) + "," + frame(1, 2, si("a", "x")) + "," + frame(3, 1, si("a", "x")), {0, 0, 0}},
      {"another symbol ends the run", frame(0, 1, si("a", "x")) + "," + frame(1, 1, si("b", "x")) + "," + frame(2, 1, si("b", "x")), {0, 1, 1}},
      {"another name ends the run", frame(0, 1, si("a", "x")) + "," + frame(1, 1, si("a", "y")), {0, 1}},
      {"an empty keyframe ends the run", frame(0, 1, si("a", "x")) + "," + frame(1, 1, "") + "," + frame(2, 1, si("a", "x")), {0, -1, 1}},
      {"a gap ends the run", frame(0, 1, si("a", "x")) + "," + frame(3, 1, si("a", "x")), {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetPack pack = load_layer(c.frames);
    std::vector<int> runs;
    for (const Keyframe& k : pack.symbol("Main")->layers.at(0).keyframes) runs.push_back(k.run);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(AssetPackLoader, KeyframesWithSeveralElementsSplitIntoLayers) {
  // The first keyframe lists two elements and the second lists one. The first listed goes to the
  // lower layer, where 'lower' continues as one run, and the extra layer gets an empty keyframe
  // where the second has nothing for it.
  AssetPack pack = load_layer(frame(0, 2, si("a", "lower") + "," + si("b", "upper")) + "," + frame(2, 1, si("a", "lower")));
  const Symbol& main = *pack.symbol("Main");
  ASSERT_EQ(main.layers.size(), 2u);
  EXPECT_EQ(main.layers[0].keyframes[0].element->instance_name, "lower");
  EXPECT_EQ(main.layers[0].keyframes[0].run, main.layers[0].keyframes[1].run);
  EXPECT_EQ(main.layers[1].keyframes[0].element->instance_name, "upper");
  EXPECT_FALSE(main.layers[1].keyframes[1].element);
  EXPECT_EQ(main.total_frames, 3);
}

TEST(AssetPackLoader, LabelsInFrameOrderAndTheFirstOfDuplicatesWins) {
  Files files = base_files(short_animation);
  // 'twice' is on index 6 of the upper layer and index 0 of the lower one. The earlier frame wins,
  // not the layer listed first, so it is frame 1. 'late' and 'same_frame' share frame 5 and keep
  // the order of their layers. The last keyframe, at index 6, makes 7 frames.
  files["Animation.json"] = R"({"AN":{"SN":"Main","TL":{"L":[
    {"LN":"upper","FR":[{"I":4,"DU":1,"N":"late"},{"I":6,"DU":1,"N":"twice"}]},
    {"LN":"lower","FR":[{"I":0,"DU":1,"N":"twice"},{"I":2,"DU":1,"N":"mid"},{"I":4,"DU":1,"N":"same_frame"}]}]}}})";
  files["manifest.json"] = R"({"version":1})";
  // These layers place no sprites, so the pack loads without a sprite sheet description.
  files.erase("spritemap1.json");
  TempDir dir;
  AssetPack pack = load_files(dir, files);
  const Symbol& main = *pack.symbol("Main");
  std::vector<std::pair<std::string, int>> expected = {{"twice", 1}, {"mid", 3}, {"late", 5}, {"same_frame", 5}};
  EXPECT_EQ(main.labels, expected);
  EXPECT_EQ(main.label_frame("twice"), 1);
  EXPECT_EQ(main.total_frames, 7);
}

TEST(AssetPackLoader, FromMemoryMatchesFromDisk) {
  TempDir dir;
  Files files = base_files(short_animation);
  AssetPack from_disk = load_files(dir, files);
  // Only the JSON comes from memory. The image, font and sound are still looked up in dir, which
  // load_files() has filled above.
  PackFiles json_only;
  for (const auto& [name, bytes] : files)
    if (is_pack_json(name)) json_only.emplace(name, bytes);
  EXPECT_EQ(test::describe(load_asset_pack_from_files(dir.str(), json_only)), test::describe(from_disk));
}

TEST(AssetPackLoader, GeneratedTestPack) {
  AssetPack pack = load_asset_pack(MEWRANCE_TEST_PACK);
  const Symbol& main = *pack.symbol("Main");
  EXPECT_EQ(pack.main_symbol, "Main");
  EXPECT_EQ(pack.stage_width, 200);
  EXPECT_EQ(main.class_name, "Main");
  EXPECT_EQ(main.total_frames, 8);
  EXPECT_EQ(main.label_frame("middle"), 5);
  // Actions are keyed by frame, counted from 1, so at(1) is the first frame.
  EXPECT_EQ(main.actions.at(1).at(0).kind, FrameAction::Kind::stop);
  EXPECT_EQ(main.actions.at(8).at(0).label, "middle");

  // walker: a tween of t_box over 1..3 (one run), t_dot on 4 (new run), empty 5, t_dot on 6 (new run).
  const Layer* walker = nullptr;
  for (const Layer& l : main.layers)
    if (l.name == "walker") walker = &l;
  ASSERT_NE(walker, nullptr);
  std::vector<std::tuple<int, std::string, int>> keys;
  // Reading k.element relies on every walker keyframe having one. Frame 5 must therefore be a gap
  // in the list, not an empty keyframe, and the expected keys go from 4 straight to 6.
  for (const Keyframe& k : walker->keyframes) keys.emplace_back(k.start, k.element->symbol, k.run);
  // Runs are compared relative to the first one, so the test does not depend on the number at
  // which this layer's runs begin.
  int r = std::get<2>(keys.at(0));
  std::vector<std::tuple<int, std::string, int>> expected = {
      {1, "t_box", r}, {2, "t_box", r}, {3, "t_box", r}, {4, "t_dot", r + 1}, {6, "t_dot", r + 2}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(walker->keyframes.at(1).element->matrix.tx, 20);

  const Symbol& outer = *pack.symbol("t_outer");
  EXPECT_EQ(outer.class_name, "TestOuter");
  EXPECT_EQ(outer.hit_box, (Rect{-50, -30, 100, 60}));
  ASSERT_EQ(outer.texts.size(), 1u);
  EXPECT_EQ(outer.texts[0].instance_name, "label_tx");
  EXPECT_EQ(outer.texts[0].last_frame, 2);
  EXPECT_EQ(outer.actions.at(3).at(0).kind, FrameAction::Kind::goto_and_stop);
  std::map<std::string, Element> placed;
  // Copies the first element of each layer under the layer's name, so the checks below do not
  // depend on layer order. A missing name would give a default Element and fail the comparisons.
  for (const Layer& l : outer.layers) placed[l.name] = *l.keyframes.at(0).element;
  EXPECT_EQ(placed["inner"].matrix, (Matrix{0, 1, -1, 0, 0, 0}));   // rotated 90 degrees
  EXPECT_EQ(placed["mirror"].matrix, (Matrix{-1, 0, 0, 2, 20, 0}));  // mirrored, stretched
  EXPECT_EQ(placed["mirror"].alpha, 0.5);
  EXPECT_TRUE(placed["still"].graphic);
  EXPECT_EQ(placed["still"].loop, Element::Loop::single_frame);
  EXPECT_EQ(placed["still"].first_frame, 2);
  EXPECT_EQ(pack.symbol("t_dot")->total_frames, 1);
  EXPECT_EQ(pack.symbol("t_box")->layers.at(1).keyframes.at(0).element->instance_name, "leaf");
  EXPECT_EQ(pack.sound("test_zvuk")->length_ms, 50);
  EXPECT_NE(pack.sprite("box"), nullptr);
  ASSERT_EQ(pack.fonts.size(), 1u);
}

}  // namespace
}  // namespace mw

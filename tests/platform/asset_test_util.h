/*
 * Gives tests a scratch folder, sound bytes to put in it and a way to compare what was loaded. A
 * test writes files through TempDir, lets a loader read the folder named by str(), and compares
 * the describe() texts of two packs. Asset paths are printed relative to each pack's own folder,
 * so packs loaded from different places can still give equal text.
 */
#pragma once
// Helpers for asset pack tests: a temporary pack folder and a text form of a loaded pack that
// two packs can be compared by.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "platform/pack/asset_pack.h"

namespace mw::test {

// A fresh folder under the system temp folder, removed again at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    // Two random numbers in the name keep tests running at the same time out of each other's
    // folders.
    path_ = std::filesystem::temp_directory_path() / ("mewrance-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error_code, a failed removal does not throw; an exception leaving a destructor would
    // end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would share the folder, and the first of the two to be destroyed would delete the
  // other's files.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string str() const { return path_.string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so a reader can open the file once
    // write() returns.
    std::ofstream(p, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

// A 16-bit mono PCM WAV of `samples` silent samples at `rate`.
inline std::string wav_bytes(std::uint32_t rate, std::uint32_t samples) {
  std::string s;
  // Low byte first, as WAV requires: 1000 (0x3E8) becomes E8 03 00 00.
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF); };
  auto u16 = [&](std::uint32_t v) { for (int i = 0; i < 2; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF); };
  s += "RIFF";
  // Counts the bytes after this field: 10 samples give 56 here, 20 for the data chunk and 64 for
  // the whole file.
  u32(36 + samples * 2);
  s += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  s += "data";
  u32(samples * 2);
  s.append(samples * 2, '\0');
  return s;
}

inline std::ostream& operator<<(std::ostream& o, const Matrix& m) {
  return o << "[" << m.a << " " << m.b << " " << m.c << " " << m.d << " " << m.tx << " " << m.ty << "]";
}

// Everything the loader fills in, one line per item, paths relative to the pack folder.
inline std::string describe(const AssetPack& pack) {
  std::ostringstream o;
  // Works on the path text alone, so the file need not exist; forward slashes keep the result
  // equal across platforms.
  auto rel = [&](const std::string& p) { return std::filesystem::path(p).lexically_relative(pack.dir).generic_string(); };
  o << "main " << pack.main_symbol << " stage " << pack.stage_width << "x" << pack.stage_height << "@" << pack.frame_rate << "\n";
  for (const auto& [name, s] : pack.symbols) {
    o << "symbol " << name << " frames " << s.total_frames << " class " << s.class_name << "\n";
    for (const auto& [label, frame] : s.labels) o << " label " << label << " " << frame << "\n";
    for (const auto& [frame, actions] : s.actions)
      for (const FrameAction& a : actions) o << " action " << frame << " " << static_cast<int>(a.kind) << " " << a.label << "\n";
    for (const Layer& l : s.layers) {
      o << " layer " << l.name << "\n";
      for (const Keyframe& k : l.keyframes) {
        o << "  key " << k.start << "+" << k.duration << " run " << k.run;
        // A keyframe without an element still gets its line, ending after the run id.
        if (const auto& e = k.element)
          o << " " << (e->kind == Element::Kind::sprite ? "sprite " : "symbol ") << e->symbol << " '" << e->instance_name
            << "' graphic " << e->graphic << " ff " << e->first_frame << " loop " << static_cast<int>(e->loop) << " "
            << e->matrix << " alpha " << e->alpha;
        o << "\n";
      }
    }
    for (const TextFieldDef& t : s.texts)
      o << " text " << t.instance_name << " " << t.box.x << "," << t.box.y << "," << t.box.w << "," << t.box.h << " "
        << t.font << " " << t.size << " " << t.color << " " << static_cast<int>(t.align) << " '" << t.text << "' "
        << t.first_frame << "-" << t.last_frame << "\n";
    if (s.hit_box) o << " hit " << s.hit_box->x << "," << s.hit_box->y << "," << s.hit_box->w << "," << s.hit_box->h << "\n";
  }
  for (const auto& [name, s] : pack.sprites)
    o << "sprite " << name << " atlas " << s.atlas << " " << s.x << "," << s.y << "," << s.w << "," << s.h << " rotated " << s.rotated << "\n";
  for (const std::string& a : pack.atlas_files) o << "atlas " << rel(a) << "\n";
  for (const auto& [name, s] : pack.sounds) o << "sound " << name << " " << rel(s.file) << " " << s.length_ms << "\n";
  for (const FontDef& f : pack.fonts) o << "font " << f.id << " " << rel(f.file) << "\n";
  return o.str();
}

}  // namespace mw::test

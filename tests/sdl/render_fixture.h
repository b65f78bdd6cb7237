#pragma once
// A tiny pack for render tests: one atlas PNG written to a temporary folder, a few sprites,
// the system's sans-serif font, and a 120 x 80 stage.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/pack/asset_pack.h"
#include "platform/sdl/png_io.h"
#include "platform/sdl/screenshot.h"

namespace mw::test {

inline constexpr std::uint32_t red = 0xFFFF0000, yellow = 0xFFFFFF00;
// Quarters of the atlas region of the sprite stored turned (left/right, top/bottom).
inline constexpr std::uint32_t turned_top_left = 0xFF00FF00, turned_top_right = 0xFF0000FF,
                               turned_bottom_left = 0xFFFF00FF, turned_bottom_right = 0xFF00FFFF;
inline constexpr unsigned background_rgb = 0x202020;
inline constexpr std::uint32_t background_pixel = 0xFF000000u | background_rgb;

// True when every colour channel of the two pixels differs by at most `tolerance`.
bool near_pixel(std::uint32_t a, std::uint32_t b, int tolerance = 2);

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A sprite of the pack placed on the stage at (x, y).
  Ref<Bitmap> add_sprite(const char* name, double x, double y);
  RgbaImage render();
  const std::string& font_file() const { return pack_.fonts.front().file; }

  std::filesystem::path dir_;
  AssetPack pack_;
  Ref<Stage> stage_;
};

}  // namespace mw::test

/*
 * Draws a 2x2 image at eight times its size, once upright and once turned 90 degrees, then saves
 * the enlarged frame as a PNG and prints a block of its pixels as hex for reading by eye.
 */
#include <gtest/gtest.h>
#include <memory>
#include "platform/picture.h"
#include "render_fixture.h"
namespace mw::test {
TEST_F(RenderTest, ZzDebug) {
  auto image = std::make_shared<RgbaImage>(2, 2);
  image->at(0, 0) = kRed; image->at(1, 0) = 0xFF00FF00; image->at(0, 1) = 0xFF0000FF; image->at(1, 1) = 0x80FFFFFF;
  auto p = make<Picture>(image); p->set_x(10); p->set_y(10); p->set_scale_x(8); p->set_scale_y(8); stage_->add_child(p);
  auto q = make<Picture>(image); q->set_x(80); q->set_y(10); q->set_scale_x(8); q->set_scale_y(8); q->set_rotation(90); stage_->add_child(q);
  auto out = render();
  std::string error;
  RgbaImage big(120*4, 80*4);
  // Integer division repeats each source pixel in a 4x4 block: x 0 to 3 reads column 0, x 479
  // reads column 119.
  for (int y = 0; y < big.height; ++y) for (int x = 0; x < big.width; ++x) big.at(x, y) = out.at(x/4, y/4);
  save_png(big, "/tmp/img_debug.png", error);
  for (int y = 8; y < 30; ++y) { for (int x = 8; x < 30; ++x) printf("%08x ", out.at(x,y)); printf("\n"); }
}
}

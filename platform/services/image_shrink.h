#pragma once
// Making pictures smaller while they are read: a decoder hands over the rows of a picture one
// at a time, and only the smaller picture and one row of sums are held, never a second copy of
// the picture at its full size.
#include <cstdint>
#include <vector>

#include "platform/services/rgba_image.h"

namespace mw {

struct ImageSize {
  int width = 0, height = 0;
  bool operator==(const ImageSize&) const = default;
};

// The size a picture of `width` x `height` takes when it must fit in `max_side` x `max_side`:
// its own when it fits, else the longer side becomes `max_side` and the other keeps the aspect
// (at least 1). `max_side` below 1 counts as 1.
ImageSize fitted_size(int width, int height, int max_side);

// Shrinks a picture of `source` size, given row by row from the top, to `target` size (cut to
// `source` on a side where it is larger). Each target pixel is the average of the source pixels
// that fall on it, their colours weighted by their alpha so that transparent pixels leave no
// dark fringe; at equal sizes every pixel stays as it is.
class RowShrinker {
 public:
  RowShrinker(ImageSize source, ImageSize target);
  // The next row: source.width pixels 0xAARRGGBB. Rows past the last are ignored.
  void add_row(const std::uint32_t* row);
  // The picture, once every row has been added.
  RgbaImage take();

 private:
  struct Sums {
    std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;  // colours weighted by alpha
    std::uint64_t plain_red = 0, plain_green = 0, plain_blue = 0;
    std::uint64_t count = 0;
  };
  int target_row(int source_row) const;
  void emit_row(int target_y);

  ImageSize source_, target_;
  // Both empty when nothing is averaged (the target is the source's size, or has no columns).
  std::vector<int> target_column_;  // the target column of each source column
  std::vector<Sums> sums_;          // one target row in the making
  RgbaImage image_;
  int next_row_ = 0;
};

}  // namespace mw

/*
 * Shrinks a picture by averaging blocks of source pixels while the rows arrive from top to bottom.
 * The constructor maps source columns to target columns once; add_row then adds each row to one
 * line of sums, and emit_row writes that line out when the next source row belongs to another
 * target row. When source and target sizes are equal, rows are copied directly and no sums exist.
 * Rows must come in order, because only a running counter tells which one is being added.
 */
#include "platform/services/image_shrink.h"

#include <algorithm>
#include <utility>

namespace mw {
namespace {
// `part` of `whole` scaled to `to`, in 64 bits: sides reach 2^31 - 1.
int scaled(int part, int whole, int to) {
  // The division rounds down: shrinking 5 columns to 2 sends columns 0 to 2 to 0, and 3 and 4 to
  // 1.
  return static_cast<int>(static_cast<std::int64_t>(part) * to / whole);
}

// A target within the source: the shrinker never enlarges.
ImageSize within(ImageSize target, ImageSize source) {
  // With a target no larger than the source, no target column or row is left without source
  // pixels. The inner max keeps the upper bound from falling below 0, which std::clamp does not
  // allow.
  return {std::clamp(target.width, 0, std::max(0, source.width)),
          std::clamp(target.height, 0, std::max(0, source.height))};
}

std::uint32_t rounded_ratio(std::uint64_t sum, std::uint64_t count) {
  // Adding half the divisor rounds to nearest: 5 over 2 gives (5 + 1) / 2 = 3. The count must not
  // be 0.
  return static_cast<std::uint32_t>((sum + count / 2) / count);
}
}  // namespace

ImageSize fitted_size(int width, int height, int max_side) {
  max_side = std::max(1, max_side);
  if (width <= max_side && height <= max_side) return {width, height};
  const auto shorter = [max_side](int side, int longer) {
    // For 4000 x 3000 and max_side 1024 this is (3072000 + 2000) / 4000 = 768. A 5000 x 1 picture
    // at 100 would round to 0, so the clamp keeps one pixel.
    const std::int64_t v = (static_cast<std::int64_t>(side) * max_side + longer / 2) / longer;
    return static_cast<int>(std::clamp<std::int64_t>(v, 1, max_side));
  };
  if (width >= height) return {max_side, shorter(height, width)};
  return {shorter(width, height), max_side};
}

RowShrinker::RowShrinker(ImageSize source, ImageSize target)
    : source_(source), target_(within(target, source)), image_(target_.width, target_.height) {
  if (target_ == source_ || target_.width <= 0) return;  // rows are copied as they are, or none kept
  target_column_.resize(static_cast<std::size_t>(source_.width));
  sums_.resize(static_cast<std::size_t>(target_.width));
  for (std::size_t x = 0; x < target_column_.size(); ++x)
    target_column_[x] = scaled(static_cast<int>(x), source_.width, target_.width);
}

int RowShrinker::target_row(int source_row) const { return scaled(source_row, source_.height, target_.height); }

void RowShrinker::add_row(const std::uint32_t* row) {
  if (next_row_ >= source_.height || target_.width <= 0 || target_.height <= 0) return;
  if (target_ == source_) {  // nothing to average: the row as it is
    std::copy(row, row + source_.width, &image_.at(0, next_row_++));
    return;
  }
  for (int x = 0; x < source_.width; ++x) {
    const std::uint32_t p = row[x];
    const std::uint64_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    Sums& s = sums_[static_cast<std::size_t>(target_column_[static_cast<std::size_t>(x)])];
    s.alpha += a;
    s.red += r * a;
    s.green += g * a;
    s.blue += b * a;
    s.plain_red += r;
    s.plain_green += g;
    s.plain_blue += b;
    ++s.count;
  }
  const int y = target_row(next_row_++);
  // next_row_ has already advanced, so this looks at the row still to come.
  if (next_row_ == source_.height || target_row(next_row_) != y) emit_row(y);
}

void RowShrinker::emit_row(int target_y) {
  for (int x = 0; x < target_.width; ++x) {
    Sums& s = sums_[static_cast<std::size_t>(x)];
    std::uint32_t pixel = 0;
    if (s.count > 0) {
      const std::uint32_t alpha = rounded_ratio(s.alpha, s.count);
      // Wholly transparent pixels keep their plain colour, which filtering may still blend in.
      const bool clear = s.alpha == 0;
      // An opaque red pixel averaged with a wholly transparent one gives alpha 128 and still red
      // 255, as the transparent one adds no weight. The `clear` case also avoids dividing by a
      // zero alpha sum.
      const std::uint32_t r = clear ? rounded_ratio(s.plain_red, s.count) : rounded_ratio(s.red, s.alpha);
      const std::uint32_t g = clear ? rounded_ratio(s.plain_green, s.count) : rounded_ratio(s.green, s.alpha);
      const std::uint32_t b = clear ? rounded_ratio(s.plain_blue, s.count) : rounded_ratio(s.blue, s.alpha);
      pixel = alpha << 24 | r << 16 | g << 8 | b;
    }
    image_.at(x, target_y) = pixel;
    // The sums are reused, so the next target row must start from zero.
    s = Sums{};
  }
}

// Moves the pixels out, so neither add_row nor a second take may follow. Target rows not yet
// emitted are still 0.
RgbaImage RowShrinker::take() { return std::move(image_); }

}  // namespace mw

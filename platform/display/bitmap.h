#pragma once
#include "platform/display/display_object.h"

namespace mw {

// An atlas sprite placed by a timeline.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(const SpriteDef* sprite) : sprite_(sprite) {}
  const SpriteDef* sprite() const { return sprite_; }
  std::optional<Rect> content_bounds() const override {
    if (!sprite_) return std::nullopt;
    return Rect{0, 0, static_cast<double>(sprite_->w), static_cast<double>(sprite_->h)};
  }

 private:
  const SpriteDef* sprite_;
};

}  // namespace mw

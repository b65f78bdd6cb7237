#pragma once
#include "platform/display/display_object.h"

namespace mw {

// An atlas sprite placed by a timeline.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(const SpriteDef* sprite) : sprite_(sprite) {
    if (!sprite_) return;
    box_ = Rect{0, 0, static_cast<double>(sprite_->w), static_cast<double>(sprite_->h)};
    set_content_bounds(&box_);
  }
  const SpriteDef* sprite() const { return sprite_; }

 private:
  const SpriteDef* sprite_;
  Rect box_;
};

}  // namespace mw

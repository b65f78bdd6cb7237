#pragma once
#include "platform/display/display_object.h"

namespace mw {

// An atlas sprite placed by a timeline.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(const SpriteDef* sprite) : sprite_(sprite) {
    if (sprite_) set_content_bounds(Rect{0, 0, static_cast<double>(sprite_->w), static_cast<double>(sprite_->h)});
  }
  const SpriteDef* sprite() const { return sprite_; }

 private:
  const SpriteDef* sprite_;
};

}  // namespace mw

#pragma once
// A picture loaded at run time (not from the asset pack), drawn at its own size from (0, 0).
#include <memory>

#include "platform/display/display_object.h"
#include "platform/services/rgba_image.h"

namespace mw {

class Picture : public DisplayObject {
 public:
  // Pictures share their pixels: showing one image in several places keeps one copy (and, in
  // the renderer, one texture). The pixels must not change while a Picture shows them.
  explicit Picture(std::shared_ptr<const RgbaImage> image) : image_(std::move(image)) {
    if (!image_ || image_->width <= 0 || image_->height <= 0) return;
    box_ = Rect{0, 0, static_cast<double>(image_->width), static_cast<double>(image_->height)};
    set_content_bounds(&box_);
  }
  const std::shared_ptr<const RgbaImage>& image() const { return image_; }

 private:
  std::shared_ptr<const RgbaImage> image_;
  Rect box_;
};

}  // namespace mw

#include "host/ad_overlay.h"

#include "host/ad_network.h"
#include "host/video_ads.h"
#include "platform/display/movie_clip.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"

namespace mw::host {

namespace {
// The pack's picture of an advert, hidden until needed.
Ref<MovieClip> overlay_clip(const char* symbol) {
  Ref<MovieClip> clip = runtime::create_clip(symbol);
  clip->set_name("advert_overlay");
  clip->set_visible(false);
  return clip;
}

// Shows or hides `box`, bringing it to the top when it appears.
void show(Stage& stage, Container& box, bool on) {
  // Adding happens only on the change from hidden to visible, so a box that stays up is not added
  // again every tick.
  if (on && !box.visible()) stage.add_child(Ref<DisplayObject>(&box));
  box.set_visible(on);
}
}  // namespace

AdOverlay::AdOverlay(Stage& stage, const AdNetwork& network, const VideoAds& video)
    : stage_(stage), network_(network), video_(video) {
  banner_ = overlay_clip("advert_banner");
  sheet_ = overlay_clip("advert_sheet");
  stage_.add_child(banner_);
  stage_.add_child(sheet_);
}

AdOverlay::~AdOverlay() {
  stage_.remove_child(banner_.get());
  stage_.remove_child(sheet_.get());
}

void AdOverlay::update() {
  banner_->set_x(network_.banner_x());
  banner_->set_y(network_.banner_y());
  show(stage_, *banner_, network_.banner_on_screen());
  const bool video = video_.on_screen();
  const bool sheet = video || network_.interstitial_on_screen();
  // This must come before show(), which makes the sheet visible and so ends the condition. The
  // label is chosen once per appearance, and a video wins if both are up.
  if (sheet && !sheet_->visible()) sheet_->text_field("label_tx")->set_text(video ? "Video advert" : "Advert");
  show(stage_, *sheet_, sheet);
}

bool AdOverlay::banner_shown() const { return banner_->visible(); }
bool AdOverlay::sheet_shown() const { return sheet_->visible(); }

}  // namespace mw::host

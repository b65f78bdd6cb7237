#include "host/ad_overlay.h"

#include <memory>
#include <string>

#include "host/ad_network.h"
#include "host/video_ads.h"
#include "platform/display/container.h"
#include "platform/display/picture.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace mw::host {

namespace {
// A filled box with a centred label, hidden until needed.
Ref<Container> labelled_box(double w, double h, std::uint32_t fill, const std::string& label, double size) {
  Ref<Container> box = make<Container>();
  box->set_name("advert_overlay");
  box->add_child(make<Picture>(std::make_shared<const RgbaImage>(static_cast<int>(w), static_cast<int>(h), fill)));
  TextFieldDef def;
  def.box = Rect{0, h / 2 - size * 0.7, w, size * 1.4};
  def.size = size;
  def.color = 0xFFFFFF;
  def.align = TextAlign::center;
  Ref<TextField> text = make<TextField>(def);
  text->set_text(label);
  box->add_child(text);
  box->set_visible(false);
  return box;
}

// Shows or hides `box`, bringing it to the top when it appears.
void show(Stage& stage, Container& box, bool on) {
  if (on && !box.visible()) stage.add_child(Ref<DisplayObject>(&box));
  box.set_visible(on);
}
}  // namespace

AdOverlay::AdOverlay(Stage& stage, const AdNetwork& network, const VideoAds& video)
    : stage_(stage), network_(network), video_(video) {
  banner_ = labelled_box(AdNetwork::banner_width, AdNetwork::banner_height, 0xE0303848, "Advert banner", 16);
  sheet_ = labelled_box(stage.stage_width(), stage.stage_height(), 0xF0181820, "", 28);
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
  if (sheet && !sheet_->visible()) {
    if (auto* label = sheet_->child_at(1)->as_text_field()) label->set_text(video ? "Video advert" : "Advert");
  }
  show(stage_, *sheet_, sheet);
}

bool AdOverlay::banner_shown() const { return banner_->visible(); }
bool AdOverlay::sheet_shown() const { return sheet_->visible(); }

}  // namespace mw::host

#pragma once
// What the stand-in advert networks show in the window: the pack's banner ("advert_banner")
// where the banner stands, and its sheet ("advert_sheet", labelled "Advert" or "Video advert")
// over the whole stage while an interstitial or a video is up. It follows
// the stand-ins' state once per tick and stays above everything else while it shows.
#include "platform/display/ref.h"

namespace mw {
class MovieClip;
class Stage;
}  // namespace mw

namespace mw::host {

class AdNetwork;
class VideoAds;

class AdOverlay {
 public:
  AdOverlay(Stage& stage, const AdNetwork& network, const VideoAds& video);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  void update();
  bool banner_shown() const;
  bool sheet_shown() const;

 private:
  Stage& stage_;
  const AdNetwork& network_;
  const VideoAds& video_;
  Ref<MovieClip> banner_, sheet_;
};

}  // namespace mw::host

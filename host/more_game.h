#pragma once
// The promotion icons of other apps, built once from the remote config on every system: the
// featured app first, then entries of `moreGames` drawn at random, each an image (loaded over
// http or https and scaled to `iconWidth` square) above a caption; a tap opens the app's store
// page, and the pointer over an icon is a hand. At most max_icons icons are made, whatever the
// document asks for. An image is decoded to at most twice `iconWidth` a side (enough for a
// screen of twice the stage's density), and the images of all icons together hold at most
// icon_image_budget bytes of pixels; an icon whose image does not show traces "failed".
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/image_loader.h"

namespace mw {
class Container;
class HttpClient;
}  // namespace mw

namespace mw::host {

inline constexpr std::int32_t max_icons = 20;
inline constexpr std::int32_t max_icon_width = 1024;
inline constexpr std::size_t icon_image_budget = std::size_t{16} << 20;

struct MoreGameContext {
  Container& root;  // the host's root; the icons go on top of it
  HttpClient& http;
  ImageDecoder decode;  // none: no image shows (each icon traces "failed")
  std::function<double()> random;  // uniform in [0, 1)
  std::string store_address;       // the store's pages are under it
};

struct IconEntry {
  std::string icon, name, bundleID;
};

class MoreGame {
 public:
  MoreGame(MoreGameContext context, const nlohmann::json& document);

  std::int32_t iconCount() const { return iconCount_; }
  std::int32_t iconWidth() const { return iconWidth_; }
  // The entries the icons show, in icon order (fewer than iconCount when the document could not
  // fill them all).
  const std::vector<IconEntry>& shown() const { return shown_; }
  // The store page opened by a tap on an entry; empty when its id is not a package name.
  std::string store_page(const IconEntry& entry) const;

 private:
  void createIcon(std::int32_t index, const IconEntry& entry);

  MoreGameContext context_;
  std::shared_ptr<ImageBudget> images_ = std::make_shared<ImageBudget>(icon_image_budget);
  std::int32_t iconCount_ = 0, iconWidth_ = 0, iconOffesetX = 0, iconOffesetY = 0, startX = 0, startY = 0;
  std::vector<IconEntry> shown_;
};

}  // namespace mw::host

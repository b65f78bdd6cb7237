/*
 * Builds a column of promotion icons from the config document. The constructor reads the layout,
 * takes the first entry from "featured" and draws the others at random from "moreGames", handing
 * each to `createIcon`. That places a container with its tap handler and caption at once, then
 * requests the picture, which is added when the answer arrives. A picture that fails therefore
 * leaves the caption and the tap working.
 */
#include "host/more_game.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "host/config_document.h"
#include "host/config_values.h"
#include "platform/display/container.h"
#include "platform/display/picture.h"
#include "platform/display/text_field.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"
#include "platform/services/url_opener.h"

namespace mw::host {

namespace {
constexpr std::size_t max_caption_bytes = 64;

// A name from the config as an icon's caption: at most 64 bytes, cut before a character that
// would not fit whole, so the text field never receives half a UTF-8 sequence.
std::string caption_of(const std::string& name) {
  if (name.size() <= max_caption_bytes) return name;
  // If the byte at 64 continues a character, the cut moves back to that character's first byte,
  // which is left out too. A three-byte character starting at byte 63 gives a cut of 63.
  std::size_t cut = max_caption_bytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::optional<IconEntry> entry_of(const nlohmann::json* object) {
  // Only a value that is not an object gives no entry; missing fields become empty text and the
  // icon still takes its position.
  if (!object || !object->is_object()) return std::nullopt;
  return IconEntry{config_text(member(object, "icon")), config_text(member(object, "name")),
                   config_text(member(object, "bundleID"))};
}

// Store ids are package names; anything else could steer the address the tap opens.
bool is_package_name(const std::string& id) {
  return !id.empty() && id.size() <= 256 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
         });
}

void trace_icon(const char* op, std::int32_t index) { trace::emit("icon", {{"op", op}, {"index", index}}); }

// An icon's image did not show: the log says why, the trace that it failed.
void image_failed(std::int32_t index, const std::string& why) {
  log_line("zorn tag  ioErrorHandler: " + loggable(why, 256));
  trace_icon("failed", index);
}
}  // namespace

MoreGame::MoreGame(MoreGameContext context, const nlohmann::json& document) : context_(std::move(context)) {
  const nlohmann::json* layout = member(&document, "iconConfig");
  // Bounds the loop below whatever number the document holds. Without a layout the count reads as
  // 0 and no icon is made.
  iconCount_ = std::clamp(config_int(member(layout, "iconCount")), 0, max_icons);
  iconWidth_ = std::clamp(config_int(member(layout, "iconWidth")), 0, max_icon_width);
  iconOffesetX = config_int(member(layout, "iconOffesetX"));
  iconOffesetY = config_int(member(layout, "iconOffesetY"));
  startX = config_int(member(layout, "startX"));
  startY = config_int(member(layout, "startY"));

  const nlohmann::json* pool = member(&document, "moreGames");
  const std::size_t pool_size = pool && pool->is_array() ? pool->size() : 0;
  for (std::int32_t i = 0; i < iconCount_; ++i) {
    std::optional<IconEntry> entry;
    if (i == 0) {
      entry = entry_of(member(&document, "featured"));
    } else if (pool_size > 0) {
      // A draw of exactly 1 would index one past the end, hence the `min` below: with 4 entries,
      // 0.6 picks index 2 and 1.0 gives 4, cut to 3. Without a random source the first entry is
      // taken. Draws are independent, so the same entry can appear twice.
      const double r = std::clamp(context_.random ? context_.random() : 0.0, 0.0, 1.0);
      const auto pick = std::min(static_cast<std::size_t>(std::floor(r * static_cast<double>(pool_size))), pool_size - 1);
      entry = entry_of(&(*pool)[pick]);
    }
    // Positions are filled in order; the first one the document cannot fill ends the column.
    if (!entry) break;
    shown_.push_back(*entry);
    createIcon(i, *entry);
  }
}

std::string MoreGame::store_page(const IconEntry& entry) const {
  // An empty result marks an entry without a page; the tap handler then logs instead of opening
  // anything.
  if (!is_package_name(entry.bundleID)) return {};
  return context_.store_address + "store/apps/details?id=" + entry.bundleID;
}

void MoreGame::createIcon(std::int32_t index, const IconEntry& entry) {
  Ref<Container> icon = make<Container>();
  context_.root.add_child(icon);
  icon->set_button_mode(true);
  icon->set_name(std::to_string(index));
  // Computed in double, since offsets may span the whole 32-bit range and an integer product could
  // overflow.
  icon->set_x(static_cast<double>(startX) + static_cast<double>(index) * iconOffesetX);
  icon->set_y(static_cast<double>(startY) + static_cast<double>(index) * iconOffesetY);
  const std::string page = store_page(entry);
  // Captures copies, because `entry` and `page` belong to the call that makes the icon and the tap
  // comes later.
  icon->add_event_callback(event::click, [page, index](Event&) {
    trace_icon("tap", index);
    if (page.empty()) {
      log_line("icon " + std::to_string(index) + ": no store page for its id");
      return;
    }
    open_url(page);
  });

  TextFieldDef caption;
  // A box 120 wide, centred under the icon: a width of 100 gives x = 50 - 60 = -10 and y = 105.
  caption.box = Rect{iconWidth_ / 2.0 - 60, static_cast<double>(iconWidth_) + 5, 120, 18};
  caption.size = 12;
  caption.color = 0xFFFFFF;
  caption.align = TextAlign::center;
  Ref<TextField> field = make<TextField>(caption);
  field->set_text(caption_of(entry.name));
  icon->add_child(field);
  trace_icon("add", index);

  if (!is_openable_address(entry.icon)) {
    image_failed(index, "not an http or https address: " + entry.icon);
    return;
  }
  if (!context_.decode) {
    image_failed(index, "no picture decoder in this run: " + entry.icon);
    return;
  }
  const double side = iconWidth_;
  // Twice the shown width, so 60 allows 120; the `max` keeps the limit at 1 when the width is 0.
  const ImageLimits limits{std::max(1, 2 * iconWidth_), images_};
  // The callback holds its own reference to the icon and does not capture `this`, so it reads no
  // member when the answer comes.
  load_image(context_.http, context_.decode, entry.icon, limits, [icon, side, index](ImageResult result) {
    if (!result.ok) {
      image_failed(index, result.error);
      return;
    }
    Ref<Picture> picture = make<Picture>(std::make_shared<const RgbaImage>(std::move(result.image)));
    // Index 0 puts the picture before the caption, which was added earlier, in the child order.
    icon->add_child_at(picture, 0);
    const RgbaImage& image = *picture->image();
    // The axes are scaled separately to fill a square: at side 64, a 128 by 64 image gets 0.5 and
    // 1.
    picture->set_scale_x(side / image.width);
    picture->set_scale_y(side / image.height);
    log_line("zorn tag complete");
    log_line("zorn tag icon size " + std::to_string(static_cast<long long>(side)));
    trace::emit("icon", {{"op", "loaded"}, {"index", index}, {"width", image.width}, {"height", image.height}});
  });
}

}  // namespace mw::host

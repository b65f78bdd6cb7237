#include "host/trelby_main.h"

#include <sstream>
#include <string>

#include "platform/display/frame_handlers.h"
#include "platform/display/stage.h"
#include "platform/services/log.h"
#include "platform/services/store.h"
#include "platform/services/trace.h"

namespace mw::host {

namespace {
// The host with its icons on `root`. The host's store "soundMgr" opens first, before any of
// the host's services run.
std::unique_ptr<Host> make_host(HostContext context, HostSettings settings, Container* root) {
  context.store("soundMgr");
  context.icon_root = root;
  return std::make_unique<Host>(std::move(context), std::move(settings));
}

// "<width> <height>", as the size lines of the start-up show them.
void log_size(double width, double height) {
  std::ostringstream out;
  out << width << ' ' << height;
  log_line(out.str());
}

void log_size(const DisplayObject& o) { log_size(o.width(), o.height()); }

// A mask is not drawn, so neither it nor anything in it takes a tap.
void take_no_pointer(DisplayObject& o) {
  o.set_mouse_enabled(false);
  if (auto* c = o.as_container())
    for (const auto& k : c->children()) take_no_pointer(*k);
}
}  // namespace

TrelbyMain::TrelbyMain(HostContext context, HostSettings settings)
    : MovieClip("TrelbyMain"),
      stage_(context.stage),
      host_(make_host(std::move(context), std::move(settings), this)) {
  add_frame_script(1, [this] { frame1(); });
  add_frame_script(2, [this] { frame2(); });
  add_frame_script(4, [this] { frame4(); });
  // The stage has a single pointer whose presses stand for touches: there is no input mode to set.
  if (stage())
    init();
  else
    registrations_.add_event_listener(*this, event::added_to_stage, this, &TrelbyMain::init);
  frame1();  // frame 1 was entered before its script existed
}

TrelbyMain::~TrelbyMain() = default;

void TrelbyMain::close() {
  registrations_.clear();
  upEventButton_.reset();
  downEventButton_.reset();
  host_.reset();
}

void TrelbyMain::init() {
  registrations_.remove_event_listener(*this, event::added_to_stage, this, &TrelbyMain::init);
  host_->init();
}

void TrelbyMain::frame1() {
  stop();
  if (myLoader_) return;  // the game movie is loaded once
  myLoader_ = make<MovieLoader>();
  myLoader_->set_name("myLoader");
  registrations_.add_event_listener(*myLoader_, movie_complete, this, &TrelbyMain::loadComplete);
  myLoader_->load(game_movie);
}

void TrelbyMain::loadComplete() {
  registrations_.remove_event_listener(*myLoader_, movie_complete, this, &TrelbyMain::loadComplete);
  // Beneath the host's root and all its clips, so that the promotion icons stay above the game.
  stage_.add_child_at(myLoader_, 0);
  myLoader_->set_x(0);
  myLoader_->set_y(0);
  const Ref<MovieClip> content = game();
  log_size(stage_.stage_width(), stage_.stage_height());
  log_size(*content);
  trace::emit("host", {{"op", "movie"}, {"width", content->width()}, {"height", content->height()}});
  if (Ref<DisplayObject> mask = child("mc")) {
    take_no_pointer(*mask);
    content->set_mask(mask);
  }
  goto_and_stop(2);
}

void TrelbyMain::frame2() {
  stop();
  if (game()) registrations_.add_frame_handler(this, &TrelbyMain::enterFrame);
}

void TrelbyMain::enterFrame() {
  const Ref<MovieClip> content = game();
  log_size(*content);
  registrations_.remove_frame_handler(this, &TrelbyMain::enterFrame);
  content->set_width(content_width);
  content->set_height(content_height);
  log_size(*content);
  trace::emit("host", {{"op", "resize"},
                       {"width", content->width()},
                       {"height", content->height()},
                       {"scale_x", content->scale_x()},
                       {"scale_y", content->scale_y()}});
}

void TrelbyMain::frame4() {
  if (Ref<DisplayObject> up = child("upButton"))
    upEventButton_ = std::make_unique<EventButton>(*up, stage_, 40, 38);
  if (Ref<DisplayObject> down = child("downButton"))
    downEventButton_ = std::make_unique<EventButton>(*down, stage_, 39, 40);
  log_line("frame 4");
  stop();
}

}  // namespace mw::host

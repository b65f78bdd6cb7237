#include "platform/sdl/window.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <optional>

#include "platform/display/frame_loop.h"
#include "platform/display/stage.h"
#include "platform/sdl/key_codes.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/services/main_queue.h"

namespace mw {
namespace {

// After a stall (a debugger, a dragged window) at most this many ticks are caught up at once;
// the rest of the lost time is skipped.
constexpr int max_catch_up = 5;

// A comfortable size on the primary screen: most of its free area, at the stage's aspect.
WindowSize opening_size(const Stage& stage) {
  SDL_Rect area{};
  // When the bounds cannot be read, window_size_for gets an area of 0 by 0.
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) area = SDL_Rect{};
  return window_size_for(stage.stage_width(), stage.stage_height(), area.w, area.h);
}

class VideoSubsystem {
 public:
  VideoSubsystem() : ready_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoSubsystem() {
    // SDL counts initialisations of a subsystem, so only one that succeeded may be paired with a
    // quit.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  bool ready() const { return ready_; }

 private:
  bool ready_;
};

}  // namespace

struct SdlWindow::Impl {
  Impl(Stage& s, WindowOptions o) : stage(s), options(std::move(o)) {}

  void handle(const SDL_Event& e);
  void handle_window(const SDL_WindowEvent& e);
  void post_pointer(void (Stage::*fn)(double, double), double window_x, double window_y);
  void post_key(void (Stage::*fn)(int), SDL_Keycode key);
  void set_active(bool active_now);
  void update_cursor();
  void present();

  Stage& stage;
  WindowOptions options;
  VideoSubsystem video;
  sdl::WindowPtr window;
  sdl::RendererPtr renderer;
  std::unique_ptr<StageRenderer> drawing;
  sdl::CursorPtr hand;  // none where the system has no hand cursor
  bool showing_hand = false;
  std::atomic<bool> quit{false};
  // Starts true, so the focus a new window gains does not call on_activate.
  bool active = true;
  std::optional<SDL_FingerID> finger;  // the finger that acts as the pointer
};

std::unique_ptr<SdlWindow> SdlWindow::open(Stage& stage, const AssetPack& pack, WindowOptions options,
                                           std::string& error) {
  auto impl = std::make_unique<Impl>(stage, std::move(options));
  if (!impl->video.ready()) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // The click that focuses the window counts as a click in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const WindowSize size = opening_size(stage);
  impl->window.reset(SDL_CreateWindow(impl->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!impl->window) {
    error = std::string("the window cannot be opened: ") + SDL_GetError();
    return nullptr;
  }
  impl->renderer.reset(
      SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!impl->renderer) impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, 0));
  if (!impl->renderer) {
    error = std::string("the window has no renderer: ") + SDL_GetError();
    return nullptr;
  }
  impl->drawing = std::make_unique<StageRenderer>(impl->renderer.get(), pack);
  impl->drawing->set_background(impl->options.background);
  impl->hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

// The flag alone would not end a wait in run(); the pushed event wakes it. If the push fails, the
// loop still sees the flag once the wait for the next tick runs out.
void SdlWindow::request_quit() {
  impl_->quit = true;
  SDL_Event wake{};
  wake.type = SDL_QUIT;
  SDL_PushEvent(&wake);
}

void SdlWindow::run(FrameLoop& loop) {
  using Clock = std::chrono::steady_clock;
  const auto tick =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / FrameLoop::tick_rate));
  Impl& w = *impl_;
  w.present();
  auto next = Clock::now();
  while (!w.quit) {
    SDL_Event e;
    auto now = Clock::now();
    if (now < next) {
      auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
      if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) w.handle(e);
    }
    while (SDL_PollEvent(&e)) w.handle(e);
    now = Clock::now();
    int ran = 0;
    for (; now >= next && ran < max_catch_up && !w.quit; next += tick, ++ran) {
      loop.tick();
      if (w.options.after_tick) w.options.after_tick();
    }
    if (now >= next) next = now;
    if (ran > 0) {
      w.update_cursor();
      w.present();
    }
  }
}

// The hand over what asks for it where the pointer was last seen, once the tick has moved the
// stage: an object can also come or go under a pointer that stands still.
void SdlWindow::Impl::update_cursor() {
  const bool wanted = hand && stage.hand_cursor_at(stage.mouse_x(), stage.mouse_y());
  if (wanted == showing_hand) return;
  SDL_SetCursor(wanted ? hand.get() : SDL_GetDefaultCursor());
  showing_hand = wanted;
}

void SdlWindow::Impl::present() {
  if (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) return;
  drawing->render(stage);
  SDL_RenderPresent(renderer.get());
}

void SdlWindow::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_WINDOWEVENT:
      handle_window(e.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; the mouse events SDL makes of them are left out.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      post_pointer(e.type == SDL_MOUSEBUTTONDOWN ? &Stage::pointer_down : &Stage::pointer_up, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) post_pointer(&Stage::pointer_move, e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer until it lifts. An empty optional differs from any
      // id, so movements of fingers that never became the pointer are left out as well.
      if (e.type == SDL_FINGERDOWN && !finger) finger = e.tfinger.fingerId;
      if (finger != e.tfinger.fingerId) break;
      auto fn = e.type == SDL_FINGERDOWN ? &Stage::pointer_down
                : e.type == SDL_FINGERUP ? &Stage::pointer_up
                                         : &Stage::pointer_move;
      // fn is already chosen, so the release is still posted after the finger is forgotten.
      if (e.type == SDL_FINGERUP) finger.reset();
      // Finger positions are fractions of the window.
      int w = 0, h = 0;
      SDL_GetWindowSize(window.get(), &w, &h);
      post_pointer(fn, e.tfinger.x * static_cast<double>(w), e.tfinger.y * static_cast<double>(h));
      break;
    }
    case SDL_KEYDOWN:
      // SDL repeats this event while a key is held, and the repeats are passed on too.
      post_key(&Stage::key_down, e.key.keysym.sym);
      break;
    case SDL_KEYUP:
      post_key(&Stage::key_up, e.key.keysym.sym);
      break;
    default:
      break;
  }
}

void SdlWindow::Impl::handle_window(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      // A press held while the window loses the pointer will see no release.
      finger.reset();
      main_queue().post([s = Ref<Stage>(&stage)] { s->pointer_cancel(); });
      // Comes after the cancel is posted, so on_deactivate is queued behind it.
      set_active(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      set_active(true);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      present();  // at once, also while the stage runs no frames
      break;
    default:
      break;
  }
}

// Event positions are in window coordinates, so the stage is fitted to the window's size and not
// to the renderer's output, which can have more pixels on a high-DPI screen. Converting at once
// means a resize before the queue runs does not shift the point.
void SdlWindow::Impl::post_pointer(void (Stage::*fn)(double, double), double window_x, double window_y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window.get(), &w, &h);
  StagePoint p = to_stage(fit_stage(stage.stage_width(), stage.stage_height(), w, h), window_x, window_y);
  main_queue().post([s = Ref<Stage>(&stage), fn, p] { (s.get()->*fn)(p.x, p.y); });
}

void SdlWindow::Impl::post_key(void (Stage::*fn)(int), SDL_Keycode key) {
  // Keys without a display code come back as 0 and are dropped.
  int code = display_key_code(key);
  if (code != 0) main_queue().post([s = Ref<Stage>(&stage), fn, code] { (s.get()->*fn)(code); });
}

void SdlWindow::Impl::set_active(bool active_now) {
  // Minimizing can bring both a focus-lost and a minimized event; only the one that changes the
  // state reaches the callback.
  if (active == active_now) return;
  active = active_now;
  const auto& callback = active ? options.on_activate : options.on_deactivate;
  if (callback) main_queue().post(callback);
}

}  // namespace mw

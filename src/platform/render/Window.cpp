#include "platform/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/input/InputInjector.h"
#include "platform/render/WindowInputMapper.h"

namespace fr {
namespace {

std::optional<Key> MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    default:
      return std::nullopt;
  }
}

class WindowInput final : public InputSource {
 public:
  explicit WindowInput(Window& w) : window_(w) {}
  void Poll(InputInjector& input) override { window_.PumpEvents(input); }

 private:
  Window& window_;
};

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInit = false;
  bool quit = false;
  bool fullscreen = false;
  WindowInputMapper mapper;

  /// SDL's mouse position (window points, y down) in drawable pixels, y up.
  Vec2 MousePixels(int x, int y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    const float sx = float(pw) / float(std::max(ww, 1)), sy = float(ph) / float(std::max(wh, 1));
    return {float(x) * sx, float(ph) - float(y) * sy};
  }
  /// SDL's finger position (0..1 of the window, y down) in drawable pixels, y up.
  Vec2 FingerPixels(float x, float y) const {
    int pw = 1, ph = 1;
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    return {x * float(pw), (1.0f - y) * float(ph)};
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

bool Window::DisplayAvailable(std::string* why) {
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((forced && *forced) || (x11 && *x11) || (wayland && *wayland)) return true;
  if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return false;
}

bool Window::Open(const WindowOptions& options, std::string* error) {
  Close();
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as touches only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video cannot start");
  impl_->videoInit = true;

  // OpenGL 3.3 core; the drawing keeps to what OpenGL ES 3.0 also has.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags);
  if (!impl_->window) return fail("the window cannot open");
  impl_->fullscreen = options.fullscreen;
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) return fail("no OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Window: no vsync here; frames are paced by the host");
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  impl_->quit = false;
  return true;
}

void Window::Close() {
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  impl_->context = nullptr;
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->window = nullptr;
  if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  impl_->videoInit = false;
  impl_->mapper = {};
}

bool Window::isOpen() const { return impl_->window != nullptr; }

void Window::SwapBuffers() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

int Window::pixelWidth() const {
  int w = 1, h = 1;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return std::max(1, w);
}

int Window::pixelHeight() const {
  int w = 1, h = 1;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return std::max(1, h);
}

bool Window::quitRequested() const { return impl_->quit; }
void Window::RequestQuit() { impl_->quit = true; }
bool Window::fullscreen() const { return impl_->fullscreen; }

void Window::SetFullscreen(bool on) {
  if (!impl_->window) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    impl_->fullscreen = on;
  else
    Log::Error(std::string("Window: cannot change full screen: ") + SDL_GetError());
}

std::unique_ptr<InputSource> Window::CreateInputSource() { return std::make_unique<WindowInput>(*this); }

void Window::PumpEvents(InputInjector& input) {
  if (!impl_->window) return;
  Impl& w = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        w.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) w.quit = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) w.mapper.LetGo(input);
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          SetFullscreen(!w.fullscreen);
        } else if (auto key = MapKey(k)) {
          w.mapper.KeyDown(*key, input);
        }
        break;
      }
      case SDL_KEYUP:
        if (auto key = MapKey(e.key.keysym.sym)) w.mapper.KeyUp(*key, input);
        break;
      // Mouse events that SDL makes up from touches are skipped: the touches come themselves.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          w.mapper.MouseDown(w.MousePixels(e.button.x, e.button.y), input);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) w.mapper.MouseMove(w.MousePixels(e.motion.x, e.motion.y), input);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          w.mapper.MouseUp(w.MousePixels(e.button.x, e.button.y), input);
        break;
      case SDL_FINGERDOWN:
        w.mapper.FingerDown(int64_t(e.tfinger.fingerId), w.FingerPixels(e.tfinger.x, e.tfinger.y), input);
        break;
      case SDL_FINGERMOTION:
        w.mapper.FingerMove(int64_t(e.tfinger.fingerId), w.FingerPixels(e.tfinger.x, e.tfinger.y), input);
        break;
      case SDL_FINGERUP:
        w.mapper.FingerUp(int64_t(e.tfinger.fingerId), w.FingerPixels(e.tfinger.x, e.tfinger.y), input);
        break;
      default:
        break;
    }
  }
}

}  // namespace fr

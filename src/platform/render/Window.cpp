/*
 * Owns the SDL window, its GL context and the opened game controllers, and passes SDL's events on
 * as game input. Open builds everything in order, and both Close and a failed Open tear it down
 * again through the same handles and flags in Impl. PumpEvents drains SDL's queue: pointers and
 * keys go through the WindowInputMapper, controllers through the GamepadMapper, while quit,
 * full-screen and screenshot requests stay in Impl. The host polls those requests through the
 * small accessors. An InputSource made by CreateInputSource merely calls PumpEvents on its window.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/GamepadMapper.h"
#include "platform/input/InputInjector.h"
#include "platform/render/WindowInputMapper.h"

namespace fr {
namespace {

// Several SDL keys may share one game key, such as Return and the keypad's Enter; keys the game
// does not use give nullopt, and PumpEvents drops them.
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
    case SDLK_p:
    case SDLK_PAUSE:
      return Key::Pause;
    default:
      return std::nullopt;
  }
}

// Buttons outside this list give nullopt and never reach the GamepadMapper.
std::optional<PadButton> MapPadButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    default:
      return std::nullopt;
  }
}

/// Reads a PNG into an SDL surface (RGBA); null when it cannot be read. The pixels are owned by
/// `pixels`, which must outlive the surface.
SDL_Surface* LoadPng(const std::string& file, std::vector<unsigned char>& pixels) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb return four bytes per pixel whatever the PNG holds, which the size and
  // the row pitch below rely on: a 2 × 3 image takes 24 bytes, 8 per row.
  unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
  if (!data) return nullptr;
  pixels.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  // SDL does not copy the pixels here, so freeing the surface leaves them to the vector.
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
}

// Adapter that lets the input system drive PumpEvents; it holds a plain reference and owns
// nothing.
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
  bool screenshotAsked = false;
  bool controllerInit = false;
  WindowPlacement windowed;  // the last place and size while not full screen
  WindowInputMapper mapper;
  GamepadMapper pads;
  // Keyed by SDL's instance id, which stays the same while a pad is plugged in, unlike its device
  // index.
  std::map<SDL_JoystickID, SDL_GameController*> controllers;

  // Remembers the ordinary place and size only. Values read while minimised, maximised or full
  // screen are left out, since they would replace the ones to come back to.
  void NoteWindowed() {
    if (!window || fullscreen || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
  }
  // Takes a device index, as the "added" event carries it, and files the controller under its
  // instance id, which the later events carry. Joysticks without a controller mapping are ignored.
  void OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL hands back the same controller when it is opened twice, so the extra reference is
    // dropped and the map keeps exactly one per pad.
    if (controllers.count(id)) {
      SDL_GameControllerClose(c);  // the reference SDL counted for this second open
      return;
    }
    controllers[id] = c;
    Log::Info(std::string("Window: game controller '") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") +
              "' plugged in");
  }
  // An id that was never opened, or is already closed, is ignored. The mapper hears of the removal
  // before the entry goes.
  void CloseController(SDL_JoystickID id, InputInjector* input) {
    auto it = controllers.find(id);
    if (it == controllers.end()) return;
    if (input) pads.Removed(int(id), *input);
    SDL_GameControllerClose(it->second);
    controllers.erase(it);
    Log::Info("Window: game controller unplugged");
  }

  /// SDL's mouse position (window points, y down) in drawable pixels, y up.
  Vec2 MousePixels(int x, int y) const {
    // Points and pixels differ on high-density screens. With a 540 × 960 window drawn at 1080 ×
    // 1920, the mouse at (270, 240) becomes (540, 1440). The lower bound of 1 keeps the division
    // defined for a window without size.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    const float sx = float(pw) / float(std::max(ww, 1)), sy = float(ph) / float(std::max(wh, 1));
    return {float(x) * sx, float(ph) - float(y) * sy};
  }
  /// SDL's finger position (0..1 of the window, y down) in drawable pixels, y up.
  Vec2 FingerPixels(float x, float y) const {
    // No point-to-pixel factor is needed, as the position is already a fraction: (0.25, 0.25) in
    // 1080 × 1920 pixels gives (270, 1440).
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
  // A variable that is set but empty counts as missing. This checks the environment only; Open may
  // still fail.
  if ((forced && *forced) || (x11 && *x11) || (wayland && *wayland)) return true;
  if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return false;
}

bool Window::Open(const WindowOptions& options, std::string* error) {
  // Opening again starts from nothing, so no handle of an earlier window is lost.
  Close();
  // Builds the message before Close, whose SDL calls could replace the error text; Close then
  // undoes the steps that had succeeded.
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  // Hints are set before the subsystem starts, so that they hold from its first event on.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as touches only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video cannot start");
  impl_->videoInit = true;
  // Game controllers come and go as they are plugged in (SDL reports each one as added, also
  // those present at the start). Without the subsystem the game still plays with keys.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
  impl_->controllerInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!impl_->controllerInit) Log::Info(std::string("Window: no game controllers (") + SDL_GetError() + ")");

  // OpenGL 3.3 core; the drawing keeps to what OpenGL ES 3.0 also has.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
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
  // Any negative coordinate means centred, not just −1, and each axis is decided by itself.
  const int x = options.x >= 0 ? options.x : int(SDL_WINDOWPOS_CENTERED);
  const int y = options.y >= 0 ? options.y : int(SDL_WINDOWPOS_CENTERED);
  impl_->window =
      SDL_CreateWindow(options.title.c_str(), x, y, std::max(1, options.width), std::max(1, options.height), flags);
  if (!impl_->window) return fail("the window cannot open");
  impl_->fullscreen = options.fullscreen;
  // The requested values serve as a fallback for a window that opens full screen. Otherwise
  // NoteWindowed replaces them with the real ones, so a centred window gets its actual position
  // instead of −1.
  impl_->windowed = {options.x, options.y, std::max(1, options.width), std::max(1, options.height), false};
  impl_->NoteWindowed();
  if (!options.iconFile.empty()) {
    // Declared outside the if so that it outlives the surface using its memory.
    std::vector<unsigned char> pixels;
    if (SDL_Surface* icon = LoadPng(options.iconFile, pixels)) {
      SDL_SetWindowIcon(impl_->window, icon);
      SDL_FreeSurface(icon);
    } else {
      // A missing icon is only logged; the window opens without it.
      Log::Error("Window: cannot read the icon '" + options.iconFile + "'");
    }
  }
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) return fail("no OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent. A
  // refusal is not an error.
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Window: no vsync here; frames are paced by the host");
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // Close leaves the flag alone, so a quit request can still be read after closing; a new window
  // starts without it.
  impl_->quit = false;
  return true;
}

// Releases things before what they depend on: controllers before their subsystem, the context
// before its window, and the window before SDL's video. Each handle or flag is reset, so closing
// twice, or after a partly failed Open, is harmless.
void Window::Close() {
  for (auto& [id, c] : impl_->controllers) SDL_GameControllerClose(c);
  impl_->controllers.clear();
  impl_->pads = {};
  if (impl_->controllerInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  impl_->controllerInit = false;
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  impl_->context = nullptr;
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->window = nullptr;
  if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  impl_->videoInit = false;
  // Forgets held pointers and keys without sending releases, as there is no injector here.
  impl_->mapper = {};
}

bool Window::isOpen() const { return impl_->window != nullptr; }

void Window::SwapBuffers() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

int Window::pixelWidth() const {
  // The result is 1 without a window and never less, so callers can divide by it.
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

WindowPlacement Window::placement() const {
  // Refreshes the stored place even though the method is const, since constness does not reach
  // through impl_. While minimised or maximised, the last ordinary values are returned.
  if (!impl_->fullscreen) impl_->NoteWindowed();
  WindowPlacement p = impl_->windowed;
  p.fullscreen = impl_->fullscreen;
  return p;
}

// Reads and clears in one step; several presses of F12 between two calls count as one request.
bool Window::TakeScreenshotRequest() { return std::exchange(impl_->screenshotAsked, false); }
int Window::gamepadCount() const { return int(impl_->controllers.size()); }

void Window::SetFullscreen(bool on) {
  if (!impl_->window) return;
  // Must come before the switch, because afterwards SDL reports the full-screen size.
  if (on) impl_->NoteWindowed();
  // The flag changes only when SDL agrees, so after a failure it still describes the real state
  // and the next toggle tries the same change again.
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
        // Key and button releases may go to another window from now on, so everything held is let
        // go here.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          w.mapper.LetGo(input);
          w.pads.LetGo(input);
        }
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.NoteWindowed();
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index; for the removal below it is an instance id.
        w.OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        w.CloseController(SDL_JoystickID(e.cdevice.which), &input);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // Events from pads that are not open here are skipped, such as ones left in the queue
        // after a removal.
        if (w.controllers.count(e.cbutton.which))
          if (auto b = MapPadButton(e.cbutton.button))
            w.pads.Button(int(e.cbutton.which), *b, e.type == SDL_CONTROLLERBUTTONDOWN, input);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // A full push right, 32767, becomes 1 and the centre 0; the far left, −32768, comes out a
        // hair beyond −1.
        if (w.controllers.count(e.caxis.which) && e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
          w.pads.LeftStickX(int(e.caxis.which), float(e.caxis.value) / 32767.0f, input);
        break;
      case SDL_KEYDOWN: {
        // Drops the system's key repeat, so holding F11 toggles full screen once.
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        // Checked before MapKey, or Alt+Return would also press the game's Return key.
        if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          SetFullscreen(!w.fullscreen);
        } else if (k == SDLK_F12) {
          w.screenshotAsked = true;
        } else if (auto key = MapKey(k)) {
          w.mapper.KeyDown(*key, input);
        }
        break;
      }
      case SDL_KEYUP:
        // The release of a key that was used as a shortcut also arrives here; the mapper ignores
        // it because it never saw the press.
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

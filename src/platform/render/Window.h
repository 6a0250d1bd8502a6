#pragma once
#include <memory>
#include <string>

#include "platform/input/InputSource.h"

namespace fr {

class InputInjector;

/// How the desktop window opens.
struct WindowOptions {
  int width = 540;  ///< window size in screen points (portrait like a phone)
  int height = 960;
  bool fullscreen = false;  ///< desktop-sized borderless full screen
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  ///< no window on screen (tests under a private X server use it)
  std::string title = "Flockrun";
  int x = -1, y = -1;    ///< where the window opens (screen points); −1: centred
  std::string iconFile;  ///< PNG shown as the window's icon (empty: none)
};

/// Where the window stands and how big it is when not full screen, and whether it is full
/// screen: what the desktop host saves between runs.
struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
};

/// The SDL2 window with its OpenGL 3.3 core context, and the pump that turns SDL's events
/// into the game's input: the mouse is pointer 0 (the first finger), real touches are the
/// further pointers (or pointer 0 when the mouse is not holding it), Escape is the back key,
/// the arrows and A/D steer ("Horizontal"), P pauses, F11 or Alt+Return toggles full screen,
/// F12 asks the host for a screenshot; closing the window asks the host to quit. Game
/// controllers are opened as they are plugged in and read through GamepadMapper (the left stick
/// and d-pad steer, A swipes up and presses the focused control, B goes back, Start pauses).
/// One window per process.
class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// True when a display can be reached: DISPLAY or WAYLAND_DISPLAY is set (or the SDL video
  /// driver is forced with SDL_VIDEODRIVER). `why` tells what is missing.
  static bool DisplayAvailable(std::string* why = nullptr);

  /// Opens the window and makes its GL context current. False (with the reason in `error`)
  /// when SDL video, the window or a GL 3.3 core context cannot be had.
  bool Open(const WindowOptions& options, std::string* error = nullptr);
  void Close();
  bool isOpen() const;

  /// Moves the frame just drawn to the screen (waits for vsync when on).
  void SwapBuffers();
  /// Drawable size in pixels (what GL draws into and Input positions are in).
  int pixelWidth() const;
  int pixelHeight() const;

  /// Handles every pending SDL event: input into `input`, window changes, quit requests.
  void PumpEvents(InputInjector& input);
  /// An input source that pumps this window's events each frame (for InputSystem::AddSource).
  /// The window must outlive it.
  std::unique_ptr<InputSource> CreateInputSource();

  /// True once the window was closed or quit was asked for.
  bool quitRequested() const;
  void RequestQuit();

  bool fullscreen() const;
  void SetFullscreen(bool on);

  /// The window's place and size (the last windowed ones while full screen).
  WindowPlacement placement() const;
  /// True once after each press of F12: the host writes a screenshot.
  bool TakeScreenshotRequest();
  /// Game controllers open now.
  int gamepadCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fr

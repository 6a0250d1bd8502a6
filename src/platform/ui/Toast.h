#pragma once
#include <string>
#include <vector>

#include "platform/render/CanvasTypes.h"

namespace fr {

class CanvasPainter;

/// The system toast: one short message drawn over everything (every canvas and full-screen
/// ad) near the bottom of the screen, clear of every live control (when its usual place would
/// cover one, such as the NEXT of the page whose buy button raised it, the plate goes to the
/// nearest height that covers none), a light text on a dark rounded plate, for a few seconds
/// of real time (so it also counts down while the game is paused). A new toast replaces the one
/// showing. The maker's web-view activity shows its toasts here on desktop ("Video not ready
/// to display"). Main thread only.
class Toast {
 public:
  /// Android's short toast length, in seconds.
  static constexpr float kShortSeconds = 2;
  /// The canvas-pass layer toasts paint in: above the canvases (0) and the test ads.
  static constexpr int kLayer = 1000;
  /// Canvas pixels from the canvas's bottom edge to the toast's middle, and its text size.
  static constexpr float kBottom = 280, kTextSize = 40;

  /// Shows `text` for `seconds` (real time) from the next frame on; "" hides the toast.
  static void Show(const std::string& text, float seconds = kShortSeconds);
  /// The toast on screen, "" when none.
  static std::string Current();
  /// Real seconds the current toast still shows (0 when none).
  static float Remaining();
  static void Hide();
  /// Draws the current toast (its plate, then its text); the running engine's renderer calls
  /// this in layer kLayer once a toast has been shown.
  static void Paint(CanvasPainter& painter);
  /// Where the live controls are drawn (canvas pixels): the pictures of the active, enabled,
  /// interactable buttons of every screen canvas, as taps find them.
  static std::vector<CanvasRect> LiveControls();
};

}  // namespace fr

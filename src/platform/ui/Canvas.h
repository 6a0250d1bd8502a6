#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/CanvasTypes.h"

namespace fr {

class Button;
class CanvasPainter;

/// Where a canvas stands.
enum class CanvasSpace {
  Screen,  ///< the whole 1080 × 1920 reference canvas over the scene
  /// A label standing at its object's place in the scene (a name or a rank over a runner): its
  /// contents are drawn around the point where the main camera sees the object, at their canvas
  /// sizes whatever the distance, and not at all while the point is behind the camera. It takes
  /// no taps, so it never covers a control or the joystick.
  World
};

/// The root of a piece of interface on the 1080×1920 portrait reference canvas. Its active
/// descendants' Images, RawImages and Texts are drawn over the scene, in hierarchy order (later on top),
/// each centred at its position: the canvas's centre plus the local positions from the canvas
/// down, in canvas pixels. A tap goes to the topmost Image under it across all canvases (the
/// highest sorting order first, then the one drawn last); when that Image's object (or a parent
/// below its canvas) has a Button, the button is clicked on release over the same button.
/// Pointer down and up go to the pressed picture's PointerHandler components
/// (platform/ui/PointerHandler.h). An Image with nothing to receive the tap still takes it, so
/// a page's backdrop keeps taps from what lies below.
/// Nothing is drawn or tapped outside the area the canvas covers in the window (the reference
/// and its spare room up to 9:21 and 3:4, CanvasViewport), so panels parked far beside it stay
/// out of sight and out of reach. Enabled MeshRenderers under the canvas
/// are 3D models standing on the interface: drawn in hierarchy order with the widgets, in canvas
/// pixels (their transforms from the canvas down; z into the screen, the viewer looking along
/// +z), and never by the scene's cameras. A model's front (+z) faces away from the viewer
/// unless its page turns it (0, 180, 0).
class Canvas : public Component {
 public:
  static constexpr float kWidth = 1080, kHeight = 1920;
  int sortingOrder = 0;  ///< canvases with a higher order draw later and take taps first
  CanvasSpace space = CanvasSpace::Screen;

  void Awake() override;
  void Update() override;

  /// Canvas-pixel centre of `object` (a descendant of this canvas), its anchors' shifts toward
  /// the window edges included (CanvasAnchor).
  Vec2 CentreOf(const GameObject& object) const;
  /// How far `object`'s anchors (its own and its parents' below the canvas) move it from its
  /// reference place in the window the game sees now; nothing on a world canvas.
  Vec2 AnchorShiftOf(const GameObject& object) const;
  /// The size `object`'s picture of content size `size` is drawn and tapped at, before scale: a
  /// Fill backdrop grows by the window's spare room on every side.
  Vec2 DrawnSize(const GameObject& object, Vec2 size) const;
  /// The canvas area the interface covers in the window the game sees now (the reference and
  /// its spare room, CanvasViewport::Visible); nothing is drawn or tapped outside it.
  CanvasRect Area() const;
  /// Where the canvas's own object is drawn, in canvas pixels: the centre of the reference
  /// canvas for a screen canvas; for a world canvas the main camera's view of its object's
  /// position, or nothing when there is no camera or the point is behind it.
  std::optional<Vec2> Origin() const;
  /// Placement of `object` (a descendant) in canvas space: canvas pixels, z into the screen.
  Mat4 CanvasMatrixOf(const GameObject& object) const;
  /// Draws this canvas's widgets. A Button that is not interactable, and everything under it,
  /// is drawn in the dimmed look (DimmedLook), so dead controls read as grey.
  void Paint(CanvasPainter& painter) const;
  /// The colour a dead control is drawn in: greyed and darkened, alpha kept.
  static Color DimmedLook(Color c);
  /// The button a tap at canvas point `p` reaches on this canvas, if any (the topmost Image
  /// decides).
  Button* HitTest(Vec2 p) const;
  /// The object of this canvas's topmost Image under canvas point `p`, or null.
  GameObject* PictureAt(Vec2 p) const;
  /// Where the object at `path` (a name or an object path) is drawn now, in window pixels
  /// (origin bottom-left): the centre of its picture, when it is switched on, on an active
  /// screen canvas, not scaled away, and inside the canvas; otherwise nothing. Input scripts'
  /// "tap CONTROL" lines are placed with it.
  static std::optional<Vec2> WhereDrawn(std::string_view path);
};

}  // namespace fr

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/CanvasImage.h"
#include "platform/render/CanvasTypes.h"
#include "platform/render/MeshRenderer.h"

namespace fr {

/// One thing the interface asked to draw this frame, in canvas pixels.
struct CanvasCommand {
  enum class Kind { Sprite, Text, Image, Mesh };
  Kind kind = Kind::Sprite;
  CanvasCorners corners{};  ///< Sprite, Image: where the picture goes
  CanvasRect rect;          ///< Text: the box the text is placed in
  Color color;              ///< tint; alpha multiplies the picture's coverage
  SpriteShape shape = SpriteShape::Square;
  float fill = 1;  ///< 0..1 share shown
  FillMethod fillMethod = FillMethod::Horizontal;
  std::string text;     ///< UTF-8; '\n' breaks lines
  float fontSize = 40;  ///< canvas pixels (the font's em size)
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool bold = false;
  std::shared_ptr<const CanvasImage> image;
  std::optional<CanvasRect> clip;  ///< only the part inside is drawn (a mask)
  // Mesh: a 3D model part standing on the interface (the shop's dancing characters).
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Mat4 model{1.0f};           ///< mesh → canvas space: x, y canvas pixels, z canvas pixels into the screen
  Vec4 material{0, 0, 0, 4};  ///< offset u, offset v, pattern (SurfacePattern as a number), repeats
};

/// The 2D drawing of one frame: the interface calls these while the frame is built (its
/// LateUpdates, or a canvas pass the Renderer runs), in back-to-front order; the renderer draws
/// them over the 3D scene in the letterboxed 1080 × 1920 canvas and starts a fresh list.
/// Coordinates are canvas pixels, origin bottom-left, y up.
class CanvasPainter {
 public:
  /// A flat coloured rectangle, cut to `fill` (0..1) by `method`.
  void DrawQuad(const CanvasRect& rect, Color color, float fill = 1, FillMethod method = FillMethod::Horizontal);
  void DrawQuad(const CanvasCorners& corners, Color color, float fill = 1, FillMethod method = FillMethod::Horizontal);
  /// A named vector picture stretched over the rectangle.
  void DrawSprite(SpriteShape shape, const CanvasRect& rect, Color color, float fill = 1,
                  FillMethod method = FillMethod::Horizontal);
  void DrawSprite(SpriteShape shape, const CanvasCorners& corners, Color color, float fill = 1,
                  FillMethod method = FillMethod::Horizontal);
  /// Text in DejaVu Sans (Bold when `bold`) of `size` canvas pixels, placed in `rect` by
  /// `anchor`; lines longer than the rect run over its sides (no wrapping, as labels do).
  void DrawText(std::string_view text, const CanvasRect& rect, float size, Color color,
                TextAnchor anchor = TextAnchor::MiddleCenter, bool bold = false);
  /// A primitive mesh placed in canvas space by `model` (x and y in canvas pixels, z in canvas
  /// pixels into the screen, the viewer looking along +z as a scene camera does), lit by the
  /// interface's own light from the front and above. Meshes that follow each other are drawn
  /// together over what the canvas drew before them, hiding each other by depth; later
  /// commands draw over them. `material` as MeshInstance has it.
  void DrawMesh(PrimitiveMesh mesh, const Mat4& model, Color color, Vec4 material = {0, 0, 0, 4});
  /// A picture (RGBA) stretched over the corners, tinted by `color`.
  void DrawImage(std::shared_ptr<const CanvasImage> image, const CanvasCorners& corners, Color color = {});

  /// Limits what is drawn after it to `rect` (inside the clips already pushed) until PopClip.
  void PushClip(const CanvasRect& rect);
  void PopClip();

  /// Width and height in canvas pixels that DrawText would give `text` (the widest line and
  /// every line's height); measured with the same fonts the window draws with.
  static Vec2 MeasureText(std::string_view text, float size, bool bold = false);

  const std::vector<CanvasCommand>& commands() const { return commands_; }
  /// Forgets this frame's commands and clips (the renderer, after drawing).
  void Clear();

 private:
  CanvasCommand& Add(CanvasCommand::Kind kind, Color color);
  std::vector<CanvasCommand> commands_;
  std::vector<CanvasRect> clips_;
};

}  // namespace fr

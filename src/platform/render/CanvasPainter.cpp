/*
 * Records the interface's drawing calls as a list of commands in call order, which is the
 * back-to-front order. Each draw method drops what could not show, then fills in the command that
 * Add appended. The clip stack matters only while recording, because each command carries its own
 * copy of the clip in force.
 */
#include "platform/render/CanvasPainter.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"

namespace fr {

CanvasCommand& CanvasPainter::Add(CanvasCommand::Kind kind, Color color) {
  CanvasCommand& c = commands_.emplace_back();
  c.kind = kind;
  c.color = color;
  // Only the top is needed, as PushClip already cut it to the clips around it. The returned
  // reference holds until the next Add, which may move the list's storage.
  if (!clips_.empty()) c.clip = clips_.back();
  return c;
}

void CanvasPainter::DrawQuad(const CanvasRect& rect, Color color, float fill, FillMethod method) {
  DrawSprite(SpriteShape::Square, CornersOf(rect), color, fill, method);
}

void CanvasPainter::DrawQuad(const CanvasCorners& corners, Color color, float fill, FillMethod method) {
  DrawSprite(SpriteShape::Square, corners, color, fill, method);
}

void CanvasPainter::DrawSprite(SpriteShape shape, const CanvasRect& rect, Color color, float fill, FillMethod method) {
  DrawSprite(shape, CornersOf(rect), color, fill, method);
}

void CanvasPainter::DrawSprite(SpriteShape shape, const CanvasCorners& corners, Color color, float fill,
                               FillMethod method) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0 || color.a <= 0) return;  // nothing would show
  CanvasCommand& c = Add(CanvasCommand::Kind::Sprite, color);
  c.corners = corners;
  c.shape = shape;
  c.fill = fill;
  c.fillMethod = method;
}

void CanvasPainter::DrawText(std::string_view text, const CanvasRect& rect, float size, Color color, TextAnchor anchor,
                             bool bold) {
  if (text.empty() || size <= 0 || color.a <= 0) return;
  CanvasCommand& c = Add(CanvasCommand::Kind::Text, color);
  c.text = std::string(text);
  c.rect = rect;
  c.fontSize = size;
  c.anchor = anchor;
  c.bold = bold;
}

void CanvasPainter::DrawMesh(PrimitiveMesh mesh, const Mat4& model, Color color, Vec4 material) {
  if (color.a <= 0) return;
  CanvasCommand& c = Add(CanvasCommand::Kind::Mesh, color);
  c.mesh = mesh;
  c.model = model;
  c.material = material;
}

void CanvasPainter::DrawImage(std::shared_ptr<const CanvasImage> image, const CanvasCorners& corners, Color color) {
  // Width 0 is what CanvasImage leaves after rejecting a buffer, so such a picture draws nothing.
  if (!image || image->width() == 0 || color.a <= 0) return;
  CanvasCommand& c = Add(CanvasCommand::Kind::Image, color);
  c.image = std::move(image);
  c.corners = corners;
}

void CanvasPainter::PushClip(const CanvasRect& rect) {
  CanvasRect r = rect;
  if (!clips_.empty()) {  // inside the enclosing clip
    const CanvasRect& o = clips_.back();
    const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    const float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
    // Spans 0..100 and 80..200 leave x = 80, width 20. Rectangles that don't meet give size 0
    // rather than a negative one, and are still pushed so that each PopClip matches its PushClip.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void CanvasPainter::PopClip() {
  if (clips_.empty()) {
    Log::Error("CanvasPainter: PopClip without a PushClip; ignored");
    return;
  }
  clips_.pop_back();
}

Vec2 CanvasPainter::MeasureText(std::string_view text, float size, bool bold) {
  return FontLibrary::Get().Measure(text, size, bold);
}

void CanvasPainter::Clear() {
  commands_.clear();
  // A clip left pushed would otherwise cut the next frame's commands.
  clips_.clear();
}

}  // namespace fr

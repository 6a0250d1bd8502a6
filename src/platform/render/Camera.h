#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// What a camera does to its part of the window before it draws.
enum class CameraClearFlags {
  Skybox,      ///< a sky gradient from the ambient light to the background colour
  SolidColor,  ///< fill with `backgroundColor` (the level colour, Part of the scene look)
  Depth,       ///< keep the colours drawn so far, clear depth only (a camera drawn on top)
  Nothing      ///< keep colours and depth
};

/// A view into the scene. It looks along its object's +z with y up, projects in perspective
/// with a vertical field of view, and draws the objects whose layer is in `cullingMask`.
/// Every enabled camera of an active object draws each frame, lowest `depth` first.
class Camera : public Component {
 public:
  float fieldOfView = 60;      ///< vertical, degrees (usual 40..70)
  float nearClipPlane = 0.3f;  ///< world units
  float farClipPlane = 1000;   ///< world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;        ///< draw order among cameras, lowest first
  int cullingMask = -1;   ///< bit n set: objects on layer n are drawn (-1: every layer)
  Vec4 rect{0, 0, 1, 1};  ///< viewport in window fractions: x, y (from bottom-left), w, h

  /// The first enabled camera of an active object tagged "MainCamera", or null.
  static Camera* main();

  /// World → eye space as GL wants it (the camera's +z becomes eye −z).
  Mat4 ViewMatrix() const;
  /// Perspective projection for a viewport of `aspect` = width / height.
  Mat4 ProjectionMatrix(float aspect) const;
  /// A world point in screen pixels (origin bottom-left, as Input reports) for a screen of
  /// `width` × `height`; z is the distance in front of the camera (negative: behind it).
  Vec3 WorldToScreenPoint(const Vec3& world, int width, int height) const;
  /// The world point at screen pixel (x, y) that lies `z` units in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen, int width, int height) const;
  /// True when a layer is drawn by this camera.
  bool SeesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1; }
};

}  // namespace fr

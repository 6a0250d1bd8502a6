#pragma once
#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// One recorded point of a trail.
struct TrailPoint {
  Vec3 position{0, 0, 0};  ///< world position
  float age = 0;           ///< seconds since it was recorded
};

/// A ribbon behind a moving object (the runner's speed trail, the hands' trails): keeps the
/// recent world positions of its object with their ages. After each frame's Updates
/// (LateUpdate, scaled clock) it ages the points, drops those older than `time`, and, while
/// `emitting`, records the object's position when it has moved at least `minVertexDistance`
/// from the last point; where the engine's frames are not drawn (Engine::framesDrawn, headless
/// play) it keeps no points, as nothing but the renderer reads them. A switched-off component freezes; switching its
/// object off clears the trail, so it does not streak from where the object was hidden. Drawing is the renderer's: the
/// ribbon runs from the oldest point through the newest to the object's current position.
class TrailRenderer : public Component {
 public:
  float time = 5;        ///< seconds a point stays
  float startWidth = 1;  ///< width at the object (newest end), units
  float endWidth = 0;    ///< width at the oldest end, units
  Color color;
  bool emitting = true;            ///< record new points; when false the trail shrinks away
  float minVertexDistance = 0.1f;  ///< units the object moves before a new point is recorded

  /// Removes every point.
  void Clear();
  int positionCount() const { return int(points_.size()); }
  /// World position of point `index` (0 = oldest).
  Vec3 GetPosition(int index) const { return points_[size_t(index)].position; }
  /// The recorded points, oldest first, with their ages.
  const std::deque<TrailPoint>& points() const { return points_; }
  /// Width at a point of age `age`: startWidth for a new point, endWidth at `time`.
  float WidthAt(float age) const;
  /// Advances by `dt` seconds (what each LateUpdate does).
  void Simulate(float dt);

  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Record();
  std::deque<TrailPoint> points_;
};

}  // namespace fr

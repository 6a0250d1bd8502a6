#pragma once
#include "platform/core/Math.h"

namespace fr {

/// An axis-aligned box in world space, as colliders report their extent.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 size{0, 0, 0};

  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
  bool Contains(const Vec3& p) const;
  bool Intersects(const Bounds& other) const;
};

}  // namespace fr

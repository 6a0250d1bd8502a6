#pragma once

class btConvexShape;
class btTransform;
class btVector3;

namespace fr {

/// Exact ray test of one box, sphere or capsule shape placed at `pose`: the segment from
/// `from` to `to` (world space). On a hit gives the fraction of the segment (0..1) and the
/// unit surface normal. A shape that holds `from` is not hit, nor is any other shape kind.
bool RaycastShape(const btConvexShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                  float& fraction, btVector3& normal);

}  // namespace fr

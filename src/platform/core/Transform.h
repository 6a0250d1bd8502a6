#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// Position, rotation and scale of a game object relative to its parent. Every game object has
/// exactly one, created with it. World values are derived from the parent chain on request.
class Transform final : public Component {
 public:
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  /// Euler angles in degrees, applied z, x, y.
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { localRotation = EulerToQuat(degrees); }
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

  /// Moves by `delta`, in world space or along the object's own axes.
  void Translate(const Vec3& delta, bool worldSpace = false);
  /// Turns by Euler degrees about the object's own axes (or world axes).
  void Rotate(const Vec3& degrees, bool worldSpace = false);
  /// Turns +z toward `worldPoint` with y up.
  void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

  Transform* parent() const;
  /// Reparents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Child by name or slash-separated path ("Model/Head"), or null.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform& other) const;
};

}  // namespace fr

/*
 * Finds the main camera and converts points between world space and window pixels. Both
 * conversions share the view matrix, the projection and the viewport taken from `rect`, so
 * ScreenToWorldPoint undoes WorldToScreenPoint for ordinary viewports. Nothing is cached: each
 * call reads the transform and fields afresh.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"

namespace fr {

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (GameObject* go : engine->FindGameObjectsWithTag("MainCamera"))
    for (Camera* cam : go->GetComponents<Camera>())
      if (cam->isActiveAndEnabled()) return cam;
  return nullptr;
}

Mat4 Camera::ViewMatrix() const {
  // The camera's pose without scale; the game looks along +z, GL along −z, so z is mirrored.
  const Mat4 pose = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The inverse pose applies first, the mirror second: a point 5 units ahead has z = 5 in camera
  // space and eye z = -5.
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float nearPlane = std::max(nearClipPlane, 0.001f);
  // Keeps far beyond near, since the projection divides by their difference.
  const float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
  return glm::perspective(glm::radians(fieldOfView), std::max(aspect, 0.0001f), nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int width, int height) const {
  const float vw = rect.z * float(width), vh = rect.w * float(height);
  const Vec4 eye = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(vw / std::max(vh, 1.0f)) * eye;
  // w is the distance in front, so a point level with the camera would divide by zero; points
  // behind keep a negative w and come out mirrored.
  const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  const Vec2 ndc(clip.x / w, clip.y / w);
  return {rect.x * float(width) + (ndc.x * 0.5f + 0.5f) * vw, rect.y * float(height) + (ndc.y * 0.5f + 0.5f) * vh,
          -eye.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, int width, int height) const {
  const float vw = rect.z * float(width), vh = rect.w * float(height);
  const Vec2 ndc((screen.x - rect.x * float(width)) / std::max(vw, 1.0f) * 2 - 1,
                 (screen.y - rect.y * float(height)) / std::max(vh, 1.0f) * 2 - 1);
  const Mat4 proj = ProjectionMatrix(vw / std::max(vh, 1.0f));
  // Eye-space direction through the pixel at depth 1, then scaled to the asked distance.
  const Vec3 dir(ndc.x / proj[0][0], ndc.y / proj[1][1], -1.0f);
  const Vec4 eye(dir * screen.z, 1.0f);
  return Vec3(glm::inverse(ViewMatrix()) * eye);
}

}  // namespace fr

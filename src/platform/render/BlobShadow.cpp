#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace fr {

namespace {
constexpr float kPlaneSize = 10;  // the plane mesh is 10 × 10 units
constexpr float kReach = 14;      // how far below the parent a surface still takes the shadow
}  // namespace

void BlobShadow::Start() {
  mesh_ = GetComponent<MeshRenderer>();
  Place();
}

void BlobShadow::LateUpdate() {
  // Nothing draws the shadow in a run without a renderer (headless play, the 65-level run), and
  // nothing else reads it: its ray down would be the dearest thing a runner does each frame
  // there. A renderer installed later finds every shadow placed again on the next frame.
  if (!Renderer::Current()) return;
  Place();
}

void BlobShadow::Place() {
  Transform* parent = transform().parent();
  if (!mesh_ || !parent) return;
  const Vec3 feet = parent->position();
  RaycastHit hit;
  const bool ground = Physics::Raycast(feet + Vec3(0, rayStart, 0), Vec3(0, -1, 0), hit, kReach, layerMask);
  const float height = ground ? std::max(0.0f, feet.y - hit.point.y) : fadeHeight;
  const float left = std::clamp(1.0f - height / std::max(fadeHeight, 1e-3f), 0.0f, 1.0f);
  if (left <= 0) {
    mesh_->SetEnabled(false);
    return;
  }
  mesh_->SetEnabled(true);
  mesh_->color.a = opacity * left;
  // Flat on the surface, whatever the parent's turn and scale.
  transform().SetPosition(Vec3(feet.x, hit.point.y + lift, feet.z));
  transform().SetRotation(Quat(1, 0, 0, 0));
  const Vec3 parentScale = parent->lossyScale();
  const float across = 2 * radius * (0.6f + 0.4f * left) / kPlaneSize;
  const auto per = [](float want, float have) { return want / (std::abs(have) > 1e-4f ? have : 1.0f); };
  transform().localScale = Vec3(per(across, parentScale.x), per(1, parentScale.y), per(across, parentScale.z));
}

}  // namespace fr

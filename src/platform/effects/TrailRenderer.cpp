#include "platform/effects/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fr {

void TrailRenderer::Clear() { points_.clear(); }

float TrailRenderer::WidthAt(float age) const { return time > 0 ? Lerp(startWidth, endWidth, age / time) : endWidth; }

void TrailRenderer::Record() {
  const Vec3 here = transform().position();
  if (!points_.empty() && glm::length(here - points_.back().position) < minVertexDistance) return;
  points_.push_back({here, 0});
}

void TrailRenderer::Simulate(float dt) {
  if (dt < 0) dt = 0;
  for (TrailPoint& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age >= time) points_.pop_front();
  if (emitting && time > 0) Record();
}

void TrailRenderer::OnDisable() {
  if (!gameObject().activeInHierarchy()) Clear();
}

void TrailRenderer::LateUpdate() {
  // Only the picture reads the points: where no frame is drawn (headless play, the 65-level
  // run) none are recorded or aged. A renderer installed later starts the trail afresh.
  if (!Engine::Get().framesDrawn()) return;
  Simulate(Time::deltaTime);
}

}  // namespace fr

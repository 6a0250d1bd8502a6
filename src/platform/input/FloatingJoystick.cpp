/*
 * Turns a touch into a stick deflection, with the stick's centre wherever the finger landed.
 * Readers pull the state through Refresh, which polls Input at most once per frame. The pointer
 * handlers write the same state directly and mark the frame as done. An override, then an injected
 * value, outranks the touch in the axis getters, but not in handleOffset.
 */
#include "platform/input/FloatingJoystick.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace fr {

namespace {
constexpr float kReferenceWidth = 1080.0f;
}  // namespace

float FloatingJoystick::rangePixels() const {
  // With handleRange 100 on a 540-pixel-wide screen this gives 50 pixels. The floor keeps
  // Deflection from dividing by zero.
  return std::max(1e-3f, handleRange * float(Input::screenWidth()) / kReferenceWidth);
}

void FloatingJoystick::Refresh() const {
  if (refreshedFrame_ == Time::frameCount) return;
  refreshedFrame_ = Time::frameCount;
  if (!isActiveAndEnabled()) {
    pressed_ = false;
    return;
  }
  // The press state stays as the pointer handlers left it.
  if (!readsInput) return;
  const int count = Input::touchCount();
  if (pressed_) {
    for (int i = 0; i < count; ++i) {
      const Touch t = Input::GetTouch(i);
      // Follows the finger by id, so other touches cannot move the stick.
      if (t.fingerId != fingerId_) continue;
      pointerPosition_ = t.position;
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) pressed_ = false;
      return;
    }
    pressed_ = false;  // the finger is gone
    return;
  }
  const float w = float(Input::screenWidth()), h = float(Input::screenHeight());
  for (int i = 0; i < count; ++i) {
    const Touch t = Input::GetTouch(i);
    // A finger that slides into the area after landing elsewhere does not start a press.
    if (t.phase != TouchPhase::Began) continue;
    const Vec2 f(t.position.x / w, t.position.y / h);
    if (f.x < areaMin.x || f.y < areaMin.y || f.x > areaMax.x || f.y > areaMax.y) continue;
    pressed_ = true;
    fingerId_ = t.fingerId;
    pressPosition_ = pointerPosition_ = t.position;
    return;
  }
}

Vec2 FloatingJoystick::Deflection() const {
  Refresh();
  if (!pressed_) return {0, 0};
  const float range = rangePixels();
  Vec2 v = (pointerPosition_ - pressPosition_) / range;
  // Each axis is clamped separately: at range 50, a drag of (80, 20) becomes (1, 0.4), and a full
  // diagonal is longer than 1.
  v.x = std::clamp(v.x, -1.0f, 1.0f);
  v.y = std::clamp(v.y, -1.0f, 1.0f);
  if (glm::length(v) <= deadZone) return {0, 0};
  return v;
}

float FloatingJoystick::Horizontal() const {
  if (override_) return *override_;
  if (const std::optional<float> injected = Input::injectedJoystick()) return *injected;
  return Deflection().x;
}

float FloatingJoystick::Vertical() const {
  // A forced horizontal value also silences the touch's vertical part.
  if (override_ || Input::injectedJoystick()) return 0;
  return Deflection().y;
}

bool FloatingJoystick::backgroundVisible() const {
  Refresh();
  return pressed_;
}

Vec2 FloatingJoystick::backgroundPosition() const {
  Refresh();
  return pressPosition_;
}

Vec2 FloatingJoystick::handleOffset() const { return Deflection() * rangePixels(); }

void FloatingJoystick::SetOverride(float x) { override_ = std::clamp(x, -1.0f, 1.0f); }
void FloatingJoystick::ClearOverride() { override_.reset(); }

void FloatingJoystick::OnPointerDown(Vec2 position, int fingerId) {
  refreshedFrame_ = Time::frameCount;  // this frame's state is the one given here
  pressed_ = true;
  fingerId_ = fingerId;
  pressPosition_ = pointerPosition_ = position;
}

void FloatingJoystick::OnDrag(Vec2 position) {
  // Keeps a later Refresh in this frame from polling touches over this state.
  refreshedFrame_ = Time::frameCount;
  if (pressed_) pointerPosition_ = position;
}

void FloatingJoystick::OnPointerUp() {
  refreshedFrame_ = Time::frameCount;
  pressed_ = false;
}

// Keeps up with presses and lifts in frames where nothing reads the axis.
void FloatingJoystick::Update() { Refresh(); }

// Drops the press at once, even if Refresh has already run this frame.
void FloatingJoystick::OnDisable() { pressed_ = false; }

}  // namespace fr

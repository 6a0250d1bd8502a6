/*
 * Punches the button's scale on press; release or being disabled clears the flag, so a button
 * hidden mid-press does not stay marked as pressed.
 */
#include "menus/ButtonAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace fr {

void ButtonAnimation::OnPointerDown() {
  _pressed = true;
  Tween::PunchScale(gameObject(), Vec3(valueX, valueY, 0), {.time = timeValue, .ignoreTimeScale = true});
}

void ButtonAnimation::OnPointerUp() { _pressed = false; }

void ButtonAnimation::OnDisable() { _pressed = false; }

}  // namespace fr

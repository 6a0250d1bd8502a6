#include "menus/ButtonAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasViewport.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace fr {

void ButtonAnimation::OnPointerDown() {
  _pressed = true;
  Tween::PunchScale(gameObject(), Vec3(valueX, valueY, 0), {.time = timeValue, .ignoreTimeScale = true});
}

void ButtonAnimation::OnPointerUp() { _pressed = false; }

void ButtonAnimation::Update() {
  if (_pressed && Input::GetMouseButtonUp(0)) OnPointerUp();
  if (!Input::GetMouseButtonDown(0)) return;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
  const Vec2 p = view.ToCanvas(Input::mousePosition());
  if (canvas->IsCoveredAt(p)) return;
  const Button* hit = canvas->HitTest(p);
  if (!hit) return;
  // The press is this button's when the canvas gives it to the button on this object or on
  // one of its parents.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o == &hit->gameObject()) {
      OnPointerDown();
      return;
    }
}

void ButtonAnimation::OnDisable() { _pressed = false; }

}  // namespace fr

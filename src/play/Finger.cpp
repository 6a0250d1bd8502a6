/*
 * Taps controls through injected pointer input. Tap gets a screen point from WhereTappable, which
 * gives one only if ButtonAt finds that very button there; TapAt then presses and releases while
 * the runFrames callback advances the engine.
 */
#include "play/Finger.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CanvasViewport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace fr {

Finger::Finger(Engine& engine, std::function<void(int frames)> runFrames)
    : engine_(engine), runFrames_(std::move(runFrames)) {}

Button* Finger::ButtonAt(Vec2 screen) {
  // The canvas search and sort run once per frame count. Later calls in the same frame reuse the
  // list, so its entries are checked again below.
  if (canvasesFrame_ != Time::frameCount) {
    canvasesFrame_ = Time::frameCount;
    canvases_.clear();
    for (Canvas* c : engine_.FindObjectsOfType<Canvas>())
      if (c->isActiveAndEnabled()) canvases_.emplace_back(c);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortingOrder < b->sortingOrder; });
  }
  const Vec2 p = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()).ToCanvas(screen);
  // Goes from the highest sortingOrder down. The first canvas with a picture at the point decides,
  // even if its HitTest yields no button, so a panel blocks what lies beneath.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if (Canvas* c = it->Get(); c && c->isActiveAndEnabled() && c->PictureAt(p)) return c->HitTest(p);
  return nullptr;
}

std::optional<Vec2> Finger::WhereTappable(GameObject* control) {
  if (!control || !control->activeInHierarchy()) return std::nullopt;
  Button* button = control->GetComponent<Button>();
  Canvas* canvas = control->GetComponentInParent<Canvas>();
  if (!button || !button->isActiveAndEnabled() || !button->interactable || !canvas) return std::nullopt;
  const Vec2 screen =
      CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()).ToScreen(canvas->CentreOf(*control));
  if (ButtonAt(screen) != button) return std::nullopt;
  return screen;
}

bool Finger::Tap(GameObject* control) {
  const std::optional<Vec2> at = WhereTappable(control);
  if (!at) return false;
  TapAt(*at);
  return true;
}

void Finger::TapAt(Vec2 screen) {
  InputSystem* input = engine_.GetSystem<InputSystem>();
  if (!input) input = &InputSystem::Install(engine_);
  input->injector().PressPointer(screen);
  // Without frames here, the release would follow the press before the engine had run with the
  // pointer down.
  runFrames_(2);
  input->injector().ReleasePointer(screen);
  runFrames_(2);
}

}  // namespace fr

/*
 * Turns the confirm and pause keys into pointer taps on live buttons. At the end of a frame a key
 * selects a button, TapPoint turns it into a window position, and Tap sends a press and release
 * there through the injector. TapPoint repeats the interface's own hit test, so a button covered
 * at its centre is never chosen. No focus is stored: it is worked out afresh from the canvases at
 * each key press.
 */
#include "level/ControllerFocus.h"

#include <algorithm>
#include <cmath>

#include "level/GameManager.h"
#include "menus/LoopScaleTweenAnim.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CanvasViewport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace fr {
namespace {

// Equal sorting orders keep the engine's order. Callers walk the list backwards, so the later of
// two equals counts as the upper one.
std::vector<Canvas*> CanvasesBottomUp() {
  auto canvases = Engine::Get().FindObjectsOfType<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

/// The button a tap at window point `screen` reaches: the topmost picture of all canvases
/// decides, as the interface routes a press.
Button* ButtonAt(Vec2 screen) {
  const auto canvases = CanvasesBottomUp();
  const Vec2 p = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()).ToCanvas(screen);
  // The first canvas with a picture at the point ends the search even when HitTest finds no button
  // there, so a plain panel blocks the buttons beneath it.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if ((*it)->PictureAt(p)) return (*it)->HitTest(p);
  return nullptr;
}

/// The area the button's picture covers on the canvas (its Image's size through the scales of
/// its object and parents).
float DrawnArea(const Button& b) {
  const Image* image = b.gameObject().GetComponent<Image>();
  if (!image) return 0;
  const Mat4 m = b.gameObject().GetComponentInParent<Canvas>()->CanvasMatrixOf(b.gameObject());
  // The lengths of the matrix's first two columns are the scales along the picture's width and
  // height, whatever its rotation. A 200 by 100 picture at scale 0.5 gives 100 * 50 = 5000.
  const float sx = std::hypot(m[0][0], m[0][1]), sy = std::hypot(m[1][0], m[1][1]);
  return std::fabs(image->size.x * sx * image->size.y * sy);
}

bool Throbs(const GameObject& o) {
  const LoopScaleTweenAnim* a = o.GetComponentInParent<LoopScaleTweenAnim>();
  return a && a->isActiveAndEnabled();
}

bool LevelInPlay() {
  const GameManager* gm = GameManager::Instance.Get();
  return gm && gm->gameStarted && !gm->gameEnded && !gm->gamePaused;
}

/// The live control bound to `operation`, on any canvas.
Button* LiveControl(const char* operation) {
  for (Button* b : Engine::Get().FindObjectsOfType<Button>())
    if (b->onClick == operation && ControllerFocus::TapPoint(*b)) return b;
  return nullptr;
}

}  // namespace

ControllerFocus& ControllerFocus::Install(Engine& engine) {
  return *engine.AddSystem(std::make_unique<ControllerFocus>(engine));
}

// Also serves as the test for a live control: an empty result means the button is off, not
// interactable, without a canvas, or not what a tap at its centre would reach.
std::optional<Vec2> ControllerFocus::TapPoint(Button& button) {
  GameObject& control = button.gameObject();
  Canvas* canvas = control.GetComponentInParent<Canvas>();
  if (!control.activeInHierarchy() || !button.isActiveAndEnabled() || !button.interactable || !canvas) return {};
  const Vec2 screen =
      CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()).ToScreen(canvas->CentreOf(control));
  if (ButtonAt(screen) != &button) return {};
  return screen;
}

Button* ControllerFocus::Focused() {
  if (LevelInPlay()) return nullptr;
  const auto canvases = CanvasesBottomUp();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Button* best = nullptr;
    float bestArea = 0;
    bool bestThrobs = false;
    Vec2 bestAt{0, 0};
    for (Button* b : (*it)->gameObject().GetComponentsInChildren<Button>()) {
      if (b->gameObject().GetComponentInParent<Canvas>() != *it) continue;  // a nested canvas's own
      const auto at = TapPoint(*b);
      if (!at) continue;
      const bool throbs = Throbs(b->gameObject());
      const float area = DrawnArea(*b);
      // Each criterion counts only when the ones before it tie: a throbbing button of area 5000
      // beats a still one of 20000, and position matters only between equal areas.
      const bool better = !best || (throbs != bestThrobs ? throbs
                                    : area != bestArea   ? area > bestArea
                                    : at->y != bestAt.y  ? at->y > bestAt.y
                                                         : at->x < bestAt.x);
      if (better) best = b, bestArea = area, bestThrobs = throbs, bestAt = *at;
    }
    // Lower canvases are searched only when this one has no live button.
    if (best) return best;
  }
  return nullptr;
}

void ControllerFocus::Tap(Vec2 screen) {
  InputSystem* input = engine_.GetSystem<InputSystem>();
  if (!input) return;
  input->injector().PressPointer(screen);
  input->injector().ReleasePointer(screen);
}

void ControllerFocus::OnFrameEnd() {
  if (Input::GetKeyDown(Key::Pause)) {
    // Outside play this looks for a resume button, so on a page without a live one the pause key
    // does nothing.
    Button* b = LevelInPlay() ? LiveControl("PauseGame") : LiveControl("ResumeGame");
    if (b)
      if (auto at = TapPoint(*b)) Tap(*at);
  }
  if (Input::GetKeyDown(Key::Return))
    if (Button* b = Focused())
      if (auto at = TapPoint(*b)) Tap(*at);
}

}  // namespace fr

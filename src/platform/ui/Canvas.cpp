#include "platform/ui/Canvas.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace fr {

namespace {
/// Draws every canvas of the scene once per frame, in sorting order; one pass per engine.
class CanvasPass final : public EngineSystem {};

void Walk(const GameObject& o, const std::function<void(const GameObject&)>& fn) {
  if (!o.activeSelf()) return;
  fn(o);
  for (const auto& c : o.children()) Walk(*c, fn);
}

CanvasRect RectAt(Vec2 centre, Vec2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }
}  // namespace

void Canvas::Awake() {
  Engine& e = Engine::Get();
  if (e.GetSystem<CanvasPass>()) return;
  e.AddSystem(std::make_unique<CanvasPass>());
  if (Renderer* r = e.GetSystem<Renderer>())
    r->AddCanvasPass([](CanvasPainter& painter) {
      auto canvases = Engine::Get().FindObjectsOfType<Canvas>();
      std::stable_sort(canvases.begin(), canvases.end(),
                       [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
      for (const Canvas* c : canvases)
        if (c->isActiveAndEnabled()) c->Paint(painter);
    });
}

Vec2 Canvas::CentreOf(const GameObject& object) const {
  Vec2 p(0, 0);
  for (const GameObject* o = &object; o && o != &gameObject(); o = o->parent()) {
    p *= Vec2(o->transform().localScale);
    p += Vec2(o->transform().localPosition);
  }
  return p + Vec2(kWidth / 2, kHeight / 2);
}

void Canvas::Paint(CanvasPainter& painter) const {
  Walk(gameObject(), [&](const GameObject& o) {
    const Vec2 centre = CentreOf(o);
    if (const Image* img = o.GetComponent<Image>(); img && img->enabled()) {
      const CanvasRect rect = RectAt(centre, img->size * Vec2(o.transform().localScale));
      if (auto shape = SpriteShapeFromName(img->sprite))
        painter.DrawSprite(*shape, rect, img->color, img->fillAmount);
      else
        painter.DrawQuad(rect, img->color, img->fillAmount);
    }
    if (const RawImage* raw = o.GetComponent<RawImage>(); raw && raw->enabled())
      raw->Paint(painter, centre, Vec2(o.transform().localScale));
    if (const Text* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty())
      painter.DrawText(t->text, RectAt(centre, t->size), float(t->fontSize) * o.transform().localScale.y, t->color,
                       TextAnchor::MiddleCenter, t->bold);
  });
}

Button* Canvas::HitTest(Vec2 p) const {
  const GameObject* top = nullptr;
  Walk(gameObject(), [&](const GameObject& o) {
    const Image* img = o.GetComponent<Image>();
    if (img && img->enabled() && RectAt(CentreOf(o), img->size * Vec2(o.transform().localScale)).Contains(p)) top = &o;
  });
  for (const GameObject* o = top; o && o != &gameObject(); o = o->parent())
    if (Button* b = o->GetComponent<Button>()) return b->interactable ? b : nullptr;
  return nullptr;
}

void Canvas::Update() {
  if (!Input::GetMouseButtonDown(0) && !Input::GetMouseButtonUp(0)) return;
  const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
  const Vec2 p = view.ToCanvas(Input::mousePosition());
  if (Input::GetMouseButtonDown(0)) pressed_ = HitTest(p);
  if (Input::GetMouseButtonUp(0)) {
    Button* b = pressed_.Get();
    pressed_.Reset();
    if (b && HitTest(p) == b) b->Click();
  }
}

}  // namespace fr

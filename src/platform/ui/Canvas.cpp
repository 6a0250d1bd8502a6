#include "platform/ui/Canvas.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasAnchor.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace fr {

namespace {
/// Canvas pixels a finger may wander between its press and its release and still tap.
constexpr float kTapSlop = 40;

/// Draws every canvas of the scene once per frame, in sorting order, and routes the pointer's
/// presses to the topmost picture of all of them; one pass per engine.
class CanvasPass final : public EngineSystem {
 public:
  int routedFrame = -1;                   // the frame whose pointer changes were routed
  Ref<Button> pressedButton;              // the button under the press, clicked if released over it
  Ref<GameObject> pressedObject;          // the object whose pointer handlers got the press
  Vec2 pressedAt{0, 0};                   // canvas point of the press
  const Canvas* pressedCanvas = nullptr;  // the canvas that took it
  /// Every canvas that woke in this engine, so the drawing order is found among a handful of
  /// canvases instead of by a search of the whole scene (thousands of components in a level)
  /// on each drawn frame and each press and release. Destroyed ones fall out as their Refs die.
  std::vector<Ref<Canvas>> known;

  void Route();
};

/// Where `c` stands in the scene's depth-first order (FindObjectsOfType's): the root's place,
/// each child's place down to the canvas's object, then -1 and the component's place (an
/// object's components come before its children). Empty when it is not in the running scene.
std::vector<int> SceneOrderOf(const Canvas& c) {
  std::vector<int> key;
  const GameObject& own = c.gameObject();
  const auto& comps = own.components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &c) key = {int(i), -1};
  const GameObject* o = &own;
  for (; o->parent(); o = o->parent()) {
    const auto& siblings = o->parent()->children();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == o) key.push_back(int(i));
  }
  const auto& roots = Engine::Get().Roots();
  size_t i = 0;
  while (i < roots.size() && roots[i].get() != o) ++i;
  if (i == roots.size()) return {};
  key.push_back(int(i));
  std::reverse(key.begin(), key.end());
  return key;
}

/// Active canvases in drawing order: sorting order, then scene order.
std::vector<Canvas*> DrawOrder() {
  std::vector<std::pair<std::vector<int>, Canvas*>> live;
  if (auto* pass = Engine::Get().GetSystem<CanvasPass>()) {
    std::erase_if(pass->known, [](const Ref<Canvas>& r) { return !r.Get(); });
    for (const Ref<Canvas>& r : pass->known)
      if (Canvas* c = r.Get(); c->isActiveAndEnabled())
        if (auto key = SceneOrderOf(*c); !key.empty()) live.emplace_back(std::move(key), c);
  }
  std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
    return a.second->sortingOrder != b.second->sortingOrder ? a.second->sortingOrder < b.second->sortingOrder
                                                            : a.first < b.first;
  });
  std::vector<Canvas*> canvases;
  canvases.reserve(live.size());
  for (const auto& l : live) canvases.push_back(l.second);
  return canvases;
}

std::vector<Ref<Component>> HandlersOn(const GameObject& o) {
  std::vector<Ref<Component>> out;
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) out.emplace_back(c.get());
  return out;
}

void Deliver(const std::vector<Ref<Component>>& handlers, bool down, Vec2 p) {
  const PointerEventData e{p};
  for (const Ref<Component>& r : handlers)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) {
      auto* h = dynamic_cast<PointerHandler*>(c);
      if (down)
        h->OnPointerDown(e);
      else
        h->OnPointerUp(e);
    }
}

void Walk(const GameObject& o, const std::function<void(const GameObject&)>& fn) {
  if (!o.activeSelf()) return;
  fn(o);
  for (const auto& c : o.children()) Walk(*c, fn);
}

CanvasRect RectAt(Vec2 centre, Vec2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

/// The fit of the canvas in the window the game sees now.
CanvasViewport WindowFit() { return CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()); }

const CanvasAnchor* AnchorOn(const GameObject& o) {
  const CanvasAnchor* a = o.GetComponent<CanvasAnchor>();
  return a && a->enabled() ? a : nullptr;
}

/// How much larger than its content size `o`'s picture is drawn: the spare room on every side
/// for a Fill backdrop, nothing otherwise.
Vec2 Growth(const GameObject& o, const CanvasViewport& view) {
  const CanvasAnchor* a = AnchorOn(o);
  return a && a->edge == CanvasEdge::Fill ? view.spare * 2.0f : Vec2(0, 0);
}

/// The scale `o` is drawn at: its own and its parents' scales below `canvas`, so a window that
/// scales in takes its contents with it.
Vec2 ScaleOf(const GameObject& o, const GameObject& canvas) {
  Vec2 s(1, 1);
  for (const GameObject* p = &o; p && p != &canvas; p = p->parent()) s *= Vec2(p->transform().localScale);
  return s;
}
}  // namespace

void Canvas::Awake() {
  Engine& e = Engine::Get();
  if (auto* pass = e.GetSystem<CanvasPass>()) {
    pass->known.emplace_back(this);
    return;
  }
  e.AddSystem(std::make_unique<CanvasPass>())->known.emplace_back(this);
  if (Renderer* r = e.GetSystem<Renderer>())
    r->AddCanvasPass([](CanvasPainter& painter) {
      for (const Canvas* c : DrawOrder()) c->Paint(painter);
    });
}

std::optional<Vec2> Canvas::Origin() const {
  if (space == CanvasSpace::Screen) return Vec2(kWidth / 2, kHeight / 2);
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  const int w = Input::screenWidth(), h = Input::screenHeight();
  const Vec3 screen = cam->WorldToScreenPoint(transform().position(), w, h);
  if (screen.z <= cam->nearClipPlane) return std::nullopt;
  return CanvasViewport::Fit(w, h).ToCanvas(Vec2(screen.x, screen.y));
}

Vec2 Canvas::AnchorShiftOf(const GameObject& object) const {
  if (space != CanvasSpace::Screen) return Vec2(0, 0);
  Vec2 dir(0, 0);
  for (const GameObject* o = &object; o && o != &gameObject(); o = o->parent())
    if (const CanvasAnchor* a = AnchorOn(*o)) dir += a->Direction();
  return dir == Vec2(0, 0) ? dir : WindowFit().AnchorShift(dir);
}

Vec2 Canvas::DrawnSize(const GameObject& object, Vec2 size) const {
  if (space != CanvasSpace::Screen) return size;
  return size + Growth(object, WindowFit());
}

CanvasRect Canvas::Area() const { return WindowFit().Visible(); }

Vec2 Canvas::CentreOf(const GameObject& object) const {
  Vec2 p(0, 0);
  for (const GameObject* o = &object; o && o != &gameObject(); o = o->parent()) {
    p *= Vec2(o->transform().localScale);
    p += Vec2(o->transform().localPosition);
  }
  return p + AnchorShiftOf(object) + Origin().value_or(Vec2(-kWidth, -kHeight));
}

Mat4 Canvas::CanvasMatrixOf(const GameObject& object) const {
  Mat4 m(1.0f);
  for (const GameObject* o = &object; o && o != &gameObject(); o = o->parent()) m = o->transform().LocalMatrix() * m;
  const Vec2 origin = Origin().value_or(Vec2(-kWidth, -kHeight)) + AnchorShiftOf(object);
  Mat4 toCentre(1.0f);
  toCentre[3] = Vec4(origin.x, origin.y, 0, 1);
  return toCentre * m;
}

Color Canvas::DimmedLook(Color c) {
  // Greyed toward the colour's own brightness and darkened, so a dead control reads as grey
  // whatever its colour; transparency is kept.
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  auto mix = [grey](float v) { return (v * 0.1f + grey * 0.9f) * 0.7f; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

void Canvas::Paint(CanvasPainter& painter) const {
  if (!Origin()) return;  // a world label behind the camera
  const CanvasViewport view = WindowFit();
  painter.PushClip(view.Visible());
  // A button that is not interactable draws itself and what stands on it (its label, its
  // icons) in the dimmed look.
  std::function<void(const GameObject&, bool)> paint = [&](const GameObject& o, bool dimmed) {
    if (!o.activeSelf()) return;
    if (const Button* b = o.GetComponent<Button>(); b && !b->interactable) dimmed = true;
    const Vec2 centre = CentreOf(o);
    const Vec2 scale = ScaleOf(o, gameObject());
    if (scale.x == 0 || scale.y == 0) return;  // scaled away (a window before its entrance)
    auto look = [dimmed](Color c) { return dimmed ? DimmedLook(c) : c; };
    if (const Image* img = o.GetComponent<Image>(); img && img->enabled()) {
      const CanvasRect rect =
          RectAt(centre, (img->size + (space == CanvasSpace::Screen ? Growth(o, view) : Vec2(0, 0))) * scale);
      if (auto shape = SpriteShapeFromName(img->sprite))
        painter.DrawSprite(*shape, rect, look(img->color), img->fillAmount);
      else
        painter.DrawQuad(rect, look(img->color), img->fillAmount);
    }
    if (const RawImage* raw = o.GetComponent<RawImage>(); raw && raw->enabled()) raw->Paint(painter, centre, scale);
    if (const Text* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
      const TextFit& fitted = t->Fitted();  // kept inside its box, shrunk or wrapped
      painter.DrawText(fitted.text, RectAt(centre, t->size * scale), fitted.fontSize * scale.y, look(t->color),
                       TextAnchor::MiddleCenter, t->bold);
    }
    if (const MeshRenderer* m = o.GetComponent<MeshRenderer>(); m && m->enabled())
      painter.DrawMesh(m->mesh, CanvasMatrixOf(o), look(m->color),
                       Vec4(m->materialOffset.x, m->materialOffset.y, float(int(m->pattern)), m->patternScale));
    for (const auto& c : o.children()) paint(*c, dimmed);
  };
  paint(gameObject(), false);
  painter.PopClip();
}

GameObject* Canvas::PictureAt(Vec2 p) const {
  if (space == CanvasSpace::World || !Area().Contains(p)) return nullptr;
  const GameObject* top = nullptr;
  Walk(gameObject(), [&](const GameObject& o) {
    const Image* img = o.GetComponent<Image>();
    const Vec2 scale = ScaleOf(o, gameObject());
    // As in Paint: a picture scaled away is not drawn, so it takes no tap (not even at its centre).
    if (scale.x == 0 || scale.y == 0) return;
    if (img && img->enabled() && img->raycastTarget && RectAt(CentreOf(o), DrawnSize(o, img->size) * scale).Contains(p))
      top = &o;
  });
  return const_cast<GameObject*>(top);
}

std::optional<Vec2> Canvas::WhereDrawn(std::string_view path) {
  const GameObject* o = Engine::Get().Find(path);
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  const Canvas* canvas = o->GetComponentInParent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled() || canvas->space != CanvasSpace::Screen) return std::nullopt;
  const Vec2 scale = ScaleOf(*o, canvas->gameObject());
  const Vec2 centre = canvas->CentreOf(*o);
  if (scale.x == 0 || scale.y == 0 || !canvas->Area().Contains(centre)) return std::nullopt;
  return CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()).ToScreen(centre);
}

Button* Canvas::HitTest(Vec2 p) const {
  for (const GameObject* o = PictureAt(p); o && o != &gameObject(); o = o->parent())
    if (Button* b = o->GetComponent<Button>()) return b->interactable ? b : nullptr;
  return nullptr;
}

void Canvas::Update() {
  if (auto* pass = Engine::Get().GetSystem<CanvasPass>()) pass->Route();
}

namespace {
void CanvasPass::Route() {
  // Every canvas's Update asks; the first one in a frame routes for all of them.
  if (routedFrame == Time::frameCount) return;
  routedFrame = Time::frameCount;
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
  const Vec2 p = view.ToCanvas(Input::mousePosition());
  const Canvas* canvas = nullptr;
  GameObject* picture = nullptr;
  const auto order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend() && !picture; ++it)
    if ((picture = (*it)->PictureAt(p))) canvas = *it;
  // The button the topmost picture stands in (what HitTest gives, without a second walk).
  Button* over = nullptr;
  for (const GameObject* o = picture; o && o != &canvas->gameObject(); o = o->parent())
    if (Button* b = o->GetComponent<Button>()) {
      over = b->interactable ? b : nullptr;
      break;
    }
  if (down) {
    pressedButton = over;
    pressedAt = p;
    pressedCanvas = canvas;
    pressedObject.Reset();
    for (GameObject* o = picture; o && o != &canvas->gameObject(); o = o->parent())
      if (!HandlersOn(*o).empty()) {
        pressedObject = o;
        break;
      }
    if (GameObject* o = pressedObject.Get()) Deliver(HandlersOn(*o), true, p);
  }
  if (up) {
    Button* b = pressedButton.Get();
    pressedButton.Reset();
    if (GameObject* o = pressedObject.Get()) {
      pressedObject.Reset();
      Deliver(HandlersOn(*o), false, p);
    }
    // A finger that lifts where it went down taps what it pressed, even when the control has
    // moved from under it meanwhile (sliding or popping in, throbbing, rising with its page);
    // one that was dragged away lets go of it unless it ends on the control again.
    // Nothing new may have come over the finger meanwhile (a page or an ad on another canvas).
    const bool still = glm::length(p - pressedAt) <= kTapSlop && (!canvas || canvas == pressedCanvas);
    if (b && (b == over || (still && b->isActiveAndEnabled() && b->interactable))) b->Click();
  }
}
}  // namespace

}  // namespace fr

#include "platform/ui/Toast.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fr {

namespace {
std::string text;
float remaining = 0;
std::optional<float> placedAt;  // the plate's middle height, chosen at the toast's first frame

/// Counts the toast down on the real clock and puts the toast's pass on the renderer.
class ToastSystem final : public EngineSystem {
 public:
  void OnFrameStart() override {
    if (!painting_)
      if (Renderer* r = Renderer::Current()) {
        r->AddCanvasPass([](CanvasPainter& p) { Toast::Paint(p); }, Toast::kLayer);
        painting_ = true;
      }
    if (remaining <= 0) return;
    remaining -= Time::unscaledDeltaTime;
    if (remaining <= 0) Toast::Hide();
  }

 private:
  bool painting_ = false;
};

constexpr float kFadeSeconds = 0.25f;
constexpr float kStep = 20;  // canvas pixels between the heights tried for the plate

bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Where the toast's plate goes: at kBottom when that covers no live control, else at the
/// nearest height that covers none (a toast about a tap must not hide the control tapped, nor
/// the one the player goes on with); at kBottom when no height is clear.
float ClearHeight(float width, float height) {
  const std::vector<CanvasRect> controls = Toast::LiveControls();
  auto clear = [&](float middle) {
    const CanvasRect plate{(kCanvasWidth - width) / 2, middle - height / 2, width, height};
    for (const CanvasRect& c : controls)
      if (Overlap(plate, c)) return false;
    return true;
  };
  const float lowest = height / 2 + 20, highest = kCanvasHeight - height / 2 - 20;
  for (float d = 0; d < kCanvasHeight; d += kStep)
    for (float middle : {Toast::kBottom - d, Toast::kBottom + d})
      if (middle >= lowest && middle <= highest && clear(middle)) return middle;
  return Toast::kBottom;
}
}  // namespace

std::vector<CanvasRect> Toast::LiveControls() {
  std::vector<CanvasRect> out;
  Engine* e = Engine::Current();
  if (!e) return out;
  for (const Canvas* canvas : e->FindObjectsOfType<Canvas>()) {
    if (!canvas->isActiveAndEnabled() || canvas->space != CanvasSpace::Screen) continue;
    const GameObject& root = canvas->gameObject();
    std::function<void(const GameObject&, Vec2)> walk = [&](const GameObject& o, Vec2 scale) {
      if (!o.activeSelf()) return;
      if (&o != &root) scale *= Vec2(o.transform().localScale);
      if (scale.x == 0 || scale.y == 0) return;  // scaled away: neither drawn nor tapped
      const Button* b = o.GetComponent<Button>();
      const Image* img = o.GetComponent<Image>();
      if (b && b->enabled() && b->interactable && img && img->enabled()) {
        const Vec2 c = canvas->CentreOf(o), s = img->size * scale;
        out.push_back({c.x - s.x / 2, c.y - s.y / 2, s.x, s.y});
      }
      for (const auto& child : o.children()) walk(*child, scale);
    };
    walk(root, Vec2(1, 1));
  }
  return out;
}

void Toast::Show(const std::string& message, float seconds) {
  text = message;
  placedAt.reset();
  remaining = message.empty() ? 0 : std::max(seconds, 0.0f);
  if (text.empty()) return;
  Log::Info("toast: " + text);
  if (Engine* e = Engine::Current())
    if (!e->GetSystem<ToastSystem>()) e->AddSystem(std::make_unique<ToastSystem>());
}

std::string Toast::Current() { return remaining > 0 ? text : std::string(); }
float Toast::Remaining() { return std::max(remaining, 0.0f); }

void Toast::Hide() {
  placedAt.reset();
  text.clear();
  remaining = 0;
}

void Toast::Paint(CanvasPainter& painter) {
  if (remaining <= 0 || text.empty()) return;
  const float alpha = std::min(1.0f, remaining / kFadeSeconds);
  // A long message is made smaller or broken into lines to stay on its plate.
  const float widest = kCanvasWidth - 40 - 96;
  const TextFit fitted = Text::Fit(text, Vec2(widest, 3 * kTextSize), kTextSize, false, Text::kMinFontSize);
  const Vec2 ink = CanvasPainter::MeasureText(fitted.text, fitted.fontSize);
  const float width = std::min(ink.x + 96, kCanvasWidth - 40), height = ink.y + 48;
  if (!placedAt) placedAt = ClearHeight(width, height);  // kept while it shows: no jumping
  const CanvasRect plate{(kCanvasWidth - width) / 2, *placedAt - height / 2, width, height};
  painter.DrawSprite(SpriteShape::Button, plate, {0.18f, 0.18f, 0.18f, 0.88f * alpha});
  painter.DrawText(fitted.text, plate, fitted.fontSize, {1, 1, 1, alpha});
}

}  // namespace fr

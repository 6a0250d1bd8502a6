#include "platform/ui/Toast.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/Renderer.h"

namespace fr {

namespace {
std::string text;
float remaining = 0;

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
}  // namespace

void Toast::Show(const std::string& message, float seconds) {
  text = message;
  remaining = message.empty() ? 0 : std::max(seconds, 0.0f);
  if (text.empty()) return;
  Log::Info("toast: " + text);
  if (Engine* e = Engine::Current())
    if (!e->GetSystem<ToastSystem>()) e->AddSystem(std::make_unique<ToastSystem>());
}

std::string Toast::Current() { return remaining > 0 ? text : std::string(); }
float Toast::Remaining() { return std::max(remaining, 0.0f); }

void Toast::Hide() {
  text.clear();
  remaining = 0;
}

void Toast::Paint(CanvasPainter& painter) {
  if (remaining <= 0 || text.empty()) return;
  const float alpha = std::min(1.0f, remaining / kFadeSeconds);
  const Vec2 ink = CanvasPainter::MeasureText(text, kTextSize);
  const float width = std::min(ink.x + 96, kCanvasWidth - 40), height = ink.y + 48;
  const CanvasRect plate{(kCanvasWidth - width) / 2, kBottom - height / 2, width, height};
  painter.DrawSprite(SpriteShape::Button, plate, {0.18f, 0.18f, 0.18f, 0.88f * alpha});
  painter.DrawText(text, plate, kTextSize, {1, 1, 1, alpha});
}

}  // namespace fr

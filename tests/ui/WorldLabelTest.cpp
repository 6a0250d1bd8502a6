// A world canvas: a label standing in the scene is drawn where the main camera sees its object,
// at its canvas size, follows the object, is not drawn behind the camera, and lets taps through
// to the interface below it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace fr {
namespace {

class WorldLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    InputSystem::Install(engine);
    renderer = &Renderer::Install(engine);
    renderer->AddCanvasPass([this](CanvasPainter& p) { painted = p.commands(); }, 5000);
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();  // at the origin, looking along +z
    label = engine.CreateObject("Rank");
    label->transform().localPosition = {0, 0, 10};
    Canvas* c = label->AddComponent<Canvas>();
    c->space = CanvasSpace::World;
    c->sortingOrder = -1;
    label->AddComponent<Image>()->size = {150, 68};
    Text* t = label->AddComponent<Text>();
    t->text = "2nd";
    t->size = {150, 68};
  }
  const CanvasCommand* Drawn(const std::string& text) const {
    for (const auto& c : painted)
      if (c.kind == CanvasCommand::Kind::Text && c.text == text) return &c;
    return nullptr;
  }
  Engine engine;
  Renderer* renderer = nullptr;
  GameObject* label = nullptr;
  std::vector<CanvasCommand> painted;
};

TEST_F(WorldLabel, IsDrawnWhereTheCameraSeesItsObjectAtItsOwnSize) {
  engine.RunFrames(1);
  const CanvasCommand* seen = Drawn("2nd");
  ASSERT_NE(seen, nullptr);
  EXPECT_NEAR(seen->rect.x + seen->rect.width / 2, Canvas::kWidth / 2, 0.5f) << "straight ahead: the centre";
  EXPECT_NEAR(seen->rect.y + seen->rect.height / 2, Canvas::kHeight / 2, 0.5f);
  EXPECT_FLOAT_EQ(seen->rect.width, 150);

  // Right of the camera's line and further away: drawn right of the centre, no smaller.
  label->transform().localPosition = {2, 1, 20};
  engine.RunFrames(1);
  seen = Drawn("2nd");
  ASSERT_NE(seen, nullptr);
  const Vec3 screen = Camera::main()->WorldToScreenPoint({2, 1, 20}, 1080, 1920);
  EXPECT_NEAR(seen->rect.x + seen->rect.width / 2, screen.x, 0.5f);
  EXPECT_NEAR(seen->rect.y + seen->rect.height / 2, screen.y, 0.5f);
  EXPECT_GT(screen.x, Canvas::kWidth / 2);
  EXPECT_FLOAT_EQ(seen->rect.width, 150);

  // Behind the camera: not drawn at all.
  label->transform().localPosition = {0, 0, -5};
  engine.RunFrames(1);
  EXPECT_EQ(Drawn("2nd"), nullptr);
}

TEST_F(WorldLabel, TakesNoTapsSoTheControlBelowItIsPressed) {
  GameObject* ui = engine.CreateObject("UI");
  ui->AddComponent<Canvas>();
  GameObject* control = engine.CreateObject("Control", ui);
  control->AddComponent<Image>()->size = {400, 400};
  GameObject* opened = engine.CreateObject("Opened");
  opened->SetActive(false);
  control->AddComponent<Button>()->showOnClick = {Ref<GameObject>(opened)};
  // The label is drawn over the control's centre (the middle of the screen).
  InputInjector& pointer = engine.GetSystem<InputSystem>()->injector();
  const Vec2 centre(Input::screenWidth() / 2.0f, Input::screenHeight() / 2.0f);
  pointer.PressPointer(centre);
  engine.RunFrames(2);
  pointer.ReleasePointer(centre);
  engine.RunFrames(2);
  EXPECT_NE(Drawn("2nd"), nullptr);
  EXPECT_TRUE(opened->activeSelf()) << "the tap went through the label to the control";
  EXPECT_EQ(label->GetComponent<Canvas>()->PictureAt({540, 960}), nullptr);
}

}  // namespace
}  // namespace fr

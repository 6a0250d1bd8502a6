// Toasts: a short message drawn over every canvas near the bottom of the screen for two
// seconds of real time (also while the game is paused); a new one replaces the old.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/services/WebViewActivity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiTypes.h"

namespace fr {
namespace {

class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    Toast::Hide();
    Renderer& r = Renderer::Install(engine);
    r.AddCanvasPass([this](CanvasPainter& p) { painted = p.commands(); }, 5000);
    // A page covering the whole canvas, high in its sorting order.
    GameObject* page = engine.CreateObject("Page");
    page->AddComponent<Canvas>()->sortingOrder = 500;
    auto* panel = page->AddComponent<Image>();
    panel->size = {1080, 1920};
    panel->color = {0, 0, 1, 1};
    engine.RunFrames(1);
  }
  void TearDown() override {
    Toast::Hide();
    Time::timeScale = 1;
  }
  /// Index of the painted text `text`, or -1.
  int TextAt(const std::string& text) const {
    for (size_t i = 0; i < painted.size(); ++i)
      if (painted[i].kind == CanvasCommand::Kind::Text && painted[i].text == text) return int(i);
    return -1;
  }
  Engine engine;
  std::vector<CanvasCommand> painted;
};

TEST_F(ToastTest, DrawsOverEveryPageForTwoSecondsOfRealTime) {
  WebViewActivity::CallStatic("ShowToastMessage", {"Video not ready to display"});
  EXPECT_EQ(Toast::Current(), "Video not ready to display");
  Time::timeScale = 0;  // paused game: the toast still goes away on time
  engine.RunFrames(1);
  const int text = TextAt("Video not ready to display");
  ASSERT_GE(text, 2) << "the page's panel first, then the toast's plate and text";
  EXPECT_EQ(painted[size_t(text - 1)].kind, CanvasCommand::Kind::Sprite);
  EXPECT_EQ(painted[size_t(text - 1)].shape, SpriteShape::Button);
  EXPECT_EQ(text, int(painted.size()) - 1) << "nothing is drawn over the toast";
  // A small plate near the bottom, centred.
  const CanvasRect r = painted[size_t(text)].rect;
  EXPECT_NEAR(r.x + r.width / 2, 540, 1);
  EXPECT_NEAR(r.y + r.height / 2, Toast::kBottom, 1);
  EXPECT_LT(r.width, 1080);

  engine.RunFrames(96);  // 1.6 s of frames (the scaled clock stands still)
  EXPECT_GE(TextAt("Video not ready to display"), 0);
  engine.RunFrames(30);
  EXPECT_EQ(Toast::Current(), "");
  EXPECT_EQ(WebViewActivity::CurrentToast(), "");
  EXPECT_EQ(TextAt("Video not ready to display"), -1);
}

TEST_F(ToastTest, ANewToastReplacesTheOneShowingAndStartsItsOwnTime) {
  Toast::Show("first");
  engine.RunSeconds(1.5f);
  Toast::Show("second");
  engine.RunSeconds(1.0f);
  EXPECT_EQ(TextAt("first"), -1);
  EXPECT_GE(TextAt("second"), 0);
  EXPECT_NEAR(Toast::Remaining(), 1.0f, 0.05f);
  Toast::Show("");
  engine.RunFrames(1);
  EXPECT_EQ(TextAt("second"), -1);
}

}  // namespace
}  // namespace fr

// The interface's drawing API: where the canvas lands in a window, how commands group into
// draws, clips, and text measured with the real fonts.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderFrame.h"

using namespace fr;

namespace {

struct FitCase {
  int width, height;
  float scale;
  Vec2 offset;
};

TEST(CanvasViewportTest, FitsTheReferenceCanvasWholeAndCentred) {
  const FitCase cases[] = {
      {1080, 1920, 1, {0, 0}},
      {540, 960, 0.5f, {0, 0}},
      {1920, 1080, 0.5625f, {(1920 - 607.5f) / 2, 0}},  // wide: bars left and right
      {1080, 2400, 1, {0, 240}},                        // a tall phone: bars above and below
  };
  for (const FitCase& c : cases) {
    const CanvasViewport v = CanvasViewport::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_NEAR(v.offset.x, c.offset.x, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(v.offset.y, c.offset.y, 1e-3) << c.width << "x" << c.height;
    // The canvas's corners land on the letterbox; pointer positions map back.
    const Vec2 top = v.ToScreen({kCanvasWidth, kCanvasHeight});
    EXPECT_NEAR(top.x, float(c.width) - c.offset.x, 1e-2);
    EXPECT_NEAR(top.y, float(c.height) - c.offset.y, 1e-2);
    const Vec2 p = v.ToCanvas(v.ToScreen({300, 1700}));
    EXPECT_NEAR(p.x, 300, 1e-3);
    EXPECT_NEAR(p.y, 1700, 1e-3);
  }
}

TEST(CanvasPainterTest, CommandsShareADrawUntilThePictureOrTheClipChanges) {
  CanvasPainter painter;
  auto photo = std::make_shared<CanvasImage>(2, 2, std::vector<uint8_t>(16, 255));
  painter.DrawQuad({0, 0, 1080, 200}, {0, 0, 0, 0.5f});
  painter.DrawSprite(SpriteShape::Star, {100, 100, 80, 80}, {1, 0.8f, 0, 1});
  painter.DrawText("LEVEL 7", {0, 1700, 1080, 120}, 72, {1, 1, 1, 1});  // same draw: text shares the atlas
  painter.DrawImage(photo, CornersOf({200, 400, 300, 300}));            // a picture: its own draw
  painter.DrawImage(photo, CornersOf({600, 400, 300, 300}));            // the same picture: joins it
  painter.PushClip({0, 800, 1080, 400});
  painter.DrawSprite(SpriteShape::Coin, {10, 900, 60, 60}, {1, 1, 0, 1});  // clipped: a new draw
  painter.PushClip({500, 0, 1080, 1920});
  painter.DrawQuad({0, 0, 10, 10}, {1, 1, 1, 1});  // inside both clips
  painter.PopClip();
  painter.PopClip();
  painter.DrawSprite(SpriteShape::Hand, {0, 0, 100, 100}, {1, 1, 1, 1});
  // Nothing to show, so nothing is recorded.
  painter.DrawQuad({0, 0, 10, 10}, {1, 1, 1, 1}, 0);
  painter.DrawText("", {0, 0, 10, 10}, 30, {1, 1, 1, 1});
  painter.DrawSprite(SpriteShape::Lock, {0, 0, 10, 10}, {1, 1, 1, 0});

  ASSERT_EQ(painter.commands().size(), 8u);
  const auto runs = CanvasRuns(painter.commands());
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].end - runs[0].begin, 3u);
  EXPECT_EQ(runs[1].image, photo.get());
  EXPECT_EQ(runs[1].end - runs[1].begin, 2u);
  ASSERT_TRUE(runs[3].clip.has_value());
  EXPECT_FLOAT_EQ(runs[3].clip->x, 500);  // the inner clip is cut to the outer one
  EXPECT_FLOAT_EQ(runs[3].clip->width, 580);
  EXPECT_FLOAT_EQ(runs[3].clip->y, 800);
  EXPECT_FLOAT_EQ(runs[3].clip->height, 400);
  EXPECT_FALSE(runs[4].clip.has_value());
}

TEST(CanvasPainterTest, RendererDrawsPassesOverTheSceneAndStartsFreshEachFrame) {
  Engine engine;
  Renderer& r = Renderer::Install(engine);
  int frames = 0;
  const int id = r.AddCanvasPass([&](CanvasPainter& p) {
    ++frames;
    p.DrawSprite(SpriteShape::Button, {340, 200, 400, 140}, {0.2f, 0.8f, 0.3f, 1});
    p.DrawText("PLAY", {340, 200, 400, 140}, 64, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
  });
  engine.RunFrames(2);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(r.stats().canvasSprites, 1);
  EXPECT_EQ(r.stats().canvasTexts, 1);
  EXPECT_EQ(r.DrawCallsLastFrame(), 1);  // no camera: only the interface, in one draw
  EXPECT_TRUE(r.canvas().commands().empty());
  r.RemoveCanvasPass(id);
  engine.RunFrames(1);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(r.DrawCallsLastFrame(), 0);
}

TEST(CanvasPainterTest, TextIsMeasuredWithTheGameFonts) {
  ASSERT_TRUE(FontLibrary::Get().Available()) << "DejaVu Sans not found (fonts-dejavu-core)";
  const Vec2 one = CanvasPainter::MeasureText("LEVEL 12", 60);
  const Vec2 longer = CanvasPainter::MeasureText("LEVEL 12 COMPLETE", 60);
  const Vec2 twoLines = CanvasPainter::MeasureText("LEVEL 12\nCOMPLETE", 60);
  const Vec2 bigger = CanvasPainter::MeasureText("LEVEL 12", 120);
  const Vec2 bold = CanvasPainter::MeasureText("LEVEL 12", 60, true);
  EXPECT_GT(one.x, 60 * 3);  // eight characters of a 60-pixel font
  EXPECT_GT(longer.x, one.x * 1.8f);
  EXPECT_NEAR(twoLines.y, one.y * 2, one.y * 0.35f);
  EXPECT_NEAR(bigger.x, one.x * 2, one.x * 0.1f);
  EXPECT_GT(bold.x, one.x);
  // Rasterised lines are as wide as measured, each aligned in the text's box.
  TextBitmap left, right;
  ASSERT_TRUE(FontLibrary::Get().Rasterize("WIDE LINE\n.", 40, false, TextLineAlign::Left, left));
  ASSERT_TRUE(FontLibrary::Get().Rasterize("WIDE LINE\n.", 40, false, TextLineAlign::Right, right));
  EXPECT_NEAR(float(left.width), CanvasPainter::MeasureText("WIDE LINE\n.", 40).x, 1.0f);
  // Columns holding ink in the lower half (the second line, the dot).
  auto inkSpan = [](const TextBitmap& b) {
    int lo = b.width, hi = -1;
    for (int y = b.height / 2; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (b.alpha[size_t(y * b.width + x)] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
    return std::make_pair(lo, hi);
  };
  const auto [leftLo, leftHi] = inkSpan(left);
  const auto [rightLo, rightHi] = inkSpan(right);
  ASSERT_GE(leftHi, 0);
  ASSERT_GE(rightHi, 0);
  EXPECT_LT(leftHi, left.width / 4);
  EXPECT_GT(rightLo, right.width * 3 / 4);
}

TEST(CanvasPainterTest, SpriteNamesReadAsContentWritesThem) {
  EXPECT_EQ(SpriteShapeFromName("star"), SpriteShape::Star);
  EXPECT_EQ(SpriteShapeFromName("Chest"), SpriteShape::Chest);
  EXPECT_EQ(SpriteShapeFromName("HAND"), SpriteShape::Hand);
  EXPECT_FALSE(SpriteShapeFromName("dragon").has_value());
  for (int i = 0; i < kSpriteShapeCount; ++i)
    EXPECT_EQ(SpriteShapeFromName(SpriteShapeName(SpriteShape(i))), SpriteShape(i));
}

}  // namespace

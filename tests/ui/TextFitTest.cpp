// Labels keep inside their box whatever they are given to read: a text too wide is drawn
// smaller on one line, or broken at its spaces when that keeps it larger, never below its
// minimum size; and the canvas draws what the fitting gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace fr {
namespace {

struct FitCase {
  const char* label;
  const char* text;
  Vec2 box;
  float size, minSize;
  // what comes out
  int lines;         // lines drawn
  bool smaller;      // drawn below `size`
  bool insideWidth;  // every line within the box's width
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, KeepsTheTextInItsBoxAsLargeAsItCan) {
  const FitCase& c = GetParam();
  const fr::TextFit f = Text::Fit(c.text, c.box, c.size, false, c.minSize);
  const Vec2 ink = CanvasPainter::MeasureText(f.text, f.fontSize);
  EXPECT_EQ(int(std::count(f.text.begin(), f.text.end(), '\n')) + 1, c.lines) << f.text;
  EXPECT_EQ(f.fontSize < c.size, c.smaller) << f.fontSize;
  EXPECT_GE(f.fontSize, std::min(c.minSize, c.size)) << "never below the minimum";
  EXPECT_EQ(ink.x <= c.box.x, c.insideWidth) << ink.x << " in " << c.box.x;
  // The words are the same words, in the same order.
  std::string words = f.text;
  std::replace(words.begin(), words.end(), '\n', ' ');
  EXPECT_EQ(words, c.text);
  if (c.lines > 1) {
    EXPECT_LE(ink.y, c.box.y) << "wrapped lines fit the box's height";
  }
  // No larger size fits as well: one size up runs over (as one line and as the same lines).
  if (c.smaller && c.insideWidth && c.lines == 1) {
    EXPECT_GT(CanvasPainter::MeasureText(f.text, f.fontSize + 1).x, c.box.x);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFit,
    ::testing::Values(
        FitCase{"fits_as_it_is", "LEVEL 12", {800, 120}, 60, 30, 1, false, true},
        // A little too wide: one line, a little smaller.
        FitCase{
            "shrinks_on_one_line", "Lead your crowd of runners to the finish line.", {740, 120}, 40, 24, 1, true, true},
        // Far too wide for one line, room for two: two lines at the full size.
        FitCase{"wraps_when_that_keeps_it_larger", "PLAYERS AND KILL GIANT ENEMY", {740, 150}, 56, 28, 2, false, true},
        // Room for neither at the full size: three lines, smaller.
        FitCase{"wraps_and_shrinks",
                "COLLECT SAME TYPE PLAYERS AND AVOID OTHER COLOURS",
                {500, 130},
                56,
                28,
                3,
                true,
                true},
        // One long word in a narrow box: the minimum size, running over.
        FitCase{"stops_at_the_minimum", "SUPERCALIFRAGILISTIC", {120, 60}, 48, 24, 1, true, false}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(TextFitOnCanvas, TheCanvasDrawsALongLabelInsideItsBoxAndALabelWithFittingOffAsItIs) {
  RegisterUiTypes();
  Engine engine;
  std::vector<CanvasCommand> painted;
  Renderer::Install(engine).AddCanvasPass([&](CanvasPainter& p) { painted = p.commands(); }, 5000);
  GameObject* page = engine.CreateObject("Page");
  page->AddComponent<Canvas>();
  GameObject* card = engine.CreateObject("Name");
  card->transform().SetParent(&page->transform());
  card->transform().localScale = Vec3(0.5f, 0.5f, 1);  // a window half-way through its entrance
  Text* name = card->AddComponent<Text>();
  name->text = "Volleyball Player";
  name->fontSize = 40;
  name->bold = true;
  name->size = {200, 60};
  GameObject* plain = engine.CreateObject("Plain");
  plain->transform().SetParent(&page->transform());
  Text* loose = plain->AddComponent<Text>();
  loose->text = "Volleyball Player";
  loose->fontSize = 40;
  loose->size = {200, 60};
  loose->fit = false;
  engine.RunFrames(1);

  std::vector<const CanvasCommand*> texts;
  for (const CanvasCommand& c : painted)
    if (c.kind == CanvasCommand::Kind::Text) texts.push_back(&c);
  ASSERT_EQ(texts.size(), 2u);
  const CanvasCommand& fitted = *texts[0];
  EXPECT_NEAR(fitted.rect.width, 100, 0.01) << "the box at the label's scale";
  EXPECT_LE(CanvasPainter::MeasureText(fitted.text, fitted.fontSize, true).x, fitted.rect.width);
  EXPECT_LT(fitted.fontSize, 20) << "smaller than its size at that scale";
  EXPECT_EQ(texts[1]->text, "Volleyball Player");
  EXPECT_FLOAT_EQ(texts[1]->fontSize, 40) << "fitting off: drawn as it is";
}

}  // namespace
}  // namespace fr

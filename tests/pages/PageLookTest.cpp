// How the interface looks where game code alone does not decide it: dead controls are drawn
// grey, the target pop-up's runner faces the player, and the "+N" of joins goes away again.
#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/CanvasPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runners/ChangeAnimator.h"
#include "scenarios/GameScenario.h"

namespace fr::test {
namespace {

// Only neighbouring channels are compared, so red and blue may differ by almost 0.24, and alpha is
// ignored. The button's green {0.2, 0.8, 0.3} fails at once, since red and green are 0.6 apart.
bool Greyish(const Color& c) { return std::abs(c.r - c.g) < 0.12f && std::abs(c.g - c.b) < 0.12f; }
// The weights add up to 1, so white gives 1 and the button's green gives 0.06 + 0.472 + 0.033 =
// 0.565.
float Brightness(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class PageLook : public GameScenario {};

TEST_F(PageLook, ADeadButtonAndItsLabelAreDrawnGreyAndLiveAgainWhenItIs) {
  GameObject* root = engine.CreateObject("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  GameObject* play = engine.CreateObject("Play", root);
  auto* picture = play->AddComponent<Image>();
  picture->sprite = "button";
  picture->color = {0.2f, 0.8f, 0.3f, 1};
  auto* button = play->AddComponent<Button>();
  GameObject* label = engine.CreateObject("Label", play);
  label->AddComponent<Text>()->text = "PLAY";
  GameObject* backdrop = engine.CreateObject("Backdrop", root);
  backdrop->AddComponent<Image>()->color = {1, 0.85f, 0.1f, 0.5f};

  // Each call paints with a fresh painter and returns its command list by value, so the live and
  // dead lists can be compared after their painters are gone.
  auto paint = [&] {
    CanvasPainter painter;
    canvas->Paint(painter);
    return painter.commands();
  };
  auto live = paint();
  // The indexes below rely on the paint order: 0 is the button's picture, 1 its label, 2 the
  // backdrop.
  ASSERT_EQ(live.size(), 3u);
  EXPECT_EQ(live[0].color, picture->color);
  // The label was given no colour, so this is the text's default white.
  EXPECT_EQ(live[1].color, (Color{1, 1, 1, 1}));

  button->interactable = false;
  auto dead = paint();
  ASSERT_EQ(dead.size(), 3u);
  // One flag on the button must grey both its own picture and the label on its child object.
  for (int i : {0, 1}) {
    EXPECT_TRUE(Greyish(dead[size_t(i)].color)) << "command " << i;
    EXPECT_LT(Brightness(dead[size_t(i)].color), Brightness(live[size_t(i)].color)) << "command " << i;
    EXPECT_EQ(dead[size_t(i)].color.a, live[size_t(i)].color.a) << "transparency is kept";
  }
  EXPECT_EQ(dead[2].color, backdrop->GetComponent<Image>()->color) << "pictures without a button keep their look";

  button->interactable = true;
  EXPECT_EQ(paint()[0].color, picture->color);
}

TEST_F(PageLook, TheRateButtonTurnsGreyOnceTheGameIsRated) {
  // Stored before the prefab is created, so the button's scripts find the rating in place from
  // their first frame.
  PlayerPrefs::SetString("IsRated", "true");
  GameObject* root = engine.CreateObject("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  GameObject* rate = engine.Instantiate(Resources::LoadOrThrow("UI/RateButton"), root);
  engine.RunFrames(2, kFrame);
  ASSERT_FALSE(rate->GetComponent<Button>()->interactable);
  CanvasPainter painter;
  canvas->Paint(painter);
  ASSERT_FALSE(painter.commands().empty());
  const Color drawn = painter.commands()[0].color;
  EXPECT_TRUE(Greyish(drawn)) << drawn.r << " " << drawn.g << " " << drawn.b;
  // The component's own colour differs from the drawn one, so the grey comes from painting and not
  // from the prefab's colour.
  EXPECT_NE(drawn, rate->GetComponent<Image>()->color);
}

TEST_F(PageLook, TheTargetPopUpsRunnerFacesThePlayer) {
  Load(1, false);
  ChangeAnimator* model = UIManager::Instance->G_TargetPopBox->GetComponentInChildren<ChangeAnimator>();
  ASSERT_NE(model, nullptr);
  Canvas* canvas = model->GetComponentInParent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The viewer looks along +z of canvas space, so a model facing it has its front toward -z.
  const Vec4 front = canvas->CanvasMatrixOf(model->gameObject()) * Vec4(0, 0, 1, 0);
  EXPECT_LT(front.z, 0) << "the runner shows its back";
  // The bound grows with front.z because the canvas matrix may scale the direction. Only a
  // sideways turn is ruled out; y is not checked.
  EXPECT_NEAR(std::abs(front.x), 0, 1e-3f * std::abs(front.z));
}

TEST_F(PageLook, ThePlusPopUpOfJoinsGoesAwayAndComesBackForTheNextJoins) {
  Load(2, true);
  Text* plus = UIManager::Instance->T_CollectCount.Get();
  ASSERT_NE(plus, nullptr);
  GameObject& label = plus->gameObject();
  // Taken before any join, as the reference for the last check.
  const Vec3 rest = label.transform().localPosition;
  // Round 1 makes one join and round 2 makes two. The second label must read "+2"; a count carried
  // over from the first round would read "+3".
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    for (int k = 0; k < round; ++k) gm->AddPlayerCollectCount();
    Run(0.35f);
    ASSERT_TRUE(label.activeSelf());
    EXPECT_EQ(plus->text, "+" + std::to_string(round));
    EXPECT_NEAR(plus->color.a, 1, 1e-3) << "shown in full at first";
    Run(0.6f);
    EXPECT_TRUE(label.activeSelf()) << "still up a second after the join";
    // About 1.55 s after the joins: 0.35 + 0.6 + 0.6.
    Run(0.6f);
    EXPECT_FALSE(label.activeSelf()) << "gone after its pop";
    Run(1);
    EXPECT_FALSE(label.activeSelf()) << "and it stays gone";
  }
  // The next pop starts from the label's own place, not from where the last one rose to.
  gm->AddPlayerCollectCount();
  // Checked early in the third pop, so the 15 units of tolerance only have to cover the rise made
  // so far.
  Run(0.21f);
  EXPECT_NEAR(label.transform().localPosition.y, rest.y, 15);
}

}  // namespace
}  // namespace fr::test

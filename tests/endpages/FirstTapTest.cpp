// A player's first tap on a control, given at the moment the control shows, on the real game
// scene: TAP TO START as the target pop-up leaves, the magic box's chest as it rises, and the
// fail and complete pages' video buttons as they grow in. Each tap is a finger's: down where
// the control is drawn in that frame, held 0.1 s, up at the same point.
#include <optional>

#include "EndPageScenario.h"
#include "level/UIManager.h"

namespace fr::test {
namespace {

class FirstTap : public EndPageScenario {
 protected:
  /// Where `picture` is drawn now, in window pixels, when it is drawn at all.
  static std::optional<Vec2> Seen(const GameObject* picture) {
    return picture ? Canvas::WhereDrawn(picture->Path()) : std::nullopt;
  }
  /// Runs frame by frame until `picture` is first drawn, at most `limit` s; where it is.
  std::optional<Vec2> UntilSeen(const GameObject* picture, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (std::optional<Vec2> p = Seen(picture)) return p;
      engine.Frame(kFrame);
    }
    return Seen(picture);
  }
  /// A finger's tap at window point `p`: down, held 0.1 s, up where it went down.
  void FingerTap(Vec2 p) {
    Pointer().PressPointer(p);
    engine.RunFrames(6, kFrame);
    Pointer().ReleasePointer(p);
    engine.RunFrames(2, kFrame);
  }
};

TEST_F(FirstTap, TapToStartAnswersTheTapRightAfterContinue) {
  Load(3, false);
  UIManager* ui = UIManager::Instance.Get();
  ASSERT_TRUE(ui);
  Run(1.7f);  // CONTINUE has popped in
  ASSERT_TRUE(Tap(ui->G_Continue));
  // The pop-up is on its way out; TAP TO START throbs in plain sight below it.
  const std::optional<Vec2> start = Seen(ui->gameStartButton.Get());
  ASSERT_TRUE(start);
  FingerTap(*start);
  EXPECT_TRUE(ui->IsGameStarted) << "the first tap on TAP TO START starts the level";
  EXPECT_TRUE(gm->gameStarted);
  Run(1);
  EXPECT_FALSE(Shown(ui->G_TargetDisplayObj)) << "the pop-up still goes as it did";
  EXPECT_TRUE(Shown(ui->SkipBtn));
}

TEST_F(FirstTap, TheChestAnswersATapWhereverItIsOnItsWayUp) {
  // The chest rises from below the box's page for 0.6 s as the box opens; a tap on the chest
  // where it is seen at any moment of the rise opens it.
  for (const float into : {0.0f, 0.1f, 0.2f, 0.3f, 0.45f}) {
    SCOPED_TRACE("tap " + std::to_string(into) + " s into the rise");
    StaticVariables::_iStarsCollected = 18;
    StaticVariables::_iStarsPrevCollected = 18;
    Complete(3, 0, 0);
    MagicBoxHandler* box = MagicBoxHandler::Instance.Get();
    ASSERT_TRUE(box);
    GameObject* chest = box->MagicBoxAnimator ? &box->MagicBoxAnimator->gameObject() : nullptr;
    ASSERT_TRUE(chest);
    RunUntil([&] { return Shown(box->MagicBoxObj); }, 6);
    ASSERT_TRUE(Shown(box->MagicBoxObj));
    engine.RunFrames(1, kFrame);  // the rise's first pose
    Run(into);
    const std::optional<Vec2> at = Seen(chest);
    ASSERT_TRUE(at) << "the chest is on screen";
    FingerTap(*at);
    EXPECT_FALSE(Shown(box->HelpHandImg)) << "the tap was taken";
    Run(0.6f);
    EXPECT_EQ(box->RecievedGiftCount, 1) << "and paid the first draw";
  }
}

struct VideoButtonCase {
  const char* name;
  bool completePage;
  const char* path;  // under the page's root
};

class FirstVideoTap : public FirstTap, public ::testing::WithParamInterface<VideoButtonCase> {};

TEST_P(FirstVideoTap, AVideoButtonShowsAVideoOnATapTheFrameItAppears) {
  const VideoButtonCase& c = GetParam();
  WithAds(-1, 1);
  if (c.completePage)
    Complete(2, 0, 0);
  else
    Fail(12);
  GameObject& root = c.completePage ? lc->gameObject() : lf->gameObject();
  Transform* control = root.transform().Find(c.path);
  ASSERT_TRUE(control);
  const std::optional<Vec2> at = UntilSeen(&control->gameObject(), 5);
  ASSERT_TRUE(at) << "the control shows";
  FingerTap(*at);
  Run(0.5f);
  EXPECT_NE(TestAdSystem::Showing(), nullptr) << "the first tap shows a video";
  Run(3);
  EXPECT_EQ(TestAdSystem::Showing(), nullptr) << "the video has ended";
  if (control->gameObject().activeInHierarchy()) {
    EXPECT_GE(control->localScale.x, 0.99f) << "a press while it grew in leaves it at its full size";
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, FirstVideoTap,
                         ::testing::Values(VideoButtonCase{"fail_skip_level", false, "LFPage/Skip"},
                                           VideoButtonCase{"fail_coins", false, "LFPage/WatchNGet"},
                                           VideoButtonCase{"complete_coins", true, "LCPage/WatchNGet"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fr::test

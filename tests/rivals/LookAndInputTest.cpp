// The tutorial volumes on the game scene, the swipe recogniser, the graphics quality picked
// from the device's memory, and the level colour and light of the scene look.
#include "RivalScenario.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "play/LevelRunner.h"
#include "runners/CameraColorHandler.h"
#include "runners/HintController.h"
#include "runners/LightSettings.h"
#include "runners/LightingHandler.h"
#include "runners/PlayerHelpController.h"
#include "runners/QualitySettingsInGame.h"
#include "runners/SwipeInput.h"
#include "runners/TutorialLevels.h"

namespace fr::test {
namespace {

class Tutorial : public RivalScenario {};

// The test runs in three stages: a follower placed in the volume must change nothing, the lead
// arriving must show the help panel, and the next volume must use the hint line alone. The waits
// are cumulative, so changing one Run shifts each later check.
TEST_F(Tutorial, OnlyTheLeadEnteringAVolumeShowsItsMessage) {
  LoadAs(28, LevelType::Normal, 0);
  auto* swipeLesson = engine.Find("SwipeLesson")->GetComponent<TutorialLevels>();
  auto* vaultLesson = engine.Find("VaultLesson")->GetComponent<TutorialLevels>();
  HintController* hint = HintController::Instance.Get();
  PlayerHelpController* help = PlayerHelpController::Instance.Get();
  ASSERT_TRUE(swipeLesson && vaultLesson && hint && help);
  ASSERT_TRUE(swipeLesson->text == hint->text) << "the volumes write the hint panel's text";
  EXPECT_FALSE(help->gameObject().activeSelf()) << "the help panel hides itself";

  // A follower, held still, is put inside the first volume.
  auto* follower = Course("Runners/Idle_0")->GetComponent<PlayerScript>();
  // The join is a coroutine, so two frames are run for it to take effect before the follower's
  // movement is switched off.
  gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(follower), 0));
  engine.RunFrames(2, kFrame);
  ASSERT_FALSE(follower->PlayerDied);
  follower->canMove = false;
  follower->MoveToTargetPos = false;
  // The volume's own position plus 2 sideways puts the follower inside it but off its centre. This
  // happens before Start, so the lead has not yet run the course.
  follower->transform().SetPosition(swipeLesson->transform().position() + Vec3(2, 0.02f, 0));
  Run(0.3f);
  EXPECT_EQ(swipeLesson->HelpTxt, "");
  EXPECT_EQ(hint->text->text, "");
  EXPECT_FALSE(help->gameObject().activeSelf());
  // No pending RemoveSlowMotion means the follower did not even start the timed part of the
  // lesson, which an empty text alone would not show.
  EXPECT_FALSE(swipeLesson->IsInvoking("RemoveSlowMotion"));

  Start();
  PlayerScript* lead = Lead();
  const float z = swipeLesson->transform().position().z;
  // The wait gives up after 5 s without failing, so the assertion that follows is what catches a
  // lesson that never appeared.
  RunUntil([&] { return swipeLesson->HelpTxt != ""; }, 5);
  ASSERT_EQ(swipeLesson->HelpTxt, "Swipe Up To Jump");
  // The message has to appear with the lead between 0.9 and 0.1 short of the volume's centre, that
  // is at its near side and not after passing through.
  EXPECT_NEAR(lead->transform().position().z, z - 0.5f, 0.4f) << "as the lead reached it";
  EXPECT_EQ(hint->text->text, "Swipe Up To Jump");
  EXPECT_TRUE(help->gameObject().activeSelf());
  EXPECT_EQ(help->HelpDesc->text, "Swipe Up To Jump");
  EXPECT_FLOAT_EQ(swipeLesson->GameActiveTime, 1.5f);
  // Emptying the log makes the two checks below count only lines written from here on. Together
  // they place the line between 0.75 s and 0.85 s after the message appeared.
  Log::Clear();
  Run(0.75f);
  EXPECT_FALSE(Log::Contains("SetGamePause 11111"));
  Run(0.1f);
  EXPECT_TRUE(Log::Contains("SetGamePause 11111"));
  // 0.75 + 0.1 + 0.8 makes 1.65 s, just before the panel's hide time of 1.7 s; the next 0.1 s
  // reaches 1.75 s, just past it.
  Run(0.8f);
  EXPECT_TRUE(help->gameObject().activeSelf()) << "shown for 1.7 s";
  // The hint text holds the same words at this point, so its object must be inactive in the
  // hierarchy or the message would be readable twice.
  EXPECT_FALSE(hint->text->gameObject().activeInHierarchy()) << "the help panel alone shows the words";
  Run(0.1f);
  EXPECT_FALSE(help->gameObject().activeSelf());
  EXPECT_EQ(hint->text->text, "") << "the hint line does not keep the message after its time";

  // A hint-only lesson shows on the hint line alone, for its own time.
  RunUntil([&] { return hint->text->text != ""; }, 5);
  EXPECT_EQ(hint->text->text, "Auto Vault");
  EXPECT_TRUE(hint->text->gameObject().activeInHierarchy());
  EXPECT_EQ(vaultLesson->HelpTxt, "");
  EXPECT_FALSE(help->gameObject().activeSelf());
  // The two runs stop 0.1 s before and 0.1 s after kHintSeconds, so the check follows the constant
  // if it changes.
  Run(TutorialLevels::kHintSeconds - 0.1f);
  EXPECT_EQ(hint->text->text, "Auto Vault");
  Run(0.2f);
  EXPECT_EQ(hint->text->text, "");
}

/// The tutorial messages a player can read now: the help panel's and the hint line's.
std::vector<std::string> MessagesOnScreen() {
  // Holds one entry per visible place, the help panel's first. The same words showing in both
  // places give two entries, which lets a caller detect a duplicate as well as an overlap.
  std::vector<std::string> on;
  if (PlayerHelpController* help = PlayerHelpController::Instance.Get())
    if (help->gameObject().activeInHierarchy() && help->HelpDesc && !help->HelpDesc->text.empty())
      on.push_back(help->HelpDesc->text);
  if (HintController* hint = HintController::Instance.Get())
    if (Text* t = hint->text.Get(); t && t->enabled() && t->gameObject().activeInHierarchy() && !t->text.empty())
      on.push_back(t->text);
  return on;
}

TEST_F(Tutorial, TheFirstLevelShowsOneMessageAtATimeEachForItsTime) {
  // The real first level, played by the autopilot from the press of start to its complete page.
  StaticVariables::_iUnlockedLevel = 1;
  StaticVariables::_iSelectedLevel = 1;
  // One unbroken showing of a message; from and to are the game times of the first and last frame
  // it was seen.
  struct Shown {
    std::string text;
    float from, to;
  };
  std::vector<Shown> shown;
  size_t most = 0;
  LevelRunner::Options run;
  run.autopilot = 1;
  run.stop = [&] {  // asked once a frame
    const std::vector<std::string> on = MessagesOnScreen();
    most = std::max(most, on.size());
    // A new showing begins when the text changes or when the same text returns after a gap of more
    // than 0.05 s. Last seen at 3.00 and seen again at 3.10, it counts as a second showing, so a
    // repeated lesson would break the count below.
    if (!on.empty() && (shown.empty() || shown.back().text != on[0] || shown.back().to < Time::time - 0.05f))
      shown.push_back({on[0], Time::time, Time::time});
    if (!on.empty()) shown.back().to = Time::time;
    // The callback only samples the screen. Returning false each time leaves the run to end by its
    // own outcome.
    return false;
  };
  const LevelRunResult r = LevelRunner::Play(engine, run);
  ASSERT_EQ(r.outcome, LevelOutcome::Complete);
  EXPECT_EQ(most, 1u) << "never two messages (nor one twice) on screen";
  EXPECT_TRUE(MessagesOnScreen().empty()) << "nothing is left over at the finish";
  struct Lesson {
    const char* text;
    float seconds;  // how long it shows: its hide time
  };
  const std::vector<Lesson> lessons = {{"Swipe Up To Jump", 1.7f}, {"Auto Jump Over", 1.2f}, {"Auto Roll", 1.7f}};
  ASSERT_EQ(shown.size(), lessons.size()) << "each lesson once, in course order";
  for (size_t i = 0; i < lessons.size(); ++i) {
    SCOPED_TRACE(lessons[i].text);
    EXPECT_EQ(shown[i].text, lessons[i].text);
    EXPECT_NEAR(shown[i].to - shown[i].from, lessons[i].seconds, 0.05f);
  }
}

TEST(TutorialMessages, TheTableSaysWhatEachNumberShowsAndForHowLong) {
  const TutorialLevels::Message* m = TutorialLevels::MessageFor(7);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->text, "Collect Same Type Players");
  EXPECT_TRUE(m->help);
  EXPECT_FLOAT_EQ(m->logAfter, 0.6f);
  // The panel stays 0.2 s beyond the active time, as with the first lesson's 1.5 s and 1.7 s.
  EXPECT_FLOAT_EQ(m->hideAfter, m->activeTime + 0.2f);
  EXPECT_FLOAT_EQ(TutorialLevels::MessageFor(9)->hideAfter, 2.0f);
  EXPECT_FALSE(TutorialLevels::MessageFor(10)->help);
  // A number outside the table gives null, above its range as well as below zero, so callers have
  // to check before reading the message.
  EXPECT_EQ(TutorialLevels::MessageFor(14), nullptr);
  EXPECT_EQ(TutorialLevels::MessageFor(-1), nullptr);
}

// --- the swipe recogniser ------------------------------------------------------------------

struct SwipeCase {
  const char* label;
  Vec2 delta;  // release − press, pixels (y up); the screen is 1080 wide
  float hold;  // seconds between press and release
  int flag;    // 0 none, 1 right, 2 left, 3 up, 4 down
};

class Swipe : public ::testing::TestWithParam<SwipeCase> {
 protected:
  // Members are initialised in the order they are declared: the engine has to exist before the
  // input system is installed on it, and both come before the swipe component is added.
  Engine engine;
  InputInjector& inject = InputSystem::Install(engine).injector();
  SwipeInput* swipe = engine.CreateObject("Swipe")->AddComponent<SwipeInput>();
  // The flags are static, so they are read without the component. If several were set, the first
  // in this order would be reported.
  int Flag() const {
    return SwipeInput::swipedRight  ? 1
           : SwipeInput::swipedLeft ? 2
           : SwipeInput::swipedUp   ? 3
           : SwipeInput::swipedDown ? 4
                                    : 0;
  }
};

TEST_P(Swipe, QuickLongEnoughSwipesSetTheirMainDirectionForOneFrame) {
  const SwipeCase& c = GetParam();
  const Vec2 from(400, 800);
  inject.PressPointer(from);
  // The press gets a frame of its own before the hold begins, so press and release are never seen
  // in the same frame.
  engine.RunFrames(1, kFrame);
  engine.RunSeconds(c.hold, kFrame);
  inject.ReleasePointer(from + c.delta);
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(Flag(), c.flag) << c.label;
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(Flag(), 0) << "for one frame only";
}

// The cases sit close to the limits. At {-300, 299} the horizontal part wins by one pixel, while
// equal parts go to the vertical: {300, 300} is up and {-250, -250} is down. A length of 180 is
// too short and 184 is enough. The labels become test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Swipe,
    ::testing::Values(SwipeCase{"right", {300, 40}, 0.2f, 1}, SwipeCase{"left", {-300, 299}, 0.2f, 2},
                      SwipeCase{"diagonal_up", {300, 300}, 0.2f, 3}, SwipeCase{"diagonal_down", {-250, -250}, 0.2f, 4},
                      SwipeCase{"short", {0, 180}, 0.2f, 0}, SwipeCase{"just_long_enough", {0, 184}, 0.2f, 3},
                      SwipeCase{"held_too_long", {0, 600}, 0.55f, 0}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(SwipeKeys, ArrowKeysStandInForSwipesUnlessSwitchedOff) {
  Engine engine;
  InputInjector& inject = InputSystem::Install(engine).injector();
  SwipeInput* swipe = engine.CreateObject("Swipe")->AddComponent<SwipeInput>();
  inject.PressKey(Key::LeftArrow);
  engine.RunFrames(1, kFrame);
  EXPECT_TRUE(SwipeInput::swipedLeft);
  // Releasing the key and running a frame ends the left press before the switch is turned off, so
  // the second half tests the up key alone.
  inject.ReleaseKey(Key::LeftArrow);
  engine.RunFrames(1, kFrame);
  swipe->debugWithArrowKeys = false;
  inject.PressKey(Key::UpArrow);
  engine.RunFrames(1, kFrame);
  EXPECT_FALSE(SwipeInput::swipedUp);
}

// --- the scene look ---------------------------------------------------------------------------

TEST(QualityByMemory, ThresholdsAt1024And2048Megabytes) {
  // Pairs of memory in megabytes and expected level. Both limits belong to the lower level: 1024
  // gives 0 and 1025 gives 1, 2048 gives 1 and 2049 gives 2.
  const std::pair<int, int> cases[] = {{512, 0}, {1024, 0}, {1025, 1}, {2048, 1}, {2049, 2}, {8192, 2}};
  for (const auto& [mb, level] : cases) {
    Engine engine;
    Graphics::SetMemorySizeMB(mb);
    // Starting from a different level (0 when 1 is expected, otherwise 1) means the check passes
    // only if the component really set it.
    Quality::SetLevel(level == 1 ? 0 : 1);  // something else first
    engine.CreateObject("Quality")->AddComponent<QualitySettingsInGame>();
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(Quality::GetLevel(), level) << mb << " MB";
  }
  // Memory size and quality level are static and outlive each engine, so they are set to fixed
  // values here rather than leaving the last case's 8192 MB and level 2 to later tests.
  Graphics::SetMemorySizeMB(2048);
  Quality::SetLevel(1);
}

class SceneLook : public RivalScenario {};

TEST_F(SceneLook, LevelColourPaintsSkyAndFogAndTheLightTakesTheLevelAmount) {
  LoadAs(2, LevelType::Normal, 0);
  GameObject* cam = engine.Find("Main Camera");
  GameObject* sun = engine.Find("Directional Light");
  ASSERT_TRUE(cam && sun);
  cam->AddComponent<CameraColorHandler>();
  // The amount is set before LightSettings is added, so it is in place whenever the component
  // reads it.
  gm->lightAmount = 0.6f;
  sun->AddComponent<LightSettings>();
  const Color level(0.9f, 0.4f, 0.2f, 1);
  auto* lighting = engine.CreateObject("Lighting")->AddComponent<LightingHandler>();
  lighting->LevelColor = level;
  engine.RunFrames(1, kFrame);
  // The level colour is the haze's and the horizon's; overhead (the camera's background, the
  // top of its sky gradient) a deeper, bluer shade of it.
  EXPECT_EQ(RenderSettings::fogColor, level);
  const Color overhead = cam->GetComponent<Camera>()->backgroundColor;
  EXPECT_EQ(overhead, CameraColorHandler::SkyOverhead(level));
  // The level colour's parts add up to 1.5, so the overhead shade must total less. Its blue minus
  // red is -0.7, so the overhead difference must lie above that.
  EXPECT_LT(overhead.r + overhead.g + overhead.b, level.r + level.g + level.b);
  EXPECT_GT(overhead.b - overhead.r, level.b - level.r);
  EXPECT_EQ(cam->GetComponent<Camera>()->clearFlags, CameraClearFlags::Skybox) << "the game camera draws a sky";
  EXPECT_FLOAT_EQ(sun->GetComponent<Light>()->intensity, 0.6f);
  // The fog colour is static too and would otherwise carry over into the next test.
  RenderSettings::Reset();
}

}  // namespace
}  // namespace fr::test

// The interface animations: each replays its entrance from a fixed resting state on every
// activation, on the clocks and axes it is meant to use. Time is stepped by hand in 1/60 s
// frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "menus/ButtonAnimation.h"
#include "menus/FadeEffectHandler.h"
#include "menus/LoopScaleTweenAnim.h"
#include "menus/MoveTweenAnim.h"
#include "menus/ScaleTweenAnim.h"
#include "menus/StartAnim.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "play/RegisterGameTypes.h"

namespace fr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test an engine with a canvas and helpers to build an animation switched off, activate
// it and step time. The time scale is static, so it is put back to 1 on both sides of a test; the
// paused button test leaves it at 0.
class TweenAnimTest : public ::testing::Test {
 protected:
  TweenAnimTest() {
    RegisterGameTypes();
    Time::timeScale = 1;
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  ~TweenAnimTest() override { Time::timeScale = 1; }

  /// A switched-off object at `local` under `parent` carrying a T set up by `setup`; switch it
  /// on to play.
  template <class T>
  T* Make(GameObject* parent, Vec3 local, const std::function<void(T&)>& setup = {}) {
    GameObject* o = engine.CreateObject("Anim", parent);
    o->transform().localPosition = local;
    // Switched off before the component is added, so that setup can fill in the fields before the
    // first activation reads them.
    o->SetActive(false);
    T* c = o->AddComponent<T>();
    if (setup) setup(*c);
    return c;
  }
  // Rounds to whole frames: 0.25 s is 15 frames and 0.1 s is 6.
  void Seconds(float s) { engine.RunFrames(int(std::lround(s / kFrame))); }

  Engine engine;
  GameObject* canvas = nullptr;
};

TEST_F(TweenAnimTest, MoveTweenAnimSlidesInFromItsSideAndLandsOnItsRestingPlace) {
  struct Case {
    MoveTweenAnim::eMOVE_MODE mode;
    Vec3 offset;  // start minus the world position, on the one axis
  };
  // The mode names the side the object comes from: Up starts 1000 above and slides down.
  const Case cases[] = {{MoveTweenAnim::eMOVE_MODE::Up, {0, 1000, 0}},
                        {MoveTweenAnim::eMOVE_MODE::Down, {0, -1000, 0}},
                        {MoveTweenAnim::eMOVE_MODE::Left, {-1000, 0, 0}},
                        {MoveTweenAnim::eMOVE_MODE::Right, {1000, 0, 0}}};
  GameObject* panel = engine.CreateObject("Panel", canvas);
  // The parents sit away from the origin so that local and world coordinates differ and a mix-up
  // between them shows.
  panel->transform().localPosition = Vec3(40, 100, 0);
  GameObject* world = engine.CreateObject("World");
  world->transform().localPosition = Vec3(10, 20, 0);
  const Vec3 rest(30, 60, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // On the interface the start value is the world coordinate used as a local one.
    auto* ui = Make<MoveTweenAnim>(panel, rest, [&](MoveTweenAnim& m) { m._moveMode = c.mode; });
    auto* w = Make<MoveTweenAnim>(world, rest, [&](MoveTweenAnim& m) { m._moveMode = c.mode; });
    ui->gameObject().SetActive(true);
    w->gameObject().SetActive(true);
    EXPECT_EQ(ui->_InitialPosition, rest);
    const Vec3 uiWorld = panel->transform().position() + rest;
    // Only the moving axis takes the world value; the other keeps its local rest. Were the canvas
    // at the origin, uiWorld would be (70, 160, 0), and Up would start at local (30, 1160, 0), not
    // at (30, 1060, 0).
    const Vec3 uiStart = rest + Vec3(c.offset.x ? uiWorld.x + c.offset.x - rest.x : 0,
                                     c.offset.y ? uiWorld.y + c.offset.y - rest.y : 0, 0);
    EXPECT_TRUE(ApproxEqual(ui->transform().localPosition, uiStart, 1e-3f)) << ui->transform().localPosition.y;
    // Under an ordinary parent the start is a true world position: for Up, (10, 20) + (30, 60) +
    // (0, 1000) gives (40, 1080).
    EXPECT_TRUE(ApproxEqual(w->transform().position(), world->transform().position() + rest + c.offset, 1e-3f));
    Seconds(0.25f);
    EXPECT_FALSE(ApproxEqual(ui->transform().localPosition, rest, 1.0f)) << "still on its way";
    Seconds(0.3f);
    // Compared without tolerance after 15 + 18 frames, 0.55 s: the move has to end on the stored
    // rest itself, or replays would drift.
    EXPECT_EQ(ui->transform().localPosition, rest);
    EXPECT_EQ(w->transform().localPosition, rest);
  }
}

TEST_F(TweenAnimTest, MoveTweenAnimReplaysFromItsRestingPlaceButRecapturesAnOriginRest) {
  // A stored position of zero counts as not yet captured. The first object keeps its rest at y
  // -200, while the second, resting at the origin, captures wherever it stands at the next
  // activation.
  auto* kept = Make<MoveTweenAnim>(canvas, Vec3(0, -200, 0));
  auto* origin = Make<MoveTweenAnim>(canvas, Vec3(0, 0, 0));
  for (auto* m : {kept, origin}) m->gameObject().SetActive(true);
  Seconds(0.1f);
  for (auto* m : {kept, origin}) m->gameObject().SetActive(false);  // stopped half way in
  const Vec3 stopped = origin->transform().localPosition;
  // Without a real distance from the origin, the recapture below could not be told from keeping
  // the old rest.
  ASSERT_GT(stopped.y, 1.0f);
  for (auto* m : {kept, origin}) m->gameObject().SetActive(true);
  EXPECT_EQ(kept->_InitialPosition, Vec3(0, -200, 0));
  EXPECT_EQ(origin->_InitialPosition, stopped) << "a resting place at the origin is taken again";
  Seconds(0.6f);
  EXPECT_EQ(kept->transform().localPosition, Vec3(0, -200, 0));
  EXPECT_EQ(origin->transform().localPosition, stopped);
}

TEST_F(TweenAnimTest, ScaleTweenAnimPopsFromZeroAndWithTheOnceFlagOnlyOnTheFirstOpening) {
  for (bool once : {false, true}) {
    SCOPED_TRACE(once);
    auto* pop = Make<ScaleTweenAnim>(canvas, Vec3(0), [&](ScaleTweenAnim& s) {
      s.IsAnimOncePerSceneActive = once;
      s.DefaultScaleValue = Vec3(1.2f, 1.2f, 1);
      s.AnimDelay = 0.2f;
    });
    GameObject& o = pop->gameObject();
    o.transform().localScale = Vec3(3);  // wherever it was left
    o.SetActive(true);
    EXPECT_EQ(o.transform().localScale, Vec3(0, 0, 1)) << "x and y from 0, held through the delay";
    // 9 frames, still inside the 0.2 s delay; the 36 that follow bring the total to 0.75 s, enough
    // for the delay and the whole pop.
    Seconds(0.15f);
    EXPECT_EQ(o.transform().localScale, Vec3(0, 0, 1));
    Seconds(0.6f);
    EXPECT_EQ(o.transform().localScale, Vec3(1.2f, 1.2f, 1));
    o.SetActive(false);
    o.SetActive(true);
    // With the flag set, the second opening leaves the resting scale alone and starts no tween;
    // without it, the scale drops to zero and one tween runs again.
    EXPECT_EQ(o.transform().localScale, once ? Vec3(1.2f, 1.2f, 1) : Vec3(0, 0, 1));
    EXPECT_EQ(Tween::Count(o), once ? 0 : 1);
    EXPECT_EQ(pop->Animcount, once ? 1 : 2);
  }
}

TEST_F(TweenAnimTest, LoopScaleTweenAnimThrobsAfterItsDelayAndARestartStartsTheDelayOver) {
  auto* loop = Make<LoopScaleTweenAnim>(canvas, Vec3(0), [](LoopScaleTweenAnim& l) { l._delay = 1; });
  GameObject& o = loop->gameObject();
  o.transform().localScale = Vec3(2);
  o.SetActive(true);
  // Activation resets the scale to 1, whatever it was before, so the throb has a fixed base.
  EXPECT_EQ(o.transform().localScale, Vec3(1));
  Seconds(0.5f);
  o.SetActive(false);
  o.SetActive(true);  // during the delay
  // 30 + 54 frames have passed since the first activation. Had the first delay survived the
  // restart, the throb would have begun at 1 s and the scale would have moved.
  Seconds(0.9f);
  EXPECT_EQ(o.transform().localScale, Vec3(1)) << "1.4 s after the first activation, but the delay began again";
  EXPECT_FALSE(loop->IsInvoking("StartAnim") && Tween::Count(o) > 0);
  // 37 frames, which makes 91 since the restart: one past the top of the swing at 1.5 s. The
  // tolerance below takes up that frame.
  Seconds(0.1f + 0.5f + kFrame);  // delay over, one swing up
  EXPECT_NEAR(o.transform().localScale.x, 1.1f, 8e-3f);
  EXPECT_NEAR(o.transform().localScale.y, 1.1f, 8e-3f);
  EXPECT_EQ(o.transform().localScale.z, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(o.transform().localScale.x, 1.0f, 8e-3f) << "and back: ping-pong";
  Seconds(0.25f);
  // 15 frames into the second swing up is half way: 1 + 0.1 / 2 = 1.05.
  EXPECT_NEAR(o.transform().localScale.x, 1.05f, 5e-3f) << "forever";
}

TEST_F(TweenAnimTest, StartAnimFliesIntoItsTargetShrinkingAndSpinning) {
  GameObject* target = engine.CreateObject("Counter", canvas);
  target->transform().localPosition = Vec3(300, 800, 0);
  target->transform().localScale = Vec3(0.3f);
  // Gives the target an odd scale and a long tween of its own. Activation has to cancel the tween
  // as well as reset the scale, or the target would still be growing towards 2 at the last check.
  Tween::ScaleTo(target, Vec3(2), {.time = 5});
  auto* fly = Make<StartAnim>(canvas, Vec3(-100, -200, 0), [&](StartAnim& s) { s.TargetObj = target; });
  fly->gameObject().SetActive(true);
  EXPECT_TRUE(fly->StartMovement);
  EXPECT_EQ(Tween::Count(*target), 0);
  EXPECT_EQ(target->transform().localScale, Vec3(1));
  Transform& t = fly->transform();
  Seconds(0.2f);
  EXPECT_LT(t.localPosition.x, -100.0f) << "ease in-back pulls back first";
  EXPECT_EQ(t.localRotation, Quat(1, 0, 0, 0)) << "the spin waits 0.4 s";
  // 39 frames in, 0.65 s, so the spin has been running for about 0.25 s.
  Seconds(0.45f);
  EXPECT_GT(Angle(t.localRotation, Quat(1, 0, 0, 0)), 1.0f) << "spinning";
  // Brings the total to 63 frames, 1.05 s, by which time move, shrink and spin have ended. Flyer
  // and target share the canvas as parent, so their local positions can be compared directly.
  Seconds(0.4f);
  EXPECT_TRUE(ApproxEqual(t.localPosition, Vec3(300, 800, 0), 1e-3f));
  EXPECT_TRUE(ApproxEqual(t.localScale, Vec3(0.4f), 1e-5f));
  EXPECT_LT(Angle(t.localRotation, Quat(1, 0, 0, 0)), 0.05f) << "two whole turns";
  EXPECT_EQ(target->transform().localScale, Vec3(1));
}

TEST_F(TweenAnimTest, ButtonAnimationWobblesWhenPressedEvenWhileTheGameIsPaused) {
  InputInjector& inject = InputSystem::Install(engine).injector();
  auto* anim = Make<ButtonAnimation>(canvas, Vec3(0, -300, 0));
  GameObject& b = anim->gameObject();
  b.AddComponent<Image>()->size = Vec2(300, 120);
  b.AddComponent<Button>();
  b.SetActive(true);
  engine.RunFrames(1);
  Time::timeScale = 0;
  // The canvas centre plus the button's local (0, -300), moved 100 to the right, which stays
  // within half the image's width of 150. The miss lies 400 higher, well beyond the half height of
  // 60.
  const Vec2 onButton{Canvas::kWidth / 2 + 100, Canvas::kHeight / 2 - 300};
  inject.PressPointer({onButton.x, onButton.y + 400});  // beside it: nothing
  engine.RunFrames(2);
  EXPECT_FALSE(anim->_pressed);
  // Released again so that the press on the button counts as a new one.
  inject.ReleasePointer({onButton.x, onButton.y + 400});
  engine.RunFrames(2);

  inject.PressPointer(onButton);
  engine.RunFrames(1);
  EXPECT_TRUE(anim->_pressed);
  // Keeps the smallest scale seen over 15 frames, so the test does not depend on which frame the
  // dip bottoms out.
  float lowest = 1;
  for (int i = 0; i < 15; ++i) {
    engine.RunFrames(1);
    lowest = std::min(lowest, b.transform().localScale.x);
  }
  EXPECT_LT(lowest, 0.9f) << "the press dips the scale at time scale 0";
  EXPECT_GT(lowest, 0.75f);
  inject.ReleasePointer(onButton);
  engine.RunFrames(1);
  EXPECT_FALSE(anim->_pressed);
  engine.RunFrames(30);
  EXPECT_EQ(b.transform().localScale, Vec3(1)) << "settled back within 0.5 s";
}

TEST_F(TweenAnimTest, FadeEffectHandlerFadesTheImageAlphaAndKeepsItsColour) {
  struct Case {
    FadeEffectHandler::eFADE_MODE mode;
    // The amount is the alpha the fade ends on in both modes: fadeOut goes from 1 to 0, FadeIn
    // from 0 to 0.8.
    float amount, delay, startAlpha;
  };
  const Case cases[] = {{FadeEffectHandler::eFADE_MODE::fadeOut, 0, 0, 1},
                        {FadeEffectHandler::eFADE_MODE::FadeIn, 0.8f, 0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    auto* fade = Make<FadeEffectHandler>(canvas, Vec3(0), [&](FadeEffectHandler& f) {
      f._fademode = c.mode;
      f.fadeAmount = c.amount;
      f.fadeTime = 1;
      f.fadeDelay = c.delay;
    });
    Image* img = fade->gameObject().AddComponent<Image>();
    // Alpha 0.5 matches neither start value, so the check after activation proves that the fade
    // set it.
    img->color = Color{0.2f, 0.4f, 0.6f, 0.5f};
    fade->gameObject().SetActive(true);
    EXPECT_EQ(img->color.a, c.startAlpha);
    // One frame past the middle of the fade. For fadeOut that is 1 - 31/60, about 0.483 against
    // the expected 0.5, inside the 0.02 tolerance.
    Seconds(c.delay + 0.5f + kFrame);
    EXPECT_NEAR(img->color.a, (c.startAlpha + c.amount) / 2, 0.02f) << "linear";
    Seconds(0.5f + kFrame);
    EXPECT_EQ(img->color.a, c.amount);
    EXPECT_EQ(img->color.r, 0.2f);
    EXPECT_EQ(img->color.g, 0.4f);
    EXPECT_EQ(img->color.b, 0.6f);
    // A second opening starts over from the mode's start alpha.
    fade->gameObject().SetActive(false);
    fade->gameObject().SetActive(true);
    EXPECT_EQ(img->color.a, c.startAlpha);
  }
}

}  // namespace
}  // namespace fr

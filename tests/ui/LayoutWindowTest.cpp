// The layout rules of the real pages in a real window under a private X server (Xvfb, software
// GL), at a 9:16 phone, a 9:21 phone and a 3:4 tablet: the first scene's welcome page, the menu
// and its character window, and level 10 (a giant fight) from its target pop-up through the
// level start, the pause menu and the fight to the complete page and the new character's page,
// and a lost level's fail page.
// On each page:
//   - every live control (switched on, interactable, drawn, not under a page drawn over it) lies
//     inside the window with a margin, clear of the safe inset of a tall phone;
//   - every live text lies inside the window;
//   - no two live controls or texts overlap (a control's own label and icons aside);
//   - a picture meant to cover the page (as large as the 1080 x 1920 reference) covers the whole
//     window;
//   - on the play area, the top row hangs on the window's real top edge (and, on a tablet, on
//     its sides), not on the reference canvas's, and the menu's bottom row on its bottom edge;
//   - in the giant fight the giant's health has a bar of its own, and the camera shows the giant
//     whole, its head below that bar.
// Set FLOCK_RENDER_SHOTS=<folder> to keep each page's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScenePath.h"
#include "level/GameManager.h"
#include "level/GiantEndPlayerHealthHandler.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Autopilot.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "render/XvfbWindowTest.h"
#include "runners/GiantPlayerScript.h"
#include "runners/PlayerScript.h"

using namespace fr;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMargin = 16;      // canvas pixels between a control and the window's edge
constexpr float kSlack = 2;        // canvas pixels of rounding and anti-aliasing
constexpr float kCovering = 0.3f;  // a picture this opaque hides what it covers from the player
constexpr float kEdgeReach = 140;  // the top (and bottom) row's controls come this close to their edge

struct Box {
  float left, bottom, right, top;
  bool Contains(const Box& b, float slack) const {
    return b.left >= left - slack && b.right <= right + slack && b.bottom >= bottom - slack && b.top <= top + slack;
  }
};
Box BoxAt(Vec2 centre, Vec2 size) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
}
std::string Describe(const Box& b) {
  return "[" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.bottom)) + "] .. [" +
         std::to_string(int(b.right)) + ", " + std::to_string(int(b.top)) + "]";
}

/// What one screen shows of the interface, in drawing order: every picture, and the controls
/// and texts a player meets (those in the window that no page drawn later covers).
struct Screen {
  struct Picture {
    const GameObject* object;
    Box box;
    float alpha;
    int order;
  };
  struct Item {
    const GameObject* object;
    Box box;
    bool control;
    int order;
    std::string Name() const {
      std::string n = object->Path();
      if (const Text* t = object->GetComponent<Text>(); t && !control) n += " \"" + t->text + "\"";
      return n;
    }
  };
  std::vector<Picture> pictures;
  std::vector<Item> live;
  Box window{};  // the whole window in canvas pixels
};

Vec2 ScaleBelow(const GameObject& o, const GameObject& canvas) {
  Vec2 s(1, 1);
  for (const GameObject* p = &o; p && p != &canvas; p = p->parent()) s *= Vec2(p->transform().localScale);
  return s;
}
bool Below(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

/// Reads the interface as the canvases draw it in a window of `width` x `height`.
Screen Read(Engine& engine, int width, int height) {
  Screen s;
  const CanvasViewport view = CanvasViewport::Fit(width, height);
  const Vec2 lo = view.ToCanvas(Vec2(0, 0)), hi = view.ToCanvas(Vec2(float(width), float(height)));
  s.window = {lo.x, lo.y, hi.x, hi.y};
  auto canvases = engine.FindObjectsOfType<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled() || c->space != CanvasSpace::Screen; });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Screen::Item> items;
  int order = 0;
  for (const Canvas* canvas : canvases) {
    const GameObject& root = canvas->gameObject();
    std::function<void(const GameObject&, bool)> walk = [&](const GameObject& o, bool dead) {
      if (!o.activeSelf()) return;
      if (&o != &root && o.GetComponent<Canvas>()) return;  // a canvas of its own, read in its turn
      const Vec2 scale = ScaleBelow(o, root);
      if (scale.x == 0 || scale.y == 0) return;
      const Button* button = o.GetComponent<Button>();
      if (button && (!button->enabled() || !button->interactable)) dead = true;
      const Vec2 centre = canvas->CentreOf(o);
      if (const Image* img = o.GetComponent<Image>(); img && img->enabled()) {
        const Box box = BoxAt(centre, canvas->DrawnSize(o, img->size) * scale);
        s.pictures.push_back({&o, box, img->color.a, order++});
        if (button && !dead && img->color.a > 0.05f) items.push_back({&o, box, true, order - 1});
      }
      if (const Text* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0.05f) {
        const Vec2 ink = CanvasPainter::MeasureText(t->text, float(t->fontSize) * scale.y, t->bold);
        items.push_back({&o, BoxAt(centre, ink), false, order++});
      }
      for (const auto& c : o.children()) walk(*c, dead);
    };
    walk(root, false);
  }
  // An item is live unless a picture drawn after it, not its own and not one of its parts,
  // covers it whole: a page's backdrop or a pop-up's box over the play area.
  for (const Screen::Item& it : items) {
    const bool covered = std::any_of(s.pictures.begin(), s.pictures.end(), [&](const Screen::Picture& p) {
      return p.order > it.order && p.alpha >= kCovering && !Below(*p.object, *it.object) &&
             p.box.Contains(it.box, kSlack);
    });
    // Wholly outside the window it is parked (a page waiting to slide in), not met.
    const bool parked = it.box.right < s.window.left || it.box.left > s.window.right || it.box.top < s.window.bottom ||
                        it.box.bottom > s.window.top;
    if (!covered && !parked) s.live.push_back(it);
  }
  return s;
}

/// Every broken layout rule of the screen, one line each.
std::vector<std::string> Faults(const Screen& s, float safeInset) {
  std::vector<std::string> out;
  const Box inner{s.window.left + kMargin, s.window.bottom + kMargin + safeInset, s.window.right - kMargin,
                  s.window.top - kMargin - safeInset};
  for (const Screen::Item& it : s.live) {
    if (it.control && !inner.Contains(it.box, 0))
      out.push_back(it.Name() + ": control at " + Describe(it.box) + " is not inside the window's margin " +
                    Describe(inner));
    if (!it.control && !s.window.Contains(it.box, kSlack))
      out.push_back(it.Name() + ": text at " + Describe(it.box) + " runs out of the window " + Describe(s.window));
  }
  for (size_t i = 0; i < s.live.size(); ++i)
    for (size_t j = i + 1; j < s.live.size(); ++j) {
      const Screen::Item &a = s.live[i], &b = s.live[j];
      if (Below(*a.object, *b.object) || Below(*b.object, *a.object)) continue;  // a control's label
      const float w = std::min(a.box.right, b.box.right) - std::max(a.box.left, b.box.left);
      const float h = std::min(a.box.top, b.box.top) - std::max(a.box.bottom, b.box.bottom);
      if (w > kSlack && h > kSlack)
        out.push_back(a.Name() + " " + Describe(a.box) + " and " + b.Name() + " " + Describe(b.box) + " overlap");
    }
  const Box reference{0, 0, kCanvasWidth, kCanvasHeight};
  for (const Screen::Picture& p : s.pictures)
    if (p.alpha > 0.05f && p.box.Contains(reference, kSlack) && !p.box.Contains(s.window, kSlack))
      out.push_back(p.object->Path() + ": a backdrop at " + Describe(p.box) + " leaves part of the window " +
                    Describe(s.window) + " uncovered");
  return out;
}

/// The window's GL drawing, which a test can pause while it plays on to the page it looks at.
class PausableBackend final : public RenderBackend {
 public:
  explicit PausableBackend(std::unique_ptr<GlRenderBackend> gl) : gl_(std::move(gl)) {}
  bool paused = false;
  void Render(const RenderFrame& frame) override {
    if (!paused) gl_->Render(frame);
  }
  int DrawCallsLastFrame() const override { return gl_->DrawCallsLastFrame(); }
  SurfaceSize Surface() const override { return gl_->Surface(); }
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return gl_->ReadPixels(rgba, width, height);
  }
  std::string_view Name() const override { return gl_->Name(); }

 private:
  std::unique_ptr<GlRenderBackend> gl_;
};

struct Shape {
  const char* name;
  int width, height;
};

class LayoutWindow : public test::XvfbWindowTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    XvfbWindowTest::SetUp();
    if (NotSetUp()) return;
    Open(GetParam().width, GetParam().height);
    if (HasFatalFailure()) return;
    auto gl = std::make_unique<GlRenderBackend>(window_);
    gl_ = gl.get();
    ASSERT_TRUE(gl_->ok());
    auto drawing = std::make_unique<PausableBackend>(std::move(gl));
    drawing_ = drawing.get();
    renderer_->SetBackend(std::move(drawing));
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    Log::Clear();
    Random::InitState(1);
    SceneManager::Reset();
    InputSystem::Install(*engine_).SetScreenSize(GetParam().width, GetParam().height);
  }
  void TearDown() override {
    XvfbWindowTest::TearDown();
    PlayerPrefs::SetBackend(nullptr);
  }
  PausableBackend* drawing_ = nullptr;

  /// Draws the frame, keeps its picture and checks every rule on what the window shows.
  Screen Check(const std::string& page) {
    SCOPED_TRACE(page);
    Frame();
    Keep(std::string("layout_") + page + "_" + GetParam().name);
    const Screen s = Read(*engine_, width_, height_);
    const float inset = CanvasViewport::Fit(width_, height_).SafeInset();
    for (const std::string& f : Faults(s, inset)) ADD_FAILURE() << page << ": " << f;
    EXPECT_FALSE(s.live.empty()) << page << " shows something";
    return s;
  }
  /// The play area's top row stands at the window's top edge (and its sides on a tablet): the
  /// highest live control reaches up to it, the outermost ones out to the sides.
  void ExpectTopRowOnTheEdges(const Screen& s, const std::string& page) {
    float top = -1e9f, left = 1e9f, right = -1e9f;
    for (const Screen::Item& it : s.live)
      if (it.control) {
        top = std::max(top, it.box.top);
        left = std::min(left, it.box.left);
        right = std::max(right, it.box.right);
      }
    const float inset = CanvasViewport::Fit(width_, height_).SafeInset();
    EXPECT_GT(top, s.window.top - inset - kEdgeReach) << page << ": the top row floats below the window's top edge";
    EXPECT_LT(left, s.window.left + kEdgeReach) << page << ": the left controls stand in from the window's left edge";
    EXPECT_GT(right, s.window.right - kEdgeReach)
        << page << ": the right controls stand in from the window's right edge";
  }
  /// The menu's bottom row (rate, social, like) stands on the window's bottom edge: the lowest
  /// live control reaches down to it.
  void ExpectBottomRowOnTheEdge(const Screen& s, const std::string& page) {
    float bottom = 1e9f;
    for (const Screen::Item& it : s.live)
      if (it.control) bottom = std::min(bottom, it.box.bottom);
    const float inset = CanvasViewport::Fit(width_, height_).SafeInset();
    EXPECT_LT(bottom, s.window.bottom + inset + kEdgeReach)
        << page << ": the bottom row floats above the window's bottom edge";
  }
  bool Shown(const GameObject* o) const { return o && o->activeInHierarchy(); }
  GameObject* Find(const std::string& path) const { return test::FindPath(*engine_, path); }
  /// Taps a control where it is drawn, as a finger would.
  void Tap(const GameObject& control) {
    const Canvas* canvas = control.GetComponentInParent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Vec2 at = CanvasViewport::Fit(width_, height_).ToScreen(canvas->CentreOf(control));
    InputInjector& pointer = engine_->GetSystem<InputSystem>()->injector();
    pointer.PressPointer(at);
    engine_->RunFrames(2, kFrame);
    pointer.ReleasePointer(at);
    engine_->RunFrames(2, kFrame);
  }
  /// Runs frames until `done` (at most `seconds` of game time); false when it never came. The
  /// frames on the way are played without drawing (software GL would take minutes over a whole
  /// course); the window draws again from the frame after.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    drawing_->paused = true;
    for (int i = 0; i < int(seconds / kFrame + 0.5f) && !done(); ++i) engine_->Frame(kFrame);
    drawing_->paused = false;
    return done();
  }
  /// Plays `seconds` of game time without drawing.
  void Run(float seconds) {
    RunUntil([] { return false; }, seconds);
  }
  /// Dark enough to be a page's backdrop over the course, not the sky or the track.
  void ExpectCornersDark(const std::string& page) {
    for (auto [x, y] :
         {std::pair{2, 2}, std::pair{width_ - 3, 2}, std::pair{2, height_ - 3}, std::pair{width_ - 3, height_ - 3}}) {
      const test::Rgb p = At(x, y);
      EXPECT_LT(p.r + p.g + p.b, 240) << page << ": the window's corner (" << x << ", " << y
                                      << ") shows the course past the page's backdrop";
    }
  }
};

TEST_P(LayoutWindow, TheWelcomePageAndTheMenuKeepTheRules) {
  ASSERT_NO_THROW(SceneManager::LoadSceneNow("FirstScene"));
  Run(2.5f);
  Check("welcome");
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  ASSERT_NO_THROW(SceneManager::LoadSceneNow("MenuScene"));
  Run(2.0f);
  const Screen menu = Check("menu");
  ExpectTopRowOnTheEdges(menu, "menu");
  ExpectBottomRowOnTheEdge(menu, "menu");
  GameObject* characters = Find("MenuCanvas/MainWindow/CharactersBtn");
  ASSERT_TRUE(Shown(characters));
  Tap(*characters);
  Run(1.5f);
  ASSERT_TRUE(Shown(Find("MenuCanvas/CharacterSelectionWindow")));
  Check("characters");
}

TEST_P(LayoutWindow, TheGiantLevelFromItsTargetPopUpToItsCompletePageKeepsTheRules) {
  StaticVariables::_iUnlockedLevel = 10;
  StaticVariables::_iSelectedLevel = 10;
  ASSERT_EQ(LevelRunner::LoadGameScene(*engine_), "");
  GameManager* gm = GameManager::Instance.Get();
  ASSERT_EQ(gm->levelTypeRef, LevelType::EnemyAttack);
  Run(1.0f);
  Check("target_popup");

  LevelRunner::DismissTargetAndStart(*engine_, LevelRunner::Options{});
  Run(1.0f);
  const Screen start = Check("level_start");
  ExpectTopRowOnTheEdges(start, "level_start");

  GameObject* pause = Find("UI/PlayAreaControlsCanvas/PauseButton");
  ASSERT_TRUE(Shown(pause));
  Tap(*pause);
  Run(0.8f);
  ASSERT_TRUE(Shown(Find("UI/PauseMenu")));
  Check("pause_menu");
  Tap(*Find("UI/PauseMenu/Box/Resume"));
  Run(0.8f);
  ASSERT_FALSE(Shown(Find("UI/PauseMenu")));

  engine_->GetSystem<InputSystem>()->AddSource(std::make_unique<Autopilot>());
  ASSERT_TRUE(RunUntil([&] { return gm->gameEnded; }, 120)) << "the crowd reaches the giant";
  Run(3.0f);  // the bar drains from 2 s on
  GiantEndPlayerHealthHandler* health = GiantEndPlayerHealthHandler::Instance.Get();
  ASSERT_NE(health, nullptr);
  ASSERT_LT(health->Health, 1.0f) << "the fight is on";
  const Screen fight = Check("giant_fight");
  ExpectTopRowOnTheEdges(fight, "giant_fight");
  // The giant's health has a bar of its own, apart from the crowd counter and the level number.
  const GameObject* bar = &health->CanvasObj->transform().Find("Back")->gameObject();
  const Canvas* barCanvas = bar->GetComponentInParent<Canvas>();
  const Box barBox = BoxAt(barCanvas->CentreOf(*bar), bar->GetComponent<Image>()->size);
  for (const char* other : {"UI/PlayAreaUI_Canvas/CharacterCount/Frame", "UI/PlayAreaUI_Canvas/LevelNo",
                            "UI/PlayAreaUI_Canvas/StarBarBack"}) {
    const GameObject* o = Find(other);
    ASSERT_NE(o, nullptr) << other;
    const Box b = BoxAt(o->GetComponentInParent<Canvas>()->CentreOf(*o), o->GetComponent<Image>()->size);
    EXPECT_TRUE(barBox.bottom >= b.top || barBox.top <= b.bottom)
        << "the giant's bar " << Describe(barBox) << " stands on " << other << " " << Describe(b);
  }

  // The camera frames the giant whole: every part of its body (its head the highest) is seen
  // inside the window, below the giant's bar.
  GiantPlayerScript* giant = gm->GiantEndPlayerRef.Get();
  ASSERT_NE(giant, nullptr);
  const CanvasViewport view = CanvasViewport::Fit(width_, height_);
  float highest = -1e9f;
  int parts = 0;
  std::function<void(const GameObject&)> look = [&](const GameObject& o) {
    if (!o.activeSelf()) return;
    if (const MeshRenderer* m = o.GetComponent<MeshRenderer>(); m && m->enabled()) {
      const Vec3 at = Camera::main()->WorldToScreenPoint(o.transform().position(), width_, height_);
      const Vec2 onCanvas = view.ToCanvas(Vec2(at.x, at.y));
      EXPECT_GT(at.z, 0) << o.Path() << " in front of the camera";
      EXPECT_TRUE(onCanvas.x > fight.window.left && onCanvas.x < fight.window.right) << o.Path() << " in view";
      highest = std::max(highest, onCanvas.y);
      ++parts;
    }
    for (const auto& c : o.children()) look(*c);
  };
  look(giant->gameObject());
  ASSERT_GT(parts, 5) << "the giant's body parts";
  EXPECT_LT(highest, barBox.bottom)
      << "the giant's head is seen below its bar, not behind the top row or above the window";

  ASSERT_TRUE(RunUntil([] { return LevelCompleteHandler::Instance && LevelCompleteHandler::Instance->IsOpen; }, 30));
  Run(2.5f);
  Check("complete_page");
  ExpectCornersDark("complete_page");
  // Level 10 gives a character: its page follows the complete page's sequence.
  Run(2.5f);
  Check("new_character_page");
  ExpectCornersDark("new_character_page");
}

TEST_P(LayoutWindow, TheFailPageKeepsTheRules) {
  StaticVariables::_iUnlockedLevel = 3;
  StaticVariables::_iSelectedLevel = 3;
  ASSERT_EQ(LevelRunner::LoadGameScene(*engine_), "");
  GameManager* gm = GameManager::Instance.Get();
  LevelRunner::DismissTargetAndStart(*engine_, LevelRunner::Options{});
  Run(0.5f);
  // The crowd reaches the finish one runner short.
  gm->PlayersCollectedCount = gm->CurrentTarget() - 1;
  ASSERT_FALSE(gm->player.empty());
  gm->EndGame(gm->player[0].Get());
  ASSERT_TRUE(RunUntil([] { return LevelFailHandler::Instance && LevelFailHandler::Instance->IsOpen; }, 5));
  Run(3.5f);
  Check("fail_page");
  ExpectCornersDark("fail_page");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutWindow,
                         ::testing::Values(Shape{"9x16", 540, 960}, Shape{"9x21", 540, 1260}, Shape{"3x4", 720, 960}),
                         [](const auto& shape) { return std::string("s") + shape.param.name; });

}  // namespace

// Pointer events and tap routing across canvases: a press goes to the topmost picture of all
// canvases, its object's pointer handlers get down and up (up even when released elsewhere),
// and a page drawn above keeps taps from the controls below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CanvasViewport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiTypes.h"

namespace fr {
namespace {

std::vector<std::string> events;  // what every handler and receiver saw, in order

/// Writes its pointer events into `events` under its object's name.
class PressRecorder : public Component, public PointerHandler {
 public:
  void OnPointerDown(const PointerEventData& e) override {
    events.push_back(gameObject().name + " down " + std::to_string(int(e.position.x)));
  }
  void OnPointerUp(const PointerEventData& e) override {
    events.push_back(gameObject().name + " up " + std::to_string(int(e.position.x)));
  }
};

class Clicked : public Component {
 public:
  void Hit() { events.push_back(gameObject().name + " click"); }
};

class PointerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    Reflect<Clicked>("Clicked").Op("Hit", &Clicked::Hit);
    Log::Clear();
    events.clear();
  }
  Canvas* MakeCanvas(const std::string& name, int order) {
    auto* c = engine.CreateObject(name)->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  /// A picture centred `x` canvas pixels right of the canvas centre.
  GameObject* Picture(const std::string& name, GameObject& parent, float x, Vec2 size) {
    GameObject* o = engine.CreateObject(name, &parent);
    o->transform().localPosition = Vec3(x, 0, 0);
    o->AddComponent<Image>()->size = size;
    return o;
  }
  void Clickable(GameObject& o) {
    o.AddComponent<Clicked>();
    o.AddComponent<Button>()->onClick = "Hit";
  }
  Vec2 Screen(float canvasX) const {
    return CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight())
        .ToScreen({Canvas::kWidth / 2 + canvasX, Canvas::kHeight / 2});
  }
  void Press(float x) {
    input.injector().PressPointer(Screen(x));
    engine.RunFrames(2);
  }
  void Release(float x) {
    input.injector().ReleasePointer(Screen(x));
    engine.RunFrames(2);
  }

  Engine engine;
  InputSystem& input = InputSystem::Install(engine);
};

TEST_F(PointerEventsTest, PressedPictureGetsDownAndTheSameObjectGetsUpWhereverReleased) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  GameObject* control = Picture("Control", canvas->gameObject(), 0, {200, 200});
  control->AddComponent<PressRecorder>();
  Clickable(*control);
  // A picture on the control without a handler of its own: the press climbs to the control.
  Picture("Icon", *control, 0, {80, 80});
  GameObject* other = Picture("Other", canvas->gameObject(), 300, {200, 200});
  other->AddComponent<PressRecorder>();
  engine.RunFrames(1);

  Press(0);
  Release(0);
  EXPECT_EQ(events, (std::vector<std::string>{"Control down 540", "Control up 540", "Control click"}))
      << "up comes before the click of the same release";

  events.clear();
  Press(0);
  Release(300);  // dragged off onto another picture
  EXPECT_EQ(events, (std::vector<std::string>{"Control down 540", "Control up 840"}))
      << "the pressed object gets the up; no click off the button; the other picture gets nothing";
}

TEST_F(PointerEventsTest, HandlersThatAreOffGetNothingAndAPressOnNothingReachesNoOne) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  GameObject* parent = Picture("Parent", canvas->gameObject(), 0, {400, 400});
  parent->AddComponent<PressRecorder>();
  GameObject* child = Picture("Child", *parent, 0, {100, 100});
  child->AddComponent<PressRecorder>()->SetEnabled(false);
  engine.RunFrames(1);

  Press(0);
  Release(0);
  EXPECT_EQ(events, (std::vector<std::string>{"Parent down 540", "Parent up 540"}))
      << "a switched-off handler does not hold the press; its parent takes it";

  events.clear();
  Press(400);  // outside every picture
  Release(400);
  EXPECT_TRUE(events.empty());
}

TEST_F(PointerEventsTest, CanvasWithTheHigherOrderTakesTheTapEvenWithoutAButton) {
  Canvas* game = MakeCanvas("Game", 0);
  GameObject* retry = Picture("Retry", game->gameObject(), 0, {200, 200});
  Clickable(*retry);
  // Added after the game canvas but with a lower order: drawn first, so below.
  Canvas* under = MakeCanvas("Under", -1);
  GameObject* hidden = Picture("UnderButton", under->gameObject(), 0, {200, 200});
  Clickable(*hidden);
  Canvas* page = MakeCanvas("Page", 20);
  Picture("Backdrop", page->gameObject(), 0, {1080, 1920});
  GameObject* close = Picture("Close", page->gameObject(), 300, {100, 100});
  Clickable(*close);
  engine.RunFrames(1);

  Press(0);
  Release(0);
  EXPECT_TRUE(events.empty()) << "the page's backdrop takes the tap meant for the control below";
  Press(300);
  Release(300);
  EXPECT_EQ(events, (std::vector<std::string>{"Close click"}));

  events.clear();
  page->gameObject().SetActive(false);
  Press(0);
  Release(0);
  EXPECT_EQ(events, (std::vector<std::string>{"Retry click"})) << "one click only, on the canvas drawn above";
}

TEST_F(PointerEventsTest, AtOneOrderTheCanvasLaterInTheSceneTakesTheTapWheneverItWoke) {
  GameObject* early = engine.CreateObject("Early");  // first in the scene; its canvas comes later
  Canvas* front = MakeCanvas("Front", 0);
  Clickable(*Picture("FrontButton", front->gameObject(), 0, {200, 200}));
  engine.RunFrames(1);
  GameObject* inner = engine.CreateObject("Inner", early);
  inner->AddComponent<Canvas>();
  Clickable(*Picture("InnerButton", *inner, 0, {200, 200}));
  engine.RunFrames(1);

  Press(0);
  Release(0);
  EXPECT_EQ(events, (std::vector<std::string>{"FrontButton click"})) << "woke last, but drawn below Front";

  events.clear();
  engine.Destroy(&front->gameObject());
  engine.RunFrames(1);
  Press(0);
  Release(0);
  EXPECT_EQ(events, (std::vector<std::string>{"InnerButton click"})) << "a destroyed canvas takes no tap";
}

TEST_F(PointerEventsTest, ButtonOpensItsWindowsThenCallsItsOperation) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  GameObject* window = engine.CreateObject("Window", &canvas->gameObject());
  window->SetActive(false);
  GameObject* open = Picture("Open", canvas->gameObject(), 0, {200, 200});
  auto* button = open->AddComponent<Button>();
  button->showOnClick.emplace_back(window);
  engine.RunFrames(1);
  Press(0);
  Release(0);
  EXPECT_TRUE(window->activeSelf()) << "a button with windows and no operation opens them";
  EXPECT_TRUE(Log::Lines().empty());

  window->SetActive(false);
  button->interactable = false;
  button->Click();
  EXPECT_FALSE(window->activeSelf()) << "an unclickable button opens nothing";
}

TEST_F(PointerEventsTest, AFingerLiftedWhereItWentDownTapsTheControlItPressedEvenIfTheControlMoved) {
  // What happens between the press and the release, and whether the control is clicked.
  struct Case {
    const char* what;
    float moveControlTo;  // where the control is when the finger lifts (canvas x from centre)
    float releaseAt;      // where the finger lifts
    bool coverWithPage;   // a page on a higher canvas opens over the finger meanwhile
    bool deadMeanwhile;   // the control is made dead meanwhile
    bool clicked;
  };
  const Case cases[] = {
      {"held still, the control still", 0, 0, false, false, true},
      {"held still, the control slid away", 400, 0, false, false, true},
      {"wandered 30 px, the control slid away", 400, 30, false, false, true},
      {"dragged 200 px off, the control slid away", 400, 200, false, false, false},
      {"dragged 150 px off the control that stayed", 0, 150, false, false, false},
      {"held still, a page opened over it", 0, 0, true, false, false},
      {"held still, the control slid away and went dead", 400, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    GameObject* control = Picture("Control", canvas->gameObject(), 0, Vec2(200, 100));
    Clickable(*control);
    Press(0);
    control->transform().localPosition = Vec3(c.moveControlTo, 0, 0);
    Canvas* over = c.coverWithPage ? MakeCanvas("Over", 5) : nullptr;
    if (over) Picture("Page", over->gameObject(), 0, Vec2(1080, 1920));
    if (c.deadMeanwhile) control->GetComponent<Button>()->interactable = false;
    Release(c.releaseAt);
    const bool clicked = std::find(events.begin(), events.end(), "Control click") != events.end();
    EXPECT_EQ(clicked, c.clicked);
    engine.Destroy(&canvas->gameObject());
    if (over) engine.Destroy(&over->gameObject());
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace fr

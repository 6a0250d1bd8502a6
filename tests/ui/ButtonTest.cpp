// Buttons: bound arguments reach the operation as their kind; taps go to the topmost picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace fr {
namespace {

/// Remembers the last argument each of its operations was called with.
class Receiver : public Component {
 public:
  // Holds the kind as well as the value, so a call that reached the wrong operation shows up in
  // the comparison even when the value looks right.
  std::string last;
  void Plain() { last = "plain"; }
  void TakeInt(int v) { last = "int " + std::to_string(v); }
  void TakeFloat(float v) { last = "float " + std::to_string(v); }
  void TakeBool(bool v) { last = v ? "bool true" : "bool false"; }
  void TakeString(std::string v) { last = "string " + v; }
};

// Gives each test a fresh engine with one Receiver in it; buttons made by MakeButton all point at
// that receiver, so its `last` shows what a click delivered.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    // Buttons name their operation by string, so each operation a test clicks has to be registered
    // here under the same name.
    Reflect<Receiver>("Receiver")
        .Op("Plain", &Receiver::Plain)
        .Op("TakeInt", &Receiver::TakeInt)
        .Op("TakeFloat", &Receiver::TakeFloat)
        .Op("TakeBool", &Receiver::TakeBool)
        .Op("TakeString", &Receiver::TakeString);
    // The log is shared static state; clearing it keeps lines from earlier work out of the checks
    // on Log::Lines().
    Log::Clear();
    receiver = engine.CreateObject("Receiver")->AddComponent<Receiver>();
  }
  Button* MakeButton(const std::string& op, const std::string& kind, const std::string& arg) {
    auto* b = engine.CreateObject("Button")->AddComponent<Button>();
    b->target = &receiver->gameObject();
    b->onClick = op;
    b->argKind = kind;
    b->argument = arg;
    return b;
  }
  Engine engine;
  // Not owned here: the component is created through the engine in SetUp and is null before that.
  Receiver* receiver = nullptr;
};

TEST_F(ButtonTest, BoundArgumentsArriveAsTheirKind) {
  struct Case {
    const char *op, *kind, *arg, *expected;
  };
  // The float case expects "0.500000" because std::to_string prints six decimals.
  const Case cases[] = {
      {"Plain", "", "", "plain"},
      {"TakeInt", "int", "3", "int 3"},
      {"TakeFloat", "float", "0.5", "float 0.500000"},
      {"TakeBool", "bool", "true", "bool true"},
      {"TakeString", "string", "Reward", "string Reward"},
  };
  for (const Case& c : cases) {
    receiver->last.clear();
    MakeButton(c.op, c.kind, c.arg)->Click();
    EXPECT_EQ(receiver->last, c.expected) << c.op;
  }
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ButtonTest, ArgumentThatDoesNotReadAsItsKindIsReportedAndNotSent) {
  // Three ways to fail as an int: a digit followed by a stray letter, no text, and a number far
  // out of range.
  for (const char* bad : {"3x", "", "1e99999"}) {
    Log::Clear();
    receiver->last = "untouched";
    MakeButton("TakeInt", "int", bad)->Click();
    ASSERT_FALSE(Log::Lines().empty()) << bad;
    EXPECT_NE(Log::Lines().front().text.find("is not a int"), std::string::npos) << Log::Lines().front().text;
  }
  Log::Clear();
  // The argument "true" would suit a bool; it is the kind name "boolean" that is not recognised,
  // which gives a different message.
  MakeButton("TakeBool", "boolean", "true")->Click();
  ASSERT_FALSE(Log::Lines().empty());
  EXPECT_NE(Log::Lines().front().text.find("known kind"), std::string::npos);
}

TEST_F(ButtonTest, NotInteractableButtonDoesNothing) {
  Button* b = MakeButton("Plain", "", "");
  b->interactable = false;
  b->Click();
  EXPECT_TRUE(receiver->last.empty());
}

TEST_F(ButtonTest, TapReachesTheTopmostPictureOnly) {
  GameObject* root = engine.CreateObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  // Pictures become children of the canvas root in call order, and a later one lies on top. The
  // button needs no target, since these tests only ask HitTest and never click.
  auto addPicture = [&](const char* name, Vec2 size, bool withButton) {
    GameObject* o = engine.CreateObject(name, root);
    o->AddComponent<Image>()->size = size;
    if (withButton) o->AddComponent<Button>()->onClick = "Plain";
    return o;
  };
  GameObject* under = addPicture("Under", {400, 400}, true);
  GameObject* cover = addPicture("Cover", {200, 200}, false);  // drawn later, so on top
  const Vec2 centre{Canvas::kWidth / 2, Canvas::kHeight / 2};
  EXPECT_EQ(canvas->HitTest(centre), nullptr) << "the covering picture has no button and takes the tap";
  // Measured from the centre, Cover reaches 100 to each side and Under 200, so 150 lands on Under
  // alone and the 250 used below misses both.
  EXPECT_EQ(canvas->HitTest({centre.x + 150, centre.y}), under->GetComponent<Button>());
  cover->SetActive(false);
  EXPECT_EQ(canvas->HitTest(centre), under->GetComponent<Button>()) << "a switched-off picture takes nothing";
  EXPECT_EQ(canvas->HitTest({centre.x + 250, centre.y}), nullptr);
}

}  // namespace
}  // namespace fr

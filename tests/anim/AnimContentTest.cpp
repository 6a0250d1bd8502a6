// The game's animation content: every controller and clip in content/anim/ loads, names each
// parameter the game's code sets with the kind that code uses, animates only the agreed rig
// paths, and follows its parameters the way the runners, the giant and the pages expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimContentRoot.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace fr;
namespace fs = std::filesystem;

namespace {

using Kind = AnimParameterType;

/// The figure's joints, as docs/animation.md fixes them.
const std::vector<std::string> kRig = {
    "Model",
    "Model/Hips",
    "Model/Hips/Torso",
    "Model/Hips/Torso/Head",
    "Model/Hips/Torso/ArmL",
    "Model/Hips/Torso/ArmL/ForearmL",
    "Model/Hips/Torso/ArmR",
    "Model/Hips/Torso/ArmR/ForearmR",
    "Model/Hips/LegL",
    "Model/Hips/LegL/ShinL",
    "Model/Hips/LegR",
    "Model/Hips/LegR/ShinR",
};

fs::path AnimFolder() { return fs::path(AnimContentRoot::ContentRoot()) / "anim"; }

// Turns a file's path into the name Load takes: the part below base, with forward slashes on every
// platform and the suffix cut off, so base/a/b.clip.json becomes "a/b". The file must end with the
// suffix, because its length is subtracted without a check.
std::string NameOf(const fs::path& file, const fs::path& base, const std::string& suffix) {
  std::string rel = fs::relative(file, base).generic_string();
  return rel.substr(0, rel.size() - suffix.size());
}

// Looks only at the top level of the folder, so clips in the subfolder are not met. Directory
// order is unspecified; sorting keeps the order of failures the same from run to run.
std::vector<std::string> ControllerNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(AnimFolder()))
    if (e.path().filename().string().ends_with(".controller.json"))
      names.push_back(NameOf(e.path(), AnimFolder(), ".controller.json"));
  std::sort(names.begin(), names.end());
  return names;
}

// Walks the subfolders too, and a clip keeps its subfolder as part of its name, the same form in
// which a controller's state refers to it.
std::vector<std::string> ClipNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(AnimFolder() / "clips"))
    if (e.path().filename().string().ends_with(".clip.json"))
      names.push_back(NameOf(e.path(), AnimFolder() / "clips", ".clip.json"));
  std::sort(names.begin(), names.end());
  return names;
}

/// Receives what the giant's and the character models' clips report.
class ModelEvents : public Component {
 public:
  std::vector<std::string> calls;
  // Off by default, so that a test can play one numbered animation and see the giant come to rest;
  // on, each reported end sets the trigger for the next.
  bool relayCycle = false;  // behave like the giant: each AnimEnd starts the next numbered animation
  int index = 0;
  void AnimEnd() {
    calls.push_back("AnimEnd");
    if (!relayCycle) return;
    static const char* kCycle[] = {"GiantIdle_1", "GiantIdle_2", "GiantAttack_Backhand", "GiantAttack_Downward",
                                   "GiantAttack_Horizontal"};
    // Runs 1, 2, 3, 4, 5 and back to 1. From the starting 0 the first call gives 1 and so
    // kCycle[0], "GiantIdle_1"; at 5, index + 1 is 6 and wraps to 1. The index therefore stays
    // within the five names, and the combo attack is not part of the round.
    index = index + 1 >= 6 ? 1 : index + 1;
    GetComponent<Animator>()->SetTrigger(kCycle[index - 1]);
  }
  void GiantIdelFinish() { calls.push_back("GiantIdelFinish"); }
  void SetAlpha(float a) { alpha = a; }
  // Starts opaque; the window test reads it to see the fade that goes with the scale.
  float alpha = 1;
};

// Gives each test its own engine, as gtest builds a new fixture object per test. SetUp has to run
// before Figure, since the components are added to objects only after their types are registered.
class AnimContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimTypes();
    // The clips call these methods by name, so the strings must match the function names written
    // in the clip files, odd spelling included. A method left out here could not be reached from a
    // clip.
    Reflect<ModelEvents>("AnimContentModelEvents")
        .Op("AnimEnd", &ModelEvents::AnimEnd)
        .Op("GiantIdelFinish", &ModelEvents::GiantIdelFinish)
        .Op("SetAlpha", &ModelEvents::SetAlpha);
    // Several tests check that nothing about the animator was logged; lines from an earlier test
    // would make them fail.
    Log::Clear();
  }

  /// A figure with the rig's joints (optionally without arms) and an animator on its root.
  Animator* Figure(const std::string& controllerName, bool withArms = true) {
    GameObject* root = engine.CreateObject("Figure");
    // Works because kRig lists each parent before its children: for "Model/Hips/Torso" the parent
    // "Model/Hips" is looked up and has to exist already. "Model" has no slash and hangs on the
    // root. Reordering the list would make Find come back with nothing to attach to.
    for (const std::string& path : kRig) {
      // The forearms go too, because their paths run through "ArmL" or "ArmR"; eight of the twelve
      // joints remain, and no child is left without its parent.
      if (!withArms && path.find("Arm") != std::string::npos) continue;
      const size_t slash = path.rfind('/');
      GameObject* parent =
          slash == std::string::npos ? root : &root->transform().Find(path.substr(0, slash))->gameObject();
      engine.CreateObject(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    // Points at the newest figure's recorder, so a test that builds two figures loses the first
    // one's here.
    events = root->AddComponent<ModelEvents>();
    auto* a = root->AddComponent<Animator>();
    // EXPECT, as gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(a->SetController(controllerName));
    return a;
  }

  Engine engine;
  ModelEvents* events = nullptr;
};

// Gathers the clips of all controllers' states first, then goes through the clip files and looks
// each one up among them. A clip that is on disk but played by no state fails, so unused content
// does not pile up.
TEST_F(AnimContentTest, EveryControllerAndClipLoadsAndEveryClipIsUsed) {
  const auto controllers = ControllerNames();
  ASSERT_FALSE(controllers.empty());
  std::set<const AnimationClip*> used;
  for (const auto& name : controllers) {
    SCOPED_TRACE(name);
    // Caught for each controller, so one broken file is reported with its own message and the rest
    // are still checked.
    try {
      for (const auto& s : AnimatorController::Load(name)->states) used.insert(s.clip.get());
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  for (const auto& name : ClipNames()) {
    SCOPED_TRACE(name);
    try {
      // Compares addresses, not contents. It holds because loading a clip by name gives the same
      // object that the controller's state already has; if loading made a new copy each time,
      // every clip would look unused.
      EXPECT_TRUE(used.count(AnimationClip::Load(name).get())) << "no state plays this clip";
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// One row of the table below: a controller, a parameter that code sets on it, and the kind of
// setter used.
struct Expected {
  const char* controller;
  const char* parameter;
  Kind kind;
};

// Every parameter the game's code sets, with the kind its code uses.
const Expected kGameParameters[] = {
    // The running set: the runner, the rivals, the crowd and the level controller.
    {"Runner", "Grounded", Kind::Bool},
    {"Runner", "LeftWall", Kind::Bool},
    {"Runner", "RightWall", Kind::Bool},
    {"Runner", "FrontWall", Kind::Bool},
    {"Runner", "Jump", Kind::Trigger},
    {"Runner", "Slide", Kind::Trigger},
    {"Runner", "JumpOverObstacles", Kind::Trigger},
    {"Runner", "Vault", Kind::Trigger},
    {"Runner", "EnemyIdle", Kind::Bool},
    {"Runner", "Attack", Kind::Bool},
    {"Runner", "CanRun", Kind::Bool},
    {"Runner", "PowerHit", Kind::Bool},
    {"Runner", "Fun", Kind::Trigger},
    {"Runner", "NotMainMenu", Kind::Bool},
    // The posing set of menu pages, and the showroom's pick.
    {"Posing", "AnimationID", Kind::Int},
    {"Posing", "Selected", Kind::Trigger},
    // The giant: its numbered animations plus the runner moves its controller copies.
    {"Giant", "GiantIdle1", Kind::Bool},
    {"Giant", "GiantIdle_1", Kind::Trigger},
    {"Giant", "GiantIdle_2", Kind::Trigger},
    {"Giant", "GiantAttack_Backhand", Kind::Trigger},
    {"Giant", "GiantAttack_Downward", Kind::Trigger},
    {"Giant", "GiantAttack_Horizontal", Kind::Trigger},
    {"Giant", "GiantAttack_Combo", Kind::Trigger},
    {"Giant", "PlayerDie", Kind::Trigger},
    {"Giant", "PlayerWin", Kind::Trigger},
    {"Giant", "Grounded", Kind::Bool},
    {"Giant", "LeftWall", Kind::Bool},
    {"Giant", "RightWall", Kind::Bool},
    {"Giant", "FrontWall", Kind::Bool},
    {"Giant", "Jump", Kind::Trigger},
    {"Giant", "Slide", Kind::Trigger},
    {"Giant", "JumpOverObstacles", Kind::Trigger},
    {"Giant", "Vault", Kind::Trigger},
    {"Giant", "NotMainMenu", Kind::Bool},
    // Interface windows, the showroom pick, the camera's end shots, the magic box chest.
    {"Window", "In", Kind::Trigger},
    {"Window", "Out", Kind::Trigger},
    {"SlideLeftWindow", "MoveIn", Kind::Trigger},
    {"SlideLeftWindow", "MoveOut", Kind::Trigger},
    {"SlideRightWindow", "MoveIn", Kind::Trigger},
    {"SlideRightWindow", "MoveOut", Kind::Trigger},
    {"Selectable", "Selected", Kind::Trigger},
    {"Camera", "End Game", Kind::Trigger},
    {"Camera", "EndGameAttack", Kind::Trigger},
    {"Chest", "boxmoveup", Kind::Trigger},
    {"Chest", "boxcapopen", Kind::Trigger},
    {"Chest", "boxtapeffect", Kind::Trigger},
    {"Chest", "boxcapclose", Kind::Trigger},
};

// The table is the contract between code and content: renaming a parameter in a controller, or
// changing its kind, fails here. When code starts to set a new parameter, it needs a row too, or
// nothing checks it.
TEST_F(AnimContentTest, GameParametersExistWithTheRightKind) {
  for (const Expected& e : kGameParameters) {
    SCOPED_TRACE(std::string(e.controller) + " / " + e.parameter);
    auto c = AnimatorController::Load(e.controller);
    // Looks the parameter up by hash and then compares the name, so two names sharing one hash
    // would be noticed. The assertion stops the test at a missing one, because the index is used
    // right after.
    const int i = c->FindParameter(Animator::StringToHash(e.parameter));
    ASSERT_GE(i, 0) << "missing";
    EXPECT_EQ(c->parameters[size_t(i)].name, e.parameter);
    EXPECT_EQ(int(c->parameters[size_t(i)].type), int(e.kind));
  }
}

TEST_F(AnimContentTest, ClipsAnimateOnlyTheAgreedPaths) {
  // A misspelt path is skipped silently at run time, so it is caught here.
  for (const auto& name : ControllerNames()) {
    SCOPED_TRACE(name);
    const bool figure = name == "Runner" || name == "Posing" || name == "Giant";
    for (const auto& path : AnimatorController::Load(name)->bindingPaths) {
      // The three figure controllers may use only joints from kRig. The others animate the object
      // that carries the animator, whose path is empty, except that the chest also moves its "Lid"
      // child.
      if (figure)
        EXPECT_TRUE(std::find(kRig.begin(), kRig.end(), path) != kRig.end()) << "'" << path << "'";
      else
        EXPECT_TRUE(path.empty() || (name == "Chest" && path == "Lid")) << "'" << path << "'";
    }
  }
}

// One move of a scripted run: set something, let frames pass, then check the state. Values set by
// a step stay set for the steps after it, so the rows of a table depend on their order.
struct Step {
  const char* set;  // "Name=true", "Name=false", "Name" (trigger), "" (nothing)
  int frames;
  const char* state;  // expected afterwards
};

// Splits at the equals sign: "CanRun=true" sets the bool CanRun to true, and any other text after
// the sign means false. Without a sign the whole string is a trigger name. Ints and floats cannot
// be written this way.
void Apply(Animator& a, const std::string& set) {
  if (set.empty()) return;
  const size_t eq = set.find('=');
  if (eq == std::string::npos)
    a.SetTrigger(set);
  else
    a.SetBool(set.substr(0, eq), set.substr(eq + 1) == "true");
}

TEST_F(AnimContentTest, RunnerFollowsItsParameters) {
  Animator* a = Figure("Runner");
  a->speed = 1.2f;
  EXPECT_TRUE(a->IsInState("MenuIdle"));
  // One continuous run. Both wall flags are cleared again before the next wall is tried, so each
  // state has one cause. Leaping over an obstacle outlasts FrontWall turning false, and needs
  // Grounded to come back to Run. Attack is never cleared, yet Fun still leads to Dance, which
  // holds for 120 frames, and PowerHit then keeps out both Jump and Fun.
  const Step steps[] = {
      {"NotMainMenu=true", 1, "Idle"},
      {"CanRun=true", 1, "Run"},
      {"Jump", 1, "Jump"},
      {"", 40, "Run"},  // lands: Grounded stayed true
      {"Grounded=false", 1, "Fall"},
      {"LeftWall=true", 1, "WallRunLeft"},
      {"LeftWall=false", 1, "Fall"},
      {"RightWall=true", 1, "WallRunRight"},
      {"RightWall=false", 1, "Fall"},
      {"FrontWall=true", 1, "Climb"},
      {"JumpOverObstacles", 1, "JumpOver"},
      {"FrontWall=false", 15, "JumpOver"},
      {"Grounded=true", 30, "Run"},
      {"Slide", 1, "Slide"},
      {"", 60, "Run"},
      {"Vault", 1, "Vault"},
      {"", 60, "Run"},
      {"Attack=true", 1, "Attack"},
      {"Fun", 1, "Dance"},
      {"", 120, "Dance"},
      {"PowerHit=true", 1, "PowerHit"},
      {"Jump", 30, "PowerHit"},  // a knocked-out runner does not jump
      {"Fun", 30, "PowerHit"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("after '") + s.set + "'");
    Apply(*a, s.set);
    engine.RunFrames(s.frames);
    EXPECT_EQ(a->GetCurrentStateName(), std::string(s.state));
  }
  // The message is streamed only when the check fails, and then the log holds at least the
  // offending line, so back() is never asked of an empty log.
  EXPECT_FALSE(Log::Contains("Animator")) << Log::Lines().back().text;
}

TEST_F(AnimContentTest, RunnerLimbsMoveAndAFigureWithoutArmsStillRuns) {
  Animator* a = Figure("Runner", /*withArms=*/false);
  Transform& leg = *a->transform().Find("Model/Hips/LegL");
  a->SetBool("NotMainMenu", true);
  a->SetBool("CanRun", true);
  engine.RunFrames(20);
  ASSERT_TRUE(a->IsInState("Run"));
  std::set<int> angles;
  // A frame is 1/60 s, so 36 frames cover 0.6 s. Each frame's turn away from the rest pose is kept
  // in whole degrees; the set is ordered, so its last element is the widest swing and its first
  // the smallest.
  for (int i = 0; i < 36; ++i) {  // one 0.6 s stride
    engine.RunFrames(1);
    angles.insert(int(std::lround(Angle(leg.localRotation, Quat(1, 0, 0, 0)))));
  }
  EXPECT_GT(*angles.rbegin(), 35) << "the leg swings through the stride";
  EXPECT_LT(*angles.begin(), 10);
  // Clips still have tracks for the arms this figure lacks; the animator must pass over them
  // without a log line naming it.
  EXPECT_FALSE(Log::Contains("Animator"));

  // The enemy-model pose and the enemy runner's start.
  Animator* enemy = Figure("Runner");
  enemy->SetBool("NotMainMenu", true);
  enemy->SetBool("EnemyIdle", true);
  engine.RunFrames(2);
  EXPECT_TRUE(enemy->IsInState("EnemyIdle"));
  // EnemyIdle is still true here, so this also shows that being knocked out wins over the idle
  // pose.
  enemy->SetBool("PowerHit", true);
  engine.RunFrames(1);
  EXPECT_TRUE(enemy->IsInState("PowerHit"));
}

// The ids count from 1 while the array counts from 0: id 3 must strike kPoses[2], "Twist".
// Changing the order of the poses in the controller changes what each stored number means to the
// menu pages.
TEST_F(AnimContentTest, PosingSetStrikesThePoseAnimationIdNames) {
  const char* kPoses[] = {"Wave", "Cheer", "Twist", "Flex", "Spin"};
  Animator* a = Figure("Runner");
  // What a menu model does when it starts: swap in the posing set, then pick a pose.
  ASSERT_TRUE(a->SetController("Posing"));
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    a->SetInteger("AnimationID", id);
    engine.RunFrames(30);
    EXPECT_EQ(a->GetCurrentStateName(), std::string(kPoses[id - 1]));
  }
  // AnimationID is still 5 from the loop, so once the one-off "Selected" animation is over the
  // figure has to return to "Spin".
  a->SetTrigger("Selected");
  engine.RunFrames(1);
  EXPECT_TRUE(a->IsInState("Selected"));
  engine.RunFrames(60);
  EXPECT_TRUE(a->IsInState("Spin")) << "back to the chosen pose";
}

TEST_F(AnimContentTest, GiantClipsReportTheirEndAndKeepTheCycleGoing) {
  struct Numbered {
    const char* trigger;
    const char* state;
  };
  const Numbered kNumbered[] = {
      {"GiantIdle_1", "Idle_1"},
      {"GiantIdle_2", "Idle_2"},
      {"GiantAttack_Backhand", "Backhand"},
      {"GiantAttack_Downward", "Downward"},
      {"GiantAttack_Horizontal", "Horizontal"},
      {"GiantAttack_Combo", "Combo"},
      {"PlayerWin", "Win"},
  };
  Animator* a = Figure("Giant");
  for (const Numbered& n : kNumbered) {
    SCOPED_TRACE(n.trigger);
    // Emptied for each trigger, so the count below belongs to this clip alone. Exactly one report
    // is wanted: none would stall the giant's cycle, two would skip an animation.
    events->calls.clear();
    a->SetTrigger(n.trigger);
    engine.RunFrames(1);
    EXPECT_EQ(a->GetCurrentStateName(), std::string(n.state));
    // 200 frames are about 3.3 s, enough for the clip to end and for the giant to settle in its
    // plain Idle.
    engine.RunFrames(200);  // every numbered clip is shorter than 3 s
    EXPECT_EQ(std::count(events->calls.begin(), events->calls.end(), "AnimEnd"), 1);
    EXPECT_TRUE(a->IsInState("Idle"));
  }

  // Driven the way the giant drives it, the idle/attack cycle runs on by itself.
  events->relayCycle = true;
  events->calls.clear();
  events->AnimEnd();  // the first ChangeAnimation, 3 s after the giant starts
  std::vector<std::string> seen;
  // Watches 12 s and records a state only when it differs from the last one seen. The expected
  // round goes straight from one numbered state to the next: the trigger set inside AnimEnd must
  // be taken up before a frame ends in Idle, or "Idle" would show up in between.
  for (int i = 0; i < 60 * 12; ++i) {
    engine.RunFrames(1);
    const std::string s(a->GetCurrentStateName());
    if (seen.empty() || seen.back() != s) seen.push_back(s);
  }
  const std::vector<std::string> cycle = {"Idle_1", "Idle_2", "Backhand", "Downward", "Horizontal", "Idle_1"};
  // Must stop the test when too few states were seen, since the next line takes that many elements
  // from the vector.
  ASSERT_GE(seen.size(), cycle.size());
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + long(cycle.size())), cycle);
  EXPECT_GE(std::count(events->calls.begin(), events->calls.end(), "GiantIdelFinish"), 2);

  // Beaten: the death pose holds whatever the cycle still asks for.
  a->SetTrigger("PlayerDie");
  engine.RunFrames(1);
  EXPECT_TRUE(a->IsInState("Die"));
  engine.RunFrames(300);
  EXPECT_TRUE(a->IsInState("Die"));
}

TEST_F(AnimContentTest, WindowsOpenAndCloseInTimeEvenWhilePaused) {
  GameObject* window = engine.CreateObject("PopUp");
  window->transform().localScale = Vec3(1);
  auto* sink = window->AddComponent<ModelEvents>();
  auto* a = window->AddComponent<Animator>();
  ASSERT_TRUE(a->SetController("Window"));
  // Shared by the whole program and set back to 1 further down. Only EXPECT checks stand between
  // the two lines: an ASSERT there could return early and leave time stopped for later tests.
  Time::timeScale = 0;  // the settings page pauses the game; windows still move

  window->SetActive(false);
  // The trigger is set straight after the object is switched back on, so an animator that has just
  // been reactivated must accept it.
  window->SetActive(true);
  a->SetTrigger("In");
  engine.RunFrames(1);
  EXPECT_LT(window->transform().localScale.x, 0.5f) << "opens from small";
  engine.RunFrames(30);
  EXPECT_TRUE(a->IsInState("Shown"));
  EXPECT_FLOAT_EQ(window->transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(sink->alpha, 1);

  a->SetTrigger("Out");
  engine.RunFrames(12);  // the pages hide the window 0.2 s after "Out"
  EXPECT_LT(window->transform().localScale.x, 0.01f);
  EXPECT_LT(sink->alpha, 0.01f);
  Time::timeScale = 1;

  // The menu windows slide out and back, far enough to be out of sight beside a 3:4 tablet's
  // wider canvas (its spare room reaches 180 px past each side), and end where the layout put them.
  struct Slide {
    // awayX is an offset from the window's resting place, not a position; startsAway tells whether
    // the controller's default state already holds the window out there.
    const char* controller;
    float awayX;
    bool startsAway;
  };
  for (const Slide& s : {Slide{"SlideLeftWindow", -1800, false}, Slide{"SlideRightWindow", 1800, true}}) {
    SCOPED_TRACE(s.controller);
    GameObject* w = engine.CreateObject(s.controller);
    w->transform().localPosition = Vec3(40, 10, 0);
    auto* slide = w->AddComponent<Animator>();
    ASSERT_TRUE(slide->SetController(s.controller));
    // No frame has run yet: SetController alone must put the window in its first pose. The right
    // window goes to 40 + 1800 = 1840 at once, so it is not seen in place for a frame; the left
    // one stays at 40.
    EXPECT_FLOAT_EQ(w->transform().localPosition.x, s.startsAway ? 40 + s.awayX : 40);
    slide->SetTrigger("MoveIn");
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(w->transform().localPosition.x, 40);
    slide->SetTrigger("MoveOut");
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(w->transform().localPosition.x, 40 + s.awayX);
    slide->SetTrigger("MoveIn");
    engine.RunFrames(40);
    // Back to exactly 40 after a second round, so the offset is applied to the layout's position
    // and does not add up over repeated slides. The y of 10 shows that the slide leaves the other
    // axis alone.
    EXPECT_FLOAT_EQ(w->transform().localPosition.x, 40);
    EXPECT_FLOAT_EQ(w->transform().localPosition.y, 10);
  }
}

TEST_F(AnimContentTest, ChestCameraPageAndSelectableAnswerTheirTriggers) {
  GameObject* chest = engine.CreateObject("MagicBox");
  engine.CreateObject("Lid", chest);
  auto* box = chest->AddComponent<Animator>();
  ASSERT_TRUE(box->SetController("Chest"));
  // The chest is taken through one full opening. MoveUp and Tap end by themselves, while Below,
  // Closed and Opened wait for the next trigger.
  const Step chestSteps[] = {
      {"", 5, "Below"},
      {"boxmoveup", 1, "MoveUp"},
      {"", 60, "Closed"},
      {"boxcapopen", 40, "Opened"},
      {"boxtapeffect", 1, "Tap"},
      {"", 30, "Opened"},
      {"boxcapclose", 40, "Closed"},
  };
  for (const Step& s : chestSteps) {
    SCOPED_TRACE(s.set);
    Apply(*box, s.set);
    engine.RunFrames(s.frames);
    EXPECT_EQ(box->GetCurrentStateName(), std::string(s.state));
  }
  // The object was created at the origin, so after the rise it must rest where the layout put it.
  EXPECT_NEAR(chest->transform().localPosition.y, 0, 1e-4f);

  GameObject* cam = engine.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Animator>();
  ASSERT_TRUE(camera->SetController("Camera"));
  camera->SetTrigger("End Game");
  engine.RunFrames(1);
  EXPECT_TRUE(camera->IsInState("EndGame"));
  // Sent while the first end shot is current, so the attack shot must be reachable from there as
  // well.
  camera->SetTrigger("EndGameAttack");
  engine.RunFrames(1);
  EXPECT_TRUE(camera->IsInState("EndGameAttack"));

  GameObject* page = engine.CreateObject("LevelComplete");
  auto* entrance = page->AddComponent<Animator>();
  ASSERT_TRUE(entrance->SetController("Page"));
  // No trigger is set: the page's entrance plays on its own as soon as it has its controller.
  engine.RunFrames(40);
  EXPECT_TRUE(entrance->IsInState("Shown"));
  EXPECT_FLOAT_EQ(page->transform().localScale.x, 1);

  GameObject* pick = engine.CreateObject("ShowroomModel");
  // A size far from 1 tells a scale that multiplies the model's own from one that replaces it; the
  // latter would shrink the model to about 1.
  pick->transform().localScale = Vec3(80);
  auto* selectable = pick->AddComponent<Animator>();
  ASSERT_TRUE(selectable->SetController("Selectable"));
  selectable->SetTrigger("Selected");
  engine.RunFrames(10);
  EXPECT_GT(pick->transform().localScale.x, 80) << "the pop scales the model's own size";
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(pick->transform().localScale.x, 80);
}

}  // namespace

// Scenes and prefabs from JSON: fields, references, prefab copies, and one precise error for
// every kind of bad file, with nothing of a bad file left running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentPaths.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace fr;
namespace fs = std::filesystem;

namespace {

enum class Mood { Calm, Angry };
}  // namespace
// A specialisation must sit in a namespace that encloses the template, so the unnamed namespace
// closes here and reopens below. The names follow enumerator order: "Angry" at index 1 is
// Mood::Angry.
template <>
struct fr::EnumNames<Mood> {
  static constexpr std::array names{"Calm", "Angry"};
};

namespace {
// Carries one field for each kind of value the tests load: plain values, vector, colour, enum,
// arrays, and references to an object, a component or a prefab.
class Probe : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string text;
  Vec3 offset{0, 0, 0};
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> values;
  Ref<GameObject> target;
  Ref<Probe> peer;
  Ref<GameObject> prefab;
  std::vector<Ref<GameObject>> list;
  // Static, so it counts wake-ups over all Probes, templates and copies alike. SetUp zeroes it,
  // and a test that loads a scene as preparation must zero it again before measuring.
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

// The strings are the keys a scene file may use on a Probe. The "cuont" case below fails because
// no such key is registered, so a new field needs a line here before JSON can set it.
void RegisterProbe() {
  Reflect<Probe>("Probe")
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("flag", &Probe::flag)
      .Field("text", &Probe::text)
      .Field("offset", &Probe::offset)
      .Field("tint", &Probe::tint)
      .Field("mood", &Probe::mood)
      .Field("values", &Probe::values)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Field("prefab", &Probe::prefab)
      .Field("list", &Probe::list);
}

class ContentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbe();
    // Process id plus test name keeps tests apart when several processes run them at once.
    // Parameterised names contain a slash, which create_directories turns into a nested folder.
    root_ = fs::temp_directory_path() / ("flock_content_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "resources" / "Course");
    // List order is the build position: "Good" is 0 and "Bad" is 1. Neither scene file exists yet;
    // each test writes the ones it loads.
    Write("build.json", R"({"scenes": ["Good", "Bad"]})");
    ContentPaths::SetRoot(root_);
    SceneManager::Reset();
    Log::Clear();
    Probe::awakes = 0;
  }
  void TearDown() override {
    // The root and the scene manager outlive the fixture, so both are put back before the folder
    // they pointed at goes away.
    ContentPaths::SetRoot(FLOCK_CONTENT_DIR);
    SceneManager::Reset();
    fs::remove_all(root_);
  }
  // Creates no folders, so rel must lie in the root, scenes/ or resources/Course/. The temporary
  // stream closes at the end of the statement, so the text is on disk before a load reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  fs::path root_;
  Engine engine;
};

TEST_F(ContentLoaderTest, SceneFieldsReferencesAndPrefabCopiesLoad) {
  // The inner reference starts at the prefab's own root name, "Bomb/Fuse". The scene below renames
  // its copy to "Bomb2", so the reference can't be found by looking that path up in the scene.
  Write("resources/Course/Bomb.json", R"({
    "name": "Bomb", "tag": "Hazard", "layer": 10,
    "components": [{"type": "Probe", "count": 3, "target": "Bomb/Fuse"}],
    "children": [{"name": "Fuse", "transform": {"position": [0, 1, 0]}}]
  })");
  Write("scenes/Good.json", R"({"objects": [
    {"name": "Level", "children": [
      {"name": "A", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Probe", "count": 7, "speed": 2.5, "flag": true, "text": "hi",
                       "offset": [1, 0, -1], "tint": "#FF000080", "mood": "Angry", "values": [1, 2, 3],
                       "target": "Level/B", "peer": {"path": "Level/B", "component": "Probe"},
                       "prefab": {"resource": "Course/Bomb"}, "list": ["Level/A", "Level/B"]}]},
      {"name": "B", "active": false, "components": [{"type": "Probe", "enabled": false}]},
      {"prefab": "Course/Bomb", "name": "Bomb2", "transform": {"position": [0, 0, 50]},
       "components": [{"type": "Probe", "count": 9}]}
    ]}
  ]})");
  // Loads within the call: the checks below, the wake-up count included, run without a single
  // frame.
  SceneManager::LoadSceneNow("Good");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Good");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  GameObject* a = engine.Find("Level/A");
  ASSERT_NE(a, nullptr);
  auto* p = a->GetComponent<Probe>();
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->text, "hi");
  EXPECT_EQ(p->offset, Vec3(1, 0, -1));
  // The last two hex digits are alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->values, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(p->target);
  EXPECT_EQ(p->target->name, "B");
  EXPECT_FALSE(p->target->activeSelf());
  ASSERT_TRUE(p->peer);
  EXPECT_FALSE(p->peer->enabled());
  ASSERT_TRUE(p->prefab);
  EXPECT_FALSE(p->prefab->IsLive()) << "a resource reference names the template";
  ASSERT_EQ(p->list.size(), 2u);
  EXPECT_EQ(p->list[0].Get(), a);
  EXPECT_TRUE(ApproxEqual(a->transform().forward(), {1, 0, 0}));

  GameObject* bomb2 = engine.Find("Level/Bomb2");
  ASSERT_NE(bomb2, nullptr);
  // The scene entry gives neither tag nor layer, so both values must have come from the prefab.
  EXPECT_EQ(bomb2->tag, "Hazard");
  EXPECT_EQ(bomb2->layer, 10);
  auto* bp = bomb2->GetComponent<Probe>();
  EXPECT_EQ(bp->count, 9) << "the copy's override wins";
  ASSERT_TRUE(bp->target);
  EXPECT_EQ(bp->target->parent(), bomb2) << "the prefab's inner reference points into the copy";
  // The entry's Probe block is laid over the prefab's Probe instead of adding a second one: count
  // becomes 9 while target, which the entry leaves out, is kept.
  EXPECT_EQ(bomb2->GetComponents<Probe>().size(), 1u);
  EXPECT_EQ(Probe::awakes, 2) << "A and Bomb2 are active; B is switched off";
}

// One broken scene and the parts its error must name. The label becomes the test name's suffix, so
// it must be unique and use only letters, digits and underscores. An empty expectField skips the
// field check, as for malformed JSON, where the object path is just "/".
struct BadCase {
  const char* label;
  const char* scene;
  const char* expectPath;
  const char* expectField;
  const char* expectProblem;
};

class BadContentTest : public ContentLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, FailsWithOneErrorNamingFileObjectAndFieldAndRunsNothing) {
  const BadCase& c = GetParam();
  Write("scenes/Good.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]}]})");
  SceneManager::LoadSceneNow("Good");
  Write("scenes/Bad.json", c.scene);
  // Loading "Good" has already woken the Probe on "Keep". Zeroing after that leaves the count to
  // the bad scene alone.
  Probe::awakes = 0;
  SceneManager::LoadScene("Bad");
  // LoadScene is given frames to finish in, unlike LoadSceneNow above.
  engine.RunFrames(2);
  const auto& lines = Log::Lines();
  int errors = 0;
  std::string text;
  // Counts errors instead of searching the log, so a second, follow-on error also fails the test.
  // The last text is kept, which is the only one when the count is 1.
  for (const auto& l : lines)
    if (l.level == LogLevel::Error) {
      ++errors;
      text = l.text;
    }
  EXPECT_EQ(errors, 1);
  // The message gives the path from "content/", not the temporary folder the file really lies in.
  EXPECT_NE(text.find("content/scenes/Bad.json"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("object '") + c.expectPath + "'"), std::string::npos) << text;
  if (*c.expectField) {
    EXPECT_NE(text.find(std::string("field '") + c.expectField + "'"), std::string::npos) << text;
  }
  EXPECT_NE(text.find(c.expectProblem), std::string::npos) << text;
  EXPECT_EQ(Probe::awakes, 0) << "nothing of the bad scene woke";
  EXPECT_NE(engine.Find("Keep"), nullptr) << "the running scene stays";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Good");
}

// Array positions are part of the expected field, as in components[0].type and values[1], and a
// nested object is named by its full path, L/X. In wrong_component_reference the object Y does
// exist; it only lacks a Probe.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadCase{"malformed", R"({"objects": [ {"name": "X" ]})", "/", "", "not valid JSON"},
        BadCase{"unknown_type",
                R"({"objects": [{"name": "L", "children": [{"name": "X", "components": [{"type": "Nope"}]}]}]})", "L/X",
                "components[0].type", "unknown component type 'Nope'"},
        BadCase{"unknown_field", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "cuont": 1}]}]})", "X",
                "cuont", "unknown field of Probe"},
        BadCase{"wrong_kind", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "count": "many"}]}]})",
                "X", "count", "expected an integer"},
        BadCase{"wrong_vector", R"({"objects": [{"name": "X", "transform": {"position": [1, 2]}}]})", "X",
                "transform.position", "expected [x, y, z]"},
        BadCase{"bad_array_item",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "values": [1, "b"]}]}]})", "X",
                "values[1]", "expected an integer"},
        BadCase{"bad_enum", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "mood": "Sleepy"}]}]})", "X",
                "mood", "unknown enum value 'Sleepy'"},
        BadCase{"broken_reference",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "target": "X/Gone"}]}]})", "X", "target",
                "no object at path 'X/Gone'"},
        BadCase{"wrong_component_reference",
                R"({"objects": [{"name": "X", "components": [{"type": "Probe", "peer": "Y"}]}, {"name": "Y"}]})", "X",
                "peer", "has no component of the field's type"},
        BadCase{"missing_prefab", R"({"objects": [{"name": "X", "prefab": "Course/Missing"}]})", "X", "prefab",
                "does not load"},
        BadCase{"unknown_object_key", R"({"objects": [{"name": "X", "colour": 3}]})", "X", "colour",
                "unknown object key"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(ContentLoaderTest, ResourcesLoadOnceAndInstantiateCopies) {
  Write("resources/Course/Coin.json", R"({"name": "Coin", "components": [{"type": "Probe", "count": 1}]})");
  GameObject* t1 = Resources::Load("Course/Coin");
  GameObject* t2 = Resources::Load("Course/Coin");
  ASSERT_NE(t1, nullptr);
  // Pointer equality shows that the second call returns the same template and builds no new one.
  EXPECT_EQ(t1, t2);
  EXPECT_EQ(Probe::awakes, 0) << "templates do not run";
  GameObject* copy = engine.Instantiate(*t1, Vec3(0, 0, 5), Quat(1, 0, 0, 0));
  EXPECT_TRUE(copy->IsLive());
  EXPECT_EQ(copy->transform().position(), Vec3(0, 0, 5));
  EXPECT_EQ(Probe::awakes, 1);
  EXPECT_EQ(Resources::Load("Course/Nothing"), nullptr);
  EXPECT_TRUE(Log::Contains("content/resources/Course/Nothing.json"));
}

TEST_F(ContentLoaderTest, AsyncLoadSwapsOnlyWhenAllowedAndKeepsPersistentObjects) {
  Write("scenes/Good.json", R"({"objects": [{"name": "Fresh", "components": [{"type": "Probe"}]}]})");
  GameObject* keeper = engine.CreateObject("Manager");
  keeper->DontDestroyOnLoad();
  engine.CreateObject("Old");
  auto op = SceneManager::LoadSceneAsync("Good");
  // Must be set before the first frame runs, or the swap could go ahead. While held back, progress
  // rests at 0.9 and isDone stays false however many frames pass, and the old objects live on.
  op->allowSceneActivation = false;
  engine.RunFrames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_NE(engine.Find("Old"), nullptr);
  op->allowSceneActivation = true;
  engine.RunFrames(2);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.Find("Old"), nullptr);
  EXPECT_NE(engine.Find("Fresh"), nullptr);
  // "Old" and "Manager" were created alike; DontDestroyOnLoad is the one difference, and it
  // decides which survives the swap.
  EXPECT_NE(engine.Find("Manager"), nullptr);
}

TEST_F(ContentLoaderTest, ScenesByBuildPosition) {
  // The file called "Bad" is valid here. It is used because it stands at position 1, so loading it
  // can't be mistaken for falling back to the first scene.
  Write("scenes/Bad.json", R"({"objects": [{"name": "Second"}]})");
  SceneManager::LoadScene(1);
  engine.RunFrames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Bad");
  EXPECT_NE(engine.Find("Second"), nullptr);
  // Two scenes are listed, so 7 is out of range. No frame runs before the check: the error is
  // logged by the call itself.
  SceneManager::LoadScene(7);
  EXPECT_TRUE(Log::Contains("no scene at build position 7"));
}

}  // namespace

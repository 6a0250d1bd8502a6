// Every control of the game's scenes and interface prefabs calls an operation that its target
// answers, so no tap in the game goes nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/content/ContentPaths.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "play/RegisterGameTypes.h"

using namespace fr;

namespace {

/// The controls under `root` whose operation their target does not answer, one line each.
std::string Unbound(const GameObject& root) {
  std::string out;
  for (const Button* b : root.GetComponentsInChildren<Button>(true)) {
    if (b->onClick.empty()) continue;
    const GameObject* target = b->target ? b->target.Get() : &b->gameObject();
    bool answered = false;
    for (const auto& c : target->components()) answered = answered || c->HasOperation(b->onClick);
    if (!answered) out += b->gameObject().Path() + " -> " + target->Path() + "." + b->onClick + "\n";
  }
  return out;
}

}  // namespace

TEST(ControlBindings, EveryControlOfTheScenesAndInterfacePrefabsReachesItsOperation) {
  RegisterGameTypes();
  SceneManager::Reset();
  for (int i = 0; i < SceneManager::SceneCountInBuildSettings(); ++i) {
    Engine engine;
    SceneManager::LoadSceneNow(std::to_string(i));
    int buttons = 0;
    for (const auto& root : engine.Roots()) {
      EXPECT_EQ(Unbound(*root), "") << SceneManager::NameOf(i);
      buttons += int(root->GetComponentsInChildren<Button>(true).size());
    }
    if (SceneManager::NameOf(i) == "InGameFinal") {
      EXPECT_GT(buttons, 10) << "the game scene's controls were found";
    }
  }
  Engine engine;
  const auto dir = ContentPaths::Resource("UI/x").parent_path();
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() != ".json") continue;
    const std::string res = "UI/" + f.path().stem().string();
    const GameObject* prefab = Resources::Load(res);
    ASSERT_NE(prefab, nullptr) << res;
    EXPECT_EQ(Unbound(*prefab), "") << res;
  }
}

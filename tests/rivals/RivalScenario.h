#pragma once
// The game scene headless on the rival, giant and tutorial courses (tests/scenarios/courses,
// levels 21..29), with the level's kind and target chosen by the test.
#include <string>

#include "level/DistanceMeter.h"
#include "platform/physics/Rigidbody.h"
#include "runners/Enemy.h"
#include "runners/GiantPlayerScript.h"
#include "scenarios/GameScenario.h"

namespace fr::test {

class RivalScenario : public GameScenario {
 protected:
  /// Loads the game scene on test course `level`, played as a level of `kind` with `target`.
  void LoadAs(int level, LevelType kind, int target) {
    ContentPaths::SetResourceOverlay(FLOCK_TEST_COURSES);
    StaticVariables::_iUnlockedLevel = level;
    StaticVariables::_iSelectedLevel = level;
    if (!engine.GetSystem<InputSystem>()) InputSystem::Install(engine);
    ASSERT_NO_THROW(SceneManager::LoadSceneNow("InGameFinal"));
    gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    ASSERT_GE(int(gm->levelTypeRefList.size()), level);
    gm->levelTypeRefList[size_t(level - 1)] = kind;  // before the controller starts the level
    gm->LevelTargets[size_t(level - 1)] = target;
    engine.RunFrames(1, kFrame);
    ASSERT_TRUE(gm->levelObject) << "the course loaded";
  }

  /// An object of the course by its path below the course root ("Runners/Rival").
  GameObject* Course(const std::string& path) const {
    Transform* t = gm->levelObject->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  Enemy* Rival(const std::string& name) const {
    GameObject* o = Course("Runners/" + name);
    return o ? o->GetComponent<Enemy>() : nullptr;
  }
  GiantPlayerScript* Giant() const { return gm->GiantEndPlayerRef.Get(); }
};

}  // namespace fr::test

#pragma once
// The game scene played headless on the course fixtures (tests/scenarios/courses, levels 11 and
// up), with the device's haptics recorded and helpers to reach the course's pieces by path.
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/services/LogHaptics.h"
#include "progress/SoundManager.h"
#include "scenarios/GameScenario.h"

namespace fr::test {

class CourseScenario : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    auto h = std::make_unique<LogHaptics>();
    haptics = h.get();
    Haptics::Set(std::move(h));
  }
  void TearDown() override {
    Haptics::Set(nullptr);
    GameScenario::TearDown();
  }

  /// An object of the course copy by its path below the level root ("Course/Bomb").
  GameObject* Piece(const std::string& path) const {
    Transform* t = gm->levelObject ? gm->levelObject->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  template <class T>
  T* In(const std::string& path) const {
    GameObject* o = Piece(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  PlayerScript* Runner(const std::string& name) const { return In<PlayerScript>("Runners/" + name); }
  /// On a game level: the first copy of course prefab `prefab` ("SpikeStrip" finds
  /// "Course/SpikeStrip_61"), nearest the start.
  GameObject* FirstPiece(const std::string& prefab) const {
    Transform* course = gm && gm->levelObject ? gm->levelObject->transform().Find("Course") : nullptr;
    for (int i = 0; course && i < course->childCount(); ++i) {
      GameObject& o = course->GetChild(i)->gameObject();
      if (o.name.rfind(prefab + "_", 0) == 0) return &o;
    }
    return nullptr;
  }
  /// Puts the lead runner at `at` (x and z; on the floor).
  void PutLead(float x, float z) const { Lead()->transform().SetPosition(Vec3(x, 0.02f, z)); }
  /// The sound slot `i` of the scene's sound manager.
  AudioSource* Slot(int i) const { return SoundManager::Instance->audioSource[size_t(i)].Get(); }
  /// True when slot `i` started (again) within the last `seconds`.
  bool PlayedWithin(int i, float seconds) const {
    AudioSource* s = Slot(i);
    return s && s->isPlaying() && s->time() <= seconds;
  }

  LogHaptics* haptics = nullptr;
};

}  // namespace fr::test

#pragma once
// A player starting afresh before a level is played: the game's types, an empty in-memory
// store, no scene, an empty log and the random source at seed 1, as `flockrun` starts a level.
#include <memory>

#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/RegisterGameTypes.h"

namespace fr::test {

inline void FreshGame() {
  RegisterGameTypes();
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  SceneManager::Reset();
  Log::Clear();
  Random::InitState(1);
}

}  // namespace fr::test

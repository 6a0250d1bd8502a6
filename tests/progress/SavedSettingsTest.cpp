// The sound and music switches a player saved are heard from the very first frame of a run:
// the store is a real SQLite file written by an earlier run and opened again as the host opens
// it, and in the first frame of the menu scene and of the game scene every sound slot holds its switch, and no source
// that plays has any volume while its switch is off (and every one plays at full volume while it is on).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/RegisterGameTypes.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

class SavedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    data_ = fs::temp_directory_path() / ("flockrun_settings_" + std::to_string(rd()) + std::to_string(rd()));
    RegisterGameTypes();
  }
  void TearDown() override {
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  /// An earlier run saves the switches, then the store is closed.
  void SaveSwitches(int sound, int music) {
    ASSERT_TRUE(PlayerPrefs::UseDataDir(data_));
    PlayerPrefs::SetInt("Sound", sound);
    PlayerPrefs::SetInt("Music", music);
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  }
  fs::path data_;
};

TEST_F(SavedSettingsTest, SavedSoundAndMusicSwitchesHoldFromTheFirstFrame) {
  struct Case {
    int sound, music;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    for (const char* scene : {"MenuScene", "InGameFinal"}) {
      SCOPED_TRACE(std::string("scene ") + scene + " sound " + std::to_string(c.sound) + " music " +
                   std::to_string(c.music));
      SaveSwitches(c.sound, c.music);
      ASSERT_TRUE(PlayerPrefs::UseDataDir(data_));  // the next run opens the same file
      Engine engine;
      SceneManager::Reset();
      SceneManager::LoadSceneNow(scene);
      engine.RunFrames(1);
      // After the first frame every slot of the scene's sound manager holds its switch ...
      SoundManager* manager = SoundManager::Instance.Get();
      ASSERT_NE(manager, nullptr);
      for (int i = 0; i < int(manager->audioSource.size()); ++i) {
        if (AudioSource* s = manager->audioSource[size_t(i)].Get()) {
          EXPECT_FLOAT_EQ(s->volume, float(SoundManager::IsMusicSlot(i) ? c.music : c.sound)) << "slot " << i;
        }
      }
      // ... and what plays in the first seconds is heard (or not) accordingly.
      int playing = 0;
      for (int frame = 0; frame < 180; ++frame) {
        engine.RunFrames(1);
        for (int i = 0; i < int(manager->audioSource.size()); ++i)
          if (AudioSource* s = manager->audioSource[size_t(i)].Get(); s && s->isPlaying()) {
            ++playing;
            EXPECT_FLOAT_EQ(s->volume, float(SoundManager::IsMusicSlot(i) ? c.music : c.sound)) << "slot " << i;
          }
      }
      EXPECT_GT(playing, 0) << "something plays in the first three seconds";
    }
  }
}

}  // namespace
}  // namespace fr

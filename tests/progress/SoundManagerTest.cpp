// The scene's 21 sound slots: the switches by volume, and the fades at the end of a level.
#include <cmath>

#include "ProgressFixture.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

using test::WavSpec;

/// A sound manager as the scenes hold it: 21 child objects with one source each, every clip
/// 2 s long, the music slots looping.
class SoundManagerTest : public test::ProgressTest {
 protected:
  SoundManager* MakeManager(const std::string& name = "SoundManager") {
    AddSound("tone", WavSpec{8000, 1, 16, 2.0f});
    GameObject* root = engine.CreateObject(name);
    auto manager = std::make_unique<SoundManager>();
    for (int i = 0; i < SoundManager::kSlotCount; ++i) {
      auto* s = engine.CreateObject("Slot" + std::to_string(i), root)->AddComponent<AudioSource>();
      s->clip = "tone";
      s->loop = SoundManager::IsMusicSlot(i);
      manager->audioSource.push_back(s);
    }
    return static_cast<SoundManager*>(root->AddComponent(std::move(manager)));
  }
  static AudioSource& Slot(SoundManager* m, int i) { return *m->audioSource[size_t(i)]; }
};

TEST_F(SoundManagerTest, TheFirstLiveManagerIsTheInstance) {
  SoundManager* first = MakeManager("First");
  SoundManager* second = MakeManager("Second");
  EXPECT_EQ(SoundManager::Instance.Get(), first);
  engine.DestroyImmediate(&first->gameObject());
  SoundManager* third = MakeManager("Third");  // the next scene's manager
  EXPECT_EQ(SoundManager::Instance.Get(), third);
  (void)second;
  EXPECT_FALSE(Log::Contains("audio sources expected"));
}

TEST_F(SoundManagerTest, SwitchesSetTheMusicAndEffectSlotsWhenTheSceneStarts) {
  struct Case {
    int sound, music;
  };
  for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{2, -1}}) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
    StaticVariables::SoundOnOff = c.sound;
    StaticVariables::MusicOnOff = c.music;
    SoundManager* m = MakeManager();
    for (int i = 0; i < SoundManager::kSlotCount; ++i) Slot(m, i).volume = 0.5f;  // content's own
    engine.RunFrames(1);                                                          // Start
    // Every slot plays when asked; a silenced one plays at volume 0.
    for (int i = 0; i < SoundManager::kSlotCount; ++i) m->PlaySound(i);
    for (int i = 0; i < SoundManager::kSlotCount; ++i) {
      SCOPED_TRACE(i);
      const bool on = SoundManager::IsMusicSlot(i) ? c.music == 1 : c.sound == 1;
      EXPECT_TRUE(Slot(m, i).isPlaying());
      EXPECT_EQ(Slot(m, i).volume, on ? 1.0f : 0.0f);
      EXPECT_EQ(silent().Volume(Slot(m, i).voiceId()), on ? 1.0f : 0.0f);
    }
    engine.DestroyImmediate(&m->gameObject());
  }
}

TEST_F(SoundManagerTest, NamedSoundsPlayTheirSlots) {
  SoundManager* m = MakeManager();
  engine.RunFrames(1);
  m->PlayButtonPressedSound();
  m->PlayBGMusicOne();
  for (int i = 0; i < SoundManager::kSlotCount; ++i)
    EXPECT_EQ(Slot(m, i).isPlaying(), i == 0 || i == 1) << "slot " << i;

  engine.RunFrames(30);
  EXPECT_TRUE(m->CallOperation("PlaySound", 1));  // a button binding with its slot argument
  EXPECT_NEAR(Slot(m, 1).time(), 0.0f, 1e-5);     // started over
  m->PlaySound(21);                               // no such slot: logged, nothing plays
  m->PlaySound(-1);
  EXPECT_EQ(Log::Count("no sound in slot"), 2);
}

TEST_F(SoundManagerTest, TheMusicFadeStopsAfterThirtyEightSteps) {
  SoundManager* m = MakeManager();
  engine.RunFrames(1);
  m->PlayBGMusicOne();
  m->PlayEndSound();  // first step at once, then one per frame
  AudioSource& music = Slot(m, 0);
  EXPECT_FLOAT_EQ(music.volume, 0.9f);
  engine.RunFrames(37);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.volume, std::pow(0.9f, 38.0f), 1e-4);
  engine.RunFrames(1);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_NEAR(music.volume, std::pow(0.9f, 38.0f), 1e-4);  // kept until the next SetMusic
  // Music on: the end music plays at full volume throughout.
  EXPECT_TRUE(Slot(m, SoundManager::kEndMusic).isPlaying());
  EXPECT_EQ(Slot(m, SoundManager::kEndMusic).volume, 1.0f);
  EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST_F(SoundManagerTest, WithMusicOffTheEndMusicStaysSilent) {
  StaticVariables::MusicOnOff = 0;
  SoundManager* m = MakeManager();
  engine.RunFrames(1);
  m->PlayEndSound();
  AudioSource& end = Slot(m, SoundManager::kEndMusic);
  EXPECT_TRUE(end.isPlaying());
  engine.RunFrames(60);
  EXPECT_TRUE(end.isPlaying());
  EXPECT_EQ(end.volume, 0.0f);
  EXPECT_EQ(silent().Volume(end.voiceId()), 0.0f);
}

TEST_F(SoundManagerTest, TheEndMusicRisesToFullVolumeAndTheFadeEnds) {
  SoundManager* m = MakeManager();
  engine.RunFrames(1);
  AudioSource& end = Slot(m, SoundManager::kEndMusic);
  end.SetVolume(0.2f);
  m->PlayEndSound();
  EXPECT_NEAR(end.volume, 0.28f, 1e-5);
  engine.RunFrames(1);
  EXPECT_NEAR(end.volume, 0.352f, 1e-5);
  engine.RunFrames(600);  // the gap shrinks by a tenth per frame until nothing is left
  EXPECT_EQ(end.volume, 1.0f);
  EXPECT_EQ(engine.RoutineCount(), 0);

  // Turning the music off stops the rise where it is.
  end.SetVolume(0.2f);
  m->StartCoroutine(m->IncreaseVolume(&end));
  StaticVariables::MusicOnOff = 0;
  engine.RunFrames(5);
  EXPECT_NEAR(end.volume, 0.28f, 1e-5);
  EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST_F(SoundManagerTest, ALostLevelFadesTheMusicAndPlaysTheJingle) {
  SoundManager* m = MakeManager();
  engine.RunFrames(1);
  m->PlayBGMusicOne();
  // A failed level starts both end sounds; the two fades step the one music source together.
  m->PlayEndSound();
  m->PlayFailSound();
  EXPECT_TRUE(Slot(m, SoundManager::kFailJingle).isPlaying());
  engine.RunFrames(18);
  EXPECT_TRUE(Slot(m, 0).isPlaying());
  engine.RunFrames(1);
  EXPECT_FALSE(Slot(m, 0).isPlaying());
  EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST_F(SoundManagerTest, AFadeEndsQuietlyWhenItsSourceIsDestroyed) {
  SoundManager* m = MakeManager();
  engine.RunFrames(1);
  m->PlayBGMusicOne();
  m->PlayFailSound();
  engine.Destroy(&Slot(m, 0).gameObject());
  engine.RunFrames(3);
  EXPECT_EQ(engine.RoutineCount(), 0);
}

}  // namespace
}  // namespace fr

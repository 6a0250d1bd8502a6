// Clips read from content/sounds and sources playing them on the silent backend.
#include <cmath>

#include "ProgressFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace fr {
namespace {

using test::ProgressTest;
using test::WavSpec;

using AudioClipTest = ProgressTest;

TEST_F(AudioClipTest, LengthComesFromTheWavHeader) {
  struct Case {
    const char* name;
    WavSpec spec;
    float length;
    bool loop;
  };
  const Case cases[] = {
      {"mono16", WavSpec{8000, 1, 16, 1.5f}, 1.5f, false},
      {"stereo8", WavSpec{11025, 2, 8, 0.25f}, 0.25f, false},
      {"stereo16_44k", WavSpec{44100, 2, 16, 2.0f}, 2.0f, false},
      {"looped", WavSpec{8000, 1, 16, 0.5f, true}, 0.5f, true},
      {"padded_chunk", WavSpec{8000, 1, 16, 0.75f, false, true}, 0.75f, false},
      // A file cut off in its samples plays what it holds.
      {"cut_short", WavSpec{8000, 1, 16, 0.5f, false, false, true}, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddSound(c.name, c.spec);
    auto clip = AudioClip::Load(c.name);
    ASSERT_TRUE(clip->isLoaded());
    // The length is whole frames over sample rate: stereo8 holds 2756 frames at 11025 Hz, or
    // 0.24998 s, hence the tolerance. The cut_short file holds 8000 bytes but claims 16000, so
    // trusting its header would give 1.0 s instead of 0.5.
    EXPECT_NEAR(clip->length(), c.length, 1e-4);
    EXPECT_EQ(clip->loop(), c.loop);
    EXPECT_EQ(clip->sampleRate(), c.spec.sampleRate);
    EXPECT_EQ(clip->channels(), c.spec.channels);
    EXPECT_EQ(clip->path(), content_ / "sounds" / (std::string(c.name) + ".wav"));
  }
  // This covers the cut_short row too: a truncated file loads without a log line.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AudioClipTest, AMissingOrBrokenFileIsASilentClipToldOnce) {
  std::filesystem::create_directories(content_ / "sounds");
  std::ofstream(content_ / "sounds" / "broken.wav") << "not a sound at all";
  for (const char* name : {"absent", "broken"}) {
    SCOPED_TRACE(name);
    // Two loads must leave exactly one line for each name, so the line from the previous name has
    // to go first.
    Log::Clear();
    auto first = AudioClip::Load(name);
    auto again = AudioClip::Load(name);
    EXPECT_EQ(first, again);  // read once, then shared
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(first->length(), 0.0f);
    EXPECT_EQ(first->name(), name);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(Log::Contains(std::string("'") + name + "'"));
  }
}

class AudioSourceTest : public ProgressTest {
 protected:
  // Writes a mono 16-bit clip and puts a source for it on an object of the same name. The fields
  // are set after the object has joined the engine, so tests start the sound with Play(). The
  // pointer is good only while the engine keeps the object.
  AudioSource* MakeSource(const std::string& clip, float seconds, bool loop = false) {
    AddSound(clip, WavSpec{8000, 1, 16, seconds});
    auto* s = engine.CreateObject(clip)->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnRealTimeEvenWhenTheGameIsHeld) {
  AudioSource* s = MakeSource("half", 0.5f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  Time::timeScale = 0;  // the settings page holds the game; sound goes on
  // 29 frames are 0.483 s and 31 are 0.517 s, so the checks sit on either side of the 0.5 s end
  // and do not depend on how frame 30 rounds.
  engine.RunFrames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29.0f / 60.0f, 1e-3);
  engine.RunFrames(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheStart) {
  AudioSource* s = MakeSource("long", 2.0f);
  s->Play();
  engine.RunFrames(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.0f, 1e-5);
  // By now 130 frames, or 2.17 s, have passed since the first start, so a source that had not
  // restarted would be over. The next 25 frames bring the restarted one to 125 frames, or 2.08 s,
  // just past its end.
  engine.RunFrames(100);  // 2 s after the restart, not after the first start
  EXPECT_TRUE(s->isPlaying());
  engine.RunFrames(25);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopsPlayUntilStopped) {
  struct Case {
    const char* what;
    bool sourceLoops;
    bool clipMarkedAsLoop;
  };
  // Either flag alone must be enough to loop, so each case sets just one of them.
  for (const Case c : {Case{"source loops", true, false}, Case{"clip marked as a loop", false, true}}) {
    SCOPED_TRACE(c.what);
    AddSound(c.what, WavSpec{8000, 1, 16, 0.5f, c.clipMarkedAsLoop});
    auto* s = engine.CreateObject(c.what)->AddComponent<AudioSource>();
    s->clip = c.what;
    s->loop = c.sourceLoops;
    s->Play();
    engine.RunFrames(135);  // 2.25 s: four and a half rounds
    EXPECT_TRUE(s->isPlaying());
    // The position wraps at the clip length: 2.25 - 4 * 0.5 = 0.25, the middle of a round and far
    // from the wrap.
    EXPECT_NEAR(s->time(), 0.25f, 1e-3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
  }
  // A looping silent stand-in (missing file) also plays until stopped.
  auto* missing = engine.CreateObject("missing")->AddComponent<AudioSource>();
  // A clip that failed to load has length 0, so without the loop flag it would have nothing left
  // to play after 10 frames.
  missing->clip = "no_such_sound";
  missing->loop = true;
  missing->Play();
  engine.RunFrames(10);
  EXPECT_TRUE(missing->isPlaying());
}

TEST_F(AudioSourceTest, VolumeReachesTheVoiceAndStaysWhenStopped) {
  AudioSource* s = MakeSource("vol", 2.0f);
  s->volume = 0.25f;
  s->Play();
  EXPECT_FLOAT_EQ(silent().Volume(s->voiceId()), 0.25f);

  s->volume = 0.5f;  // a plain write is heard from the end of the frame on
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(silent().Volume(s->voiceId()), 0.5f);

  // SetVolume clamps 3 to 1 and reaches the voice at once; unlike the plain write above, it needs
  // no frame before the check.
  s->SetVolume(3.0f);
  EXPECT_EQ(s->volume, 1.0f);
  EXPECT_FLOAT_EQ(silent().Volume(s->voiceId()), 1.0f);
  s->SetVolume(0);
  s->Stop();
  s->Play();  // a silenced source plays, silently
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(silent().Volume(s->voiceId()), 0.0f);
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakeStartsOnEachSwitchOn) {
  AddSound("jingle", WavSpec{8000, 1, 16, 2.0f});
  // The fields must be in place before the object wakes, so it is built detached. Between
  // release() and Adopt() only the raw pointer holds it; afterwards the engine owns it and go
  // stays usable.
  GameObject* go = engine.CreateDetached("Jingle").release();
  auto* s = go->AddComponent<AudioSource>();
  s->clip = "jingle";
  s->playOnAwake = true;
  engine.Adopt(std::unique_ptr<GameObject>(go));
  EXPECT_TRUE(s->isPlaying());
  engine.RunFrames(30);
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Half a second had played before the switch-off, so a position of 0 shows a fresh start and not
  // a resume.
  EXPECT_NEAR(s->time(), 0.0f, 1e-5);

  auto* quiet = engine.CreateObject("Quiet")->AddComponent<AudioSource>();
  quiet->clip = "jingle";
  quiet->playOnAwake = false;
  quiet->gameObject().SetActive(false);
  quiet->gameObject().SetActive(true);
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourcesGiveTheirVoicesBack) {
  AudioSource* a = MakeSource("a", 1.0f);
  AudioSource* b = MakeSource("b", 1.0f);
  a->Play();
  b->Play();
  EXPECT_EQ(silent().VoiceCount(), 2u);
  engine.Destroy(&a->gameObject());
  // The voice count is read only after a frame has run, and a is not touched again once its object
  // is given to Destroy.
  engine.RunFrames(1);
  EXPECT_EQ(silent().VoiceCount(), 1u);
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioSourceTest, ANewBackendGivesEverySourceANewVoice) {
  AudioSource* s = MakeSource("swap", 1.0f);
  s->SetVolume(0.5f);
  s->Play();
  // silent() looks up the current backend on each call, so the checks below read the new one. It
  // never saw SetVolume(0.5), so that volume has to come from the source's own field.
  AudioBackend::Set(std::make_unique<SilentAudioBackend>());
  EXPECT_FALSE(s->isPlaying());  // the old device's sound is gone with it
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(silent().Volume(s->voiceId()), 0.5f);
  EXPECT_EQ(silent().VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, CopiesCarryTheContentFields) {
  AudioSource* s = MakeSource("copy", 1.0f, true);
  s->volume = 0.3f;
  s->playOnAwake = true;
  s->Play();
  GameObject* copy = engine.Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, "copy");
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_TRUE(c->loop);
  EXPECT_TRUE(c->isPlaying());  // played on waking, on a voice of its own
  // Separate voices matter here: stopping the copy must not act on the voice of the original.
  EXPECT_NE(c->voiceId(), s->voiceId());
  // Here Stop is called by its name as text; the call must report success and have the same effect
  // as Stop().
  EXPECT_TRUE(c->CallOperation("Stop"));
  EXPECT_FALSE(c->isPlaying());
}

}  // namespace
}  // namespace fr

// The sound device opened on a worker thread: what the game plays while it is still opening is
// handed over when it opens (loops and clips not yet over start on the device at their volume;
// finished, stopped and destroyed voices do not), later calls go to the device, and a device
// that cannot be opened leaves the game playing silently with the reason kept.
#include <gtest/gtest.h>

#include <future>

#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Time.h"

namespace fr {
namespace {

/// A device that opens when the test says so (the real silent backend stands for the sound card).
struct GatedDevice {
  std::promise<void> open;
  SilentAudioBackend* device = nullptr;
  bool fail = false;
  DeferredAudioBackend::Opener Opener() {
    return [this, gate = open.get_future().share()](std::string* why) -> std::unique_ptr<AudioBackend> {
      gate.wait();
      if (fail) {
        *why = "no audio device: the test has none";
        return nullptr;
      }
      auto d = std::make_unique<SilentAudioBackend>();
      device = d.get();
      return d;
    };
  }
};

class DeferredAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::unscaledTime = 10; }
  void TearDown() override { Time::unscaledTime = 0; }
  std::shared_ptr<const AudioClip> music = std::make_shared<AudioClip>("music", 30, true);
  std::shared_ptr<const AudioClip> click = std::make_shared<AudioClip>("click", 0.2f);
  std::shared_ptr<const AudioClip> jingle = std::make_shared<AudioClip>("jingle", 3);
};

TEST_F(DeferredAudioBackendTest, SoundsStartedBeforeTheDeviceOpensAreHandedOverToIt) {
  GatedDevice gate;
  DeferredAudioBackend audio(gate.Opener());
  const VoiceId m = audio.CreateVoice(), c = audio.CreateVoice(), j = audio.CreateVoice(), s = audio.CreateVoice(),
                gone = audio.CreateVoice();
  audio.Play(m, music, true);
  audio.SetVolume(m, 0);  // the player's music switch is off
  audio.Play(c, click, false);
  audio.Play(j, jingle, false);
  audio.SetVolume(j, 0.5f);
  audio.Play(s, jingle, false);
  audio.Stop(s);
  audio.Play(gone, jingle, false);
  audio.DestroyVoice(gone);
  EXPECT_TRUE(audio.IsPlaying(j)) << "while opening, voices keep their state";
  EXPECT_EQ(audio.device(), nullptr);

  Time::unscaledTime = 10.5f;  // the click is over by the time the device is there
  gate.open.set_value();
  ASSERT_TRUE(audio.Wait());
  ASSERT_EQ(audio.device(), gate.device);
  SilentAudioBackend& device = *gate.device;
  EXPECT_EQ(device.VoiceCount(), 4u) << "one device voice per live voice";
  EXPECT_TRUE(audio.IsPlaying(m)) << "the music loop goes on, on the device";
  EXPECT_EQ(device.Clip(1), music);
  EXPECT_FLOAT_EQ(device.Volume(1), 0.0f) << "muted as it was";
  EXPECT_FALSE(audio.IsPlaying(c)) << "a sound already over is not replayed";
  EXPECT_TRUE(audio.IsPlaying(j)) << "a jingle still within its length is heard";
  EXPECT_FLOAT_EQ(device.Volume(3), 0.5f);
  EXPECT_FALSE(audio.IsPlaying(s)) << "a stopped voice stays stopped";

  // From now on every call reaches the device.
  audio.Stop(j);
  EXPECT_FALSE(device.IsPlaying(3));
  audio.SetVolume(m, 1);
  EXPECT_FLOAT_EQ(device.Volume(1), 1.0f);
  const VoiceId late = audio.CreateVoice();
  audio.Play(late, click, false);
  EXPECT_EQ(device.VoiceCount(), 5u);
  EXPECT_TRUE(audio.IsPlaying(late));
  audio.DestroyVoice(m);
  EXPECT_EQ(device.VoiceCount(), 4u);
  EXPECT_FALSE(audio.IsPlaying(m));
}

TEST_F(DeferredAudioBackendTest, WithoutADeviceTheGamePlaysSilentlyAndSaysWhy) {
  GatedDevice gate;
  gate.fail = true;
  DeferredAudioBackend audio(gate.Opener());
  const VoiceId v = audio.CreateVoice();
  gate.open.set_value();
  EXPECT_FALSE(audio.Wait());
  EXPECT_EQ(audio.failure(), "no audio device: the test has none");
  audio.Play(v, jingle, true);
  EXPECT_TRUE(audio.IsPlaying(v)) << "the silent state still answers the game";
  audio.Stop(v);
  EXPECT_FALSE(audio.IsPlaying(v));
}

}  // namespace
}  // namespace fr

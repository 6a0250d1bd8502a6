// The SDL_mixer backend on SDL's dummy audio device (no speakers needed; it plays in real
// time): voices and channels, clips from content/sounds, loops, stops and volumes, and an
// AudioSource playing through it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/core/Engine.h"

using namespace fr;
using namespace std::chrono_literals;

namespace {

class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend_ = SdlMixerAudioBackend::Open(&error);
    ASSERT_NE(backend_, nullptr) << error;
  }
  void TearDown() override { AudioBackend::Set(nullptr); }

  /// Waits (up to `limit`) until `voice` has stopped playing; false when it never did.
  bool WaitUntilSilent(VoiceId voice, std::chrono::milliseconds limit = 3000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (backend_->IsPlaying(voice)) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  std::unique_ptr<SdlMixerAudioBackend> backend_;
};

TEST_F(SdlMixerTest, EachVoiceHasItsOwnChannelAndFreedChannelsAreReused) {
  std::vector<VoiceId> voices;
  for (int i = 0; i < 21; ++i) voices.push_back(backend_->CreateVoice());  // the sound manager's slots
  std::set<int> channels;
  for (VoiceId v : voices) channels.insert(backend_->ChannelOf(v));
  EXPECT_EQ(channels.size(), 21u);
  EXPECT_EQ(channels.count(-1), 0u);
  EXPECT_GE(backend_->channelCount(), 21);
  const int freed = backend_->ChannelOf(voices[3]);
  backend_->DestroyVoice(voices[3]);
  EXPECT_EQ(backend_->ChannelOf(voices[3]), -1);
  EXPECT_EQ(backend_->ChannelOf(backend_->CreateVoice()), freed);
  backend_->DestroyVoice(9999);  // unknown voices are ignored
  backend_->Play(9999, AudioClip::Load("coin"), false);
  EXPECT_FALSE(backend_->IsPlaying(9999));
}

TEST_F(SdlMixerTest, AClipPlaysToItsEndOnceAndALoopUntilStopped) {
  AudioClip::ClearCache();
  const auto coin = AudioClip::Load("coin");
  ASSERT_TRUE(coin->isLoaded()) << "content/sounds/coin.wav is missing (run gen_sounds)";
  const VoiceId once = backend_->CreateVoice();
  backend_->Play(once, coin, false);
  EXPECT_TRUE(backend_->IsPlaying(once));
  EXPECT_EQ(backend_->loadedClips(), 1);
  EXPECT_TRUE(WaitUntilSilent(once)) << "a 0.3 s clip still plays after 3 s";
  EXPECT_FLOAT_EQ(backend_->PlaybackTime(once), 0);

  const auto music = AudioClip::Load("bg_music");
  ASSERT_TRUE(music->loop());  // the music carries its loop mark
  const VoiceId looping = backend_->CreateVoice();
  backend_->SetVolume(looping, 0.25f);
  backend_->Play(looping, music, true);
  EXPECT_TRUE(backend_->IsPlaying(looping));
  EXPECT_LT(backend_->PlaybackTime(looping), music->length());
  backend_->Stop(looping);
  EXPECT_FALSE(backend_->IsPlaying(looping));
  EXPECT_FLOAT_EQ(backend_->Volume(looping), 0.25f);  // a stop keeps the volume

  // Playing again restarts; a clip with no samples is over at once unless it loops.
  const auto missing = AudioClip::Load("no_such_clip");
  backend_->Play(once, missing, false);
  EXPECT_FALSE(backend_->IsPlaying(once));
  backend_->Play(once, missing, true);
  EXPECT_TRUE(backend_->IsPlaying(once));
}

TEST_F(SdlMixerTest, AnAudioSourcePlaysThroughTheInstalledBackend) {
  SdlMixerAudioBackend* mixer = backend_.get();
  AudioBackend::Set(std::move(backend_));
  Engine engine;
  auto* source = engine.CreateObject("Button Sound")->AddComponent<AudioSource>();
  source->clip = "button";
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  const VoiceId v = source->voiceId();
  EXPECT_GE(mixer->ChannelOf(v), 0);
  EXPECT_FLOAT_EQ(mixer->Volume(v), 0.5f);
  source->gameObject().SetActive(false);  // switching off stops it
  EXPECT_FALSE(mixer->IsPlaying(v));
}

}  // namespace

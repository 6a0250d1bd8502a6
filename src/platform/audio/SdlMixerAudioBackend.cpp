/*
 * Plays clips through SDL_mixer, giving each voice a channel of its own from a free list. Play
 * loads a clip's samples through a cache keyed by file path and starts them on that channel. A
 * voice with no channel or no samples still counts as playing, timed by a steady clock against the
 * clip's length. A null chunk in the voice marks that silent case, and IsPlaying relies on it.
 */
#include "platform/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"

namespace fr {
namespace {
using Clock = std::chrono::steady_clock;
constexpr int kChannelGrowth = 16;
}  // namespace

struct SdlMixerAudioBackend::Impl {
  struct Voice {
    int channel = -1;
    std::shared_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;  // null: the clip plays silently for its length
    bool loop = false;
    bool playing = false;
    float volume = 1;
    Clock::time_point startedAt;
  };
  std::unordered_map<VoiceId, Voice> voices;
  std::vector<int> freeChannels;
  int channels = 0;
  VoiceId next = 1;
  std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file
  std::unordered_set<std::string> failed;              // files that did not load (logged once)

  float Elapsed(const Voice& v) const { return std::chrono::duration<float>(Clock::now() - v.startedAt).count(); }

  // Loaded chunks and failed paths are both remembered, so each file is tried once. The chunks
  // belong to this map; voices only borrow the pointers.
  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    if (clip.path().empty()) return nullptr;
    const std::string file = clip.path().string();
    if (auto it = chunks.find(file); it != chunks.end()) return it->second;
    if (failed.count(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      failed.insert(file);
      Log::Error("SdlMixerAudioBackend: cannot load '" + file + "': " + Mix_GetError() + "; it plays silently");
      return nullptr;
    }
    chunks[file] = chunk;
    return chunk;
  }

  // Pushes new channels highest first so the lowest is handed out next: growing from 0 pushes 15
  // down to 0, and back() is 0. Returns -1 when the mixer gives no more channels.
  int TakeChannel() {
    if (freeChannels.empty()) {
      const int more = channels + kChannelGrowth;
      channels = Mix_AllocateChannels(more);
      for (int c = channels - 1; c >= more - kChannelGrowth; --c) freeChannels.push_back(c);
    }
    if (freeChannels.empty()) return -1;
    const int c = freeChannels.back();
    freeChannels.pop_back();
    return c;
  }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::OpenOnSdlThread(std::string* error) {
  struct Job {
    std::unique_ptr<SdlMixerAudioBackend> backend;
    std::string error;
  } job;
  // The job lives on this stack frame, which is sound only because SDL_WaitThread below outlasts
  // the thread's use of it.
  SDL_Thread* thread = SDL_CreateThread(
      [](void* data) {
        auto* j = static_cast<Job*>(data);
        j->backend = Open(&j->error);
        return 0;
      },
      "flockrun-audio-open", &job);
  if (!thread) return Open(error);  // no thread to be had: open it here
  SDL_WaitThread(thread, nullptr);
  if (error && !job.backend) *error = job.error;
  return std::move(job.backend);
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio cannot start: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    // Balances the SDL_InitSubSystem above, as the destructor does for a backend that opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto backend = std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
  backend->impl_->channels = Mix_AllocateChannels(0);
  for (int c = backend->impl_->channels - 1; c >= 0; --c) backend->impl_->freeChannels.push_back(c);
  return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  // Playback halts before the chunks are freed, and the chunks are freed while the mixer is still
  // open.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : impl_->chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerAudioBackend::CreateVoice() {
  Impl::Voice v;
  v.channel = impl_->TakeChannel();
  // A reused channel keeps its former owner's volume, so it is reset to match the new voice's
  // default of 1.
  if (v.channel >= 0) Mix_Volume(v.channel, MIX_MAX_VOLUME);
  const VoiceId id = impl_->next++;
  impl_->voices.emplace(id, v);
  return id;
}

void SdlMixerAudioBackend::DestroyVoice(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  if (it->second.channel >= 0) {
    // Halted before it goes back on the free list, so the next owner does not inherit a running
    // sound.
    Mix_HaltChannel(it->second.channel);
    impl_->freeChannels.push_back(it->second.channel);
  }
  impl_->voices.erase(it);
}

void SdlMixerAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  Impl::Voice& v = it->second;
  // Needed even when the new clip turns out silent, or the old one would play on beneath it.
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
  v.clip = std::move(clip);
  v.loop = loop;
  v.playing = true;
  v.startedAt = Clock::now();
  v.chunk = v.clip ? impl_->ChunkFor(*v.clip) : nullptr;
  if (v.chunk && v.channel >= 0) {
    // Scales 0..1 to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
    Mix_Volume(v.channel, int(std::lround(v.volume * MIX_MAX_VOLUME)));
    // The mixer counts repeats after the first pass: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(v.channel, v.chunk, loop ? -1 : 0) < 0) {
      Log::Error(std::string("SdlMixerAudioBackend: cannot play '") + v.clip->name() + "': " + Mix_GetError());
      v.chunk = nullptr;
    }
  } else {
    // Without a channel the chunk must be null too: IsPlaying would otherwise ask Mix_Playing(-1),
    // which counts the playing channels of all voices.
    v.chunk = nullptr;
  }
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
  it->second.playing = false;
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  if (it->second.channel >= 0) Mix_Volume(it->second.channel, int(std::lround(it->second.volume * MIX_MAX_VOLUME)));
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end() || !it->second.playing) return false;
  const Impl::Voice& v = it->second;
  // With samples the mixer decides when the clip has ended, not the clock.
  if (v.chunk) return Mix_Playing(v.channel) != 0;
  // No samples: heard as nothing for the clip's length (or until stopped, when looping).
  if (v.loop) return true;
  return impl_->Elapsed(v) < (v.clip ? v.clip->length() : 0.0f);
}

float SdlMixerAudioBackend::PlaybackTime(VoiceId voice) const {
  // A true result also proves that the voice exists, so at() below cannot throw.
  if (!IsPlaying(voice)) return 0;
  const Impl::Voice& v = impl_->voices.at(voice);
  const float length = v.clip ? v.clip->length() : 0.0f;
  if (length <= 0) return 0;
  const float t = impl_->Elapsed(v);
  // The position comes from the clock, not the mixer. After 5 seconds a looping 2-second clip
  // gives 1; a single play is capped at 2, as the mixer may finish slightly after the header's
  // length.
  return v.loop ? std::fmod(t, length) : std::min(t, length);
}

float SdlMixerAudioBackend::Volume(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  return it == impl_->voices.end() ? 0.0f : it->second.volume;
}

// -1 stands both for an unknown voice and for one that got no channel.
int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  return it == impl_->voices.end() ? -1 : it->second.channel;
}

int SdlMixerAudioBackend::channelCount() const { return impl_->channels; }
int SdlMixerAudioBackend::loadedClips() const { return int(impl_->chunks.size()); }

}  // namespace fr

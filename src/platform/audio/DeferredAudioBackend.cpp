/*
 * Lets the game use audio while a worker thread is still opening the device. The worker writes
 * only opened_, why_ and done_; everything else belongs to the calling thread. Each voice call
 * polls first, and the first poll to see done_ set runs HandOver, which rebuilds the waiting
 * voices on the device. Callers keep the ids they were given, and voices_ maps them to the
 * device's own.
 */
#include "platform/audio/DeferredAudioBackend.h"

#include "platform/core/Log.h"

namespace fr {

DeferredAudioBackend::DeferredAudioBackend(Opener open) {
  worker_ = std::thread([this, open = std::move(open)] {
    opened_ = open(&why_);
    // The release store pairs with the acquire load in Poll, so opened_ and why_ are fully written
    // before the other thread reads them.
    done_.store(true, std::memory_order_release);
  });
}

DeferredAudioBackend::~DeferredAudioBackend() {
  // The worker writes to members, so it must end before they are torn down; opened_ may still hold
  // a device that was never handed over.
  if (worker_.joinable()) worker_.join();
  voices_.clear();
  device_.reset();
  opened_.reset();
}

bool DeferredAudioBackend::Poll() const {
  if (!handedOver_ && done_.load(std::memory_order_acquire)) HandOver();
  return device_ != nullptr;
}

bool DeferredAudioBackend::Wait() {
  if (worker_.joinable()) worker_.join();
  return Poll();
}

void DeferredAudioBackend::HandOver() const {
  // Set before the outcome is known, so a failed opening is reported once and not tried again.
  handedOver_ = true;
  if (worker_.joinable()) worker_.join();
  if (!opened_) {
    failure_ = why_.empty() ? "no audio device" : why_;
    Log::Info("audio: no sound (" + failure_ + "); playing silently");
    return;
  }
  device_ = std::move(opened_);
  for (auto& [id, v] : voices_) {
    v.device = device_->CreateVoice();
    // Volume goes first so the clip does not start at the new voice's default level.
    device_->SetVolume(v.device, waiting_.Volume(id));
    if (waiting_.IsPlaying(id)) device_->Play(v.device, waiting_.Clip(id), v.loop);
  }
}

VoiceId DeferredAudioBackend::CreateVoice() {
  Poll();
  const VoiceId id = waiting_.CreateVoice();  // the ids stay the waiting backend's
  Voice& v = voices_[id];
  if (device_) v.device = device_->CreateVoice();
  return id;
}

void DeferredAudioBackend::DestroyVoice(VoiceId voice) {
  Poll();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (device_) device_->DestroyVoice(it->second.device);
  waiting_.DestroyVoice(voice);
  voices_.erase(it);
}

void DeferredAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) {
  Poll();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.loop = loop;
  if (device_)
    device_->Play(it->second.device, std::move(clip), loop);
  else
    waiting_.Play(voice, std::move(clip), loop);
}

void DeferredAudioBackend::Stop(VoiceId voice) {
  Poll();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (device_)
    device_->Stop(it->second.device);
  else
    waiting_.Stop(voice);
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
  Poll();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  waiting_.SetVolume(voice, volume);  // kept on both, so a late hand-over has it
  if (device_) device_->SetVolume(it->second.device, volume);
}

bool DeferredAudioBackend::IsPlaying(VoiceId voice) const {
  Poll();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return device_ ? device_->IsPlaying(it->second.device) : waiting_.IsPlaying(voice);
}

float DeferredAudioBackend::PlaybackTime(VoiceId voice) const {
  Poll();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0;
  return device_ ? device_->PlaybackTime(it->second.device) : waiting_.PlaybackTime(voice);
}

}  // namespace fr

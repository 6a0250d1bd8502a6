#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Haptics.h"
#include "platform/services/LogHaptics.h"
#include "progress/ProgressTypes.h"
#include "progress/SettingsPageHandler.h"

namespace fr::test {

/// How a test WAV file is laid out.
struct WavSpec {
  int sampleRate = 8000;
  int channels = 1;
  int bitsPerSample = 16;
  float seconds = 1.0f;
  bool loopMark = false;       // a 'smpl' chunk with one loop
  bool oddChunkFirst = false;  // an odd-sized chunk (padded) before the samples
  bool cutShort = false;       // the data chunk claims twice the bytes the file holds
};

/// Writes a PCM WAV file of silence shaped by `spec`.
inline void WriteWav(const std::filesystem::path& file, const WavSpec& spec) {
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(char(uint8_t(v)));
    out.push_back(char(uint8_t(v >> 8)));
  };
  auto tag = [&](const char* t) { out.append(t, 4); };
  const int block = spec.channels * spec.bitsPerSample / 8;
  const auto dataBytes = uint32_t(double(spec.seconds) * spec.sampleRate) * uint32_t(block);

  tag("RIFF");
  u32(0);  // patched below
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(uint16_t(spec.channels));
  u32(uint32_t(spec.sampleRate));
  u32(uint32_t(spec.sampleRate * block));
  u16(uint16_t(block));
  u16(uint16_t(spec.bitsPerSample));
  if (spec.oddChunkFirst) {
    tag("LIST");
    u32(3);
    out.append("abc\0", 4);  // three bytes and the pad byte
  }
  if (spec.loopMark) {
    tag("smpl");
    u32(36 + 24);
    for (int i = 0; i < 7; ++i) u32(0);
    u32(1);  // one loop
    u32(0);
    for (int i = 0; i < 6; ++i) u32(0);
  }
  tag("data");
  u32(spec.cutShort ? dataBytes * 2 : dataBytes);
  out.append(dataBytes, '\0');
  const auto riffSize = uint32_t(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + size_t(i)] = char(uint8_t(riffSize >> (8 * i)));

  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(out.data(), std::streamsize(out.size()));
}

/// Every progress test: a fresh memory store, the silent audio backend, counting haptics, a
/// content folder of its own (content/sounds is written by the test), an empty log, and an
/// engine with one frame = 1/60 s.
class ProgressTest : public testing::Test {
 protected:
  ProgressTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flock-progress-XXXXXX").string();
    if (mkdtemp(pattern.data())) content_ = pattern;
    oldRoot_ = ContentPaths::Root();
    ContentPaths::SetRoot(content_);
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    AudioBackend::Set(nullptr);
    auto haptics = std::make_unique<LogHaptics>();
    haptics_ = haptics.get();
    Haptics::Set(std::move(haptics));
    SettingsPageHandler::onRateUs = nullptr;
    SettingsPageHandler::onPrivacyPolicy = nullptr;
    RegisterAudioTypes();
    RegisterProgressTypes();
    Log::Clear();
  }
  ~ProgressTest() override {
    ContentPaths::SetRoot(oldRoot_);
    std::error_code ec;
    if (!content_.empty()) std::filesystem::remove_all(content_, ec);
  }

  /// Writes content/sounds/<name>.wav.
  void AddSound(const std::string& name, const WavSpec& spec = {}) {
    WriteWav(content_ / "sounds" / (name + ".wav"), spec);
  }
  SilentAudioBackend& silent() { return dynamic_cast<SilentAudioBackend&>(AudioBackend::Get()); }

  std::filesystem::path content_;
  std::filesystem::path oldRoot_;
  LogHaptics* haptics_ = nullptr;
  Engine engine;
};

}  // namespace fr::test

#pragma once
// Shared by the content targets: one engine for the process (prefabs named by fuzzed files are
// the real ones of content/, cached once), and the loader's promise that any fault in a file is
// one ContentError and nothing else.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "play/RegisterGameTypes.h"

namespace fr::fuzz {

inline Engine& ContentEngine() {
  static Engine* engine = [] {
    RegisterGameTypes();
    Log::SetEcho(false);
    return new Engine();  // lives for the process, like the game's
  }();
  return *engine;
}

/// Parses `data` as JSON the way the loaders do (no exceptions); discarded when not JSON.
inline nlohmann::json ParseJson(const uint8_t* data, size_t size) {
  return nlohmann::json::parse(data, data + size, nullptr, false);
}

/// Runs `read`, accepting a ContentError (a refused file); any other exception escapes and is
/// a finding, since the host turns only ContentError into its one error line.
template <class Fn>
void ExpectLoadOrContentError(Fn&& read) {
  try {
    read();
  } catch (const ContentError&) {
    Log::Clear();
  }
}

}  // namespace fr::fuzz

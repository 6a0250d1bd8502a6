/*
 * Holds the one installed backend and its install count in a function-local static, built on first
 * use.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/SilentAudioBackend.h"

namespace fr {
namespace {
struct Installed {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  uint32_t generation = 1;
};
Installed& State() {
  static Installed state;
  return state;
}
}  // namespace

AudioBackend& AudioBackend::Get() { return *State().backend; }

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
  Installed& s = State();
  // The assignment destroys the previous backend; the count then moves, 1 to 2 on the first Set.
  s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  ++s.generation;
}

uint32_t AudioBackend::Generation() { return State().generation; }

}  // namespace fr

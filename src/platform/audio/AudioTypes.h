#pragma once

namespace fr {

/// Registers the audio components ("AudioSource": clip, volume, loop, playOnAwake; operations
/// Play and Stop) with the type registry. Safe to call more than once.
void RegisterAudioTypes();

}  // namespace fr

// Animation clips (content/anim/clips/**.clip.json): read, then sampled across and beyond
// their length as a playing state samples them.
#include "ContentFuzz.h"
#include "platform/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json j = fr::fuzz::ParseJson(data, size);
  if (j.is_discarded()) return 0;
  fr::fuzz::ExpectLoadOrContentError([&] {
    const fr::AnimationClip clip = fr::AnimationClip::FromJson(j, "Fuzz", "content/anim/clips/Fuzz.clip.json", "");
    for (float t : {-1.0f, 0.0f, 0.5f * clip.length, clip.length, 3.5f * clip.length, 1e9f})
      for (bool loop : {false, true}) {
        const float local = clip.LocalTime(t, loop);
        for (const auto& track : clip.tracks) (void)track.curve.Evaluate(local);
      }
  });
  return 0;
}

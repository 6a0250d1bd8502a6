/*
 * Turns clip JSON into AnimationClip objects and shares them by file. Load checks the name, looks
 * in the cache and only then reads the file and passes it to FromJson. That parser splits vector
 * tracks into one curve per component, collects events in time order and works out the length when
 * none is given. Bad content throws with the file, object path and field named, so no half-read
 * clip is returned or cached.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/anim/AnimContentRoot.h"
#include "platform/anim/AnimJson.h"

namespace fr {
namespace {

// Floor for a clip's length, in seconds. It keeps the length above zero, which the fmod in
// LocalTime needs; a clip whose only key is at 0 gets this length.
constexpr float kMinLength = 1.0f / 60.0f;

// Keyed by full file path, so the same clip name under another content root is a separate entry.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
  return cache;
}

// An empty path passes although IsValidName refuses it, because a track may leave out "path".
bool ValidPath(std::string_view path) { return path.empty() || AnimContentRoot::IsValidName(path); }

OpArg ReadArg(const nlohmann::json& j, ReadContext& ctx) {
  if (j.is_null()) return std::monostate{};
  if (j.is_boolean()) return j.get<bool>();
  // Must come before the general number test, which integers pass too: 3 is read as an int, 3.0 as
  // a float.
  if (j.is_number_integer()) return detail::ReadInt(j, ctx);
  if (j.is_number()) return detail::ReadNumber(j, ctx);
  if (j.is_string()) return j.get<std::string>();
  ctx.Fail("expected an int, a number, true/false or a string, got " + std::string(j.type_name()));
}

}  // namespace

// Maps time in a state to time in the clip. With length 2, a state time of 5 gives 1 when looping
// and 2 when not; exactly 2 loops back to 0.
float AnimationClip::LocalTime(float stateTime, bool looping) const {
  if (stateTime <= 0) return 0;
  if (!looping) return std::min(stateTime, length);
  return std::fmod(stateTime, length);
}

bool AnimationClip::ParseProperty(std::string_view text, AnimProperty& first, int& components) {
  struct Entry {
    std::string_view name;
    AnimProperty property;
    int components;
  };
  // Names must match exactly. A whole-vector name yields its X property and 3 components, and
  // FromJson reaches Y and Z by adding 1 and 2, so AnimProperty must keep each X, Y, Z run
  // consecutive.
  static constexpr Entry kEntries[] = {
      {"localPosition", AnimProperty::PositionX, 3},
      {"localPosition.x", AnimProperty::PositionX, 1},
      {"localPosition.y", AnimProperty::PositionY, 1},
      {"localPosition.z", AnimProperty::PositionZ, 1},
      {"localEulerAngles", AnimProperty::RotationX, 3},
      {"localEulerAngles.x", AnimProperty::RotationX, 1},
      {"localEulerAngles.y", AnimProperty::RotationY, 1},
      {"localEulerAngles.z", AnimProperty::RotationZ, 1},
      {"localScale", AnimProperty::ScaleX, 3},
      {"localScale.x", AnimProperty::ScaleX, 1},
      {"localScale.y", AnimProperty::ScaleY, 1},
      {"localScale.z", AnimProperty::ScaleZ, 1},
      {"active", AnimProperty::Active, 1},
      {"alpha", AnimProperty::Alpha, 1},
  };
  for (const Entry& e : kEntries)
    if (e.name == text) {
      first = e.property;
      components = e.components;
      return true;
    }
  return false;
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& j, std::string clipName, const std::string& file,
                                      const std::string& objectPath) {
  ReadContext ctx;
  ctx.file = file;
  ctx.objectPath = objectPath;
  animjson::CheckObject(j, ctx, {"length", "loop", "tracks", "events"});

  AnimationClip clip;
  clip.name = std::move(clipName);
  // Negative means that no length was given; a given one has to be above 0, so the two cannot be
  // confused.
  float explicitLength = -1;
  animjson::Optional(j, "length", ctx, [&](const nlohmann::json& v) {
    explicitLength = animjson::Number(v, ctx);
    if (!(explicitLength > 0)) ctx.Fail("the length must be above 0 seconds");
  });
  animjson::Optional(j, "loop", ctx, [&](const nlohmann::json& v) { clip.loop = animjson::Boolean(v, ctx); });

  // Latest key or event time seen so far, used as the length when the content gives none.
  float lastTime = 0;
  animjson::Optional(j, "tracks", ctx, [&](const nlohmann::json& list) {
    if (!list.is_array()) ctx.Fail("expected an array of tracks");
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& t = list[i];
      // Each track gets its own context, so an error points at, say, tracks[2] and leaves the
      // clip's context as it was.
      ReadContext tc;
      tc.file = file;
      tc.objectPath = (objectPath.empty() ? "" : objectPath + "/") + "tracks[" + std::to_string(i) + "]";
      animjson::CheckObject(t, tc, {"path", "property", "offset", "interpolation", "keys"});

      std::string path;
      animjson::Optional(t, "path", tc, [&](const nlohmann::json& v) {
        path = animjson::String(v, tc);
        if (!ValidPath(path)) tc.Fail("'" + path + "' is not a child path like \"Model/Hips/LegL\"");
      });

      AnimProperty first = AnimProperty::PositionX;
      int components = 1;
      // Required fields are looked up directly, since Optional passes over a missing key in
      // silence. The field name is set first so that the error carries it.
      tc.field = "property";
      auto prop = t.find("property");
      if (prop == t.end()) tc.Fail("missing");
      const std::string propName = animjson::String(*prop, tc);
      if (!ParseProperty(propName, first, components)) tc.Fail("unknown property '" + propName + "'");
      const bool isActive = first == AnimProperty::Active;

      bool offset = false;
      animjson::Optional(t, "offset", tc, [&](const nlohmann::json& v) {
        offset = animjson::Boolean(v, tc);
        if (offset && isActive) tc.Fail("an on/off track cannot be an offset");
      });

      // An on/off value cannot be blended, so it defaults to step and refuses "linear" below.
      auto mode = isActive ? AnimationCurve::Interpolation::Step : AnimationCurve::Interpolation::Linear;
      animjson::Optional(t, "interpolation", tc, [&](const nlohmann::json& v) {
        const std::string s = animjson::String(v, tc);
        if (s == "step")
          mode = AnimationCurve::Interpolation::Step;
        else if (s == "linear" && !isActive)
          mode = AnimationCurve::Interpolation::Linear;
        else
          tc.Fail(isActive ? "on/off tracks are always \"step\"" : "expected \"linear\" or \"step\", got '" + s + "'");
      });

      tc.field = "keys";
      auto keysIt = t.find("keys");
      if (keysIt == t.end()) tc.Fail("missing");
      const nlohmann::json& keys = *keysIt;
      if (!keys.is_array() || keys.empty()) tc.Fail("expected a non-empty array of keys");
      // One key list per component: the key [0.5, 1, 2, 3] adds (0.5, 1) to x, (0.5, 2) to y and
      // (0.5, 3) to z.
      std::vector<std::vector<Keyframe>> perComponent(components);
      float previous = 0;
      for (size_t k = 0; k < keys.size(); ++k) {
        tc.field = "keys[" + std::to_string(k) + "]";
        const nlohmann::json& key = keys[k];
        if (!key.is_array() || key.size() != size_t(components + 1))
          tc.Fail(components == 1 ? "expected [time, value]" : "expected [time, x, y, z]");
        float numbers[4] = {};
        for (int c = 0; c <= components; ++c) numbers[c] = detail::ReadNumber(key[size_t(c)], tc);
        const float time = numbers[0];
        if (time < 0) tc.Fail("key times start at 0");
        // Equal times are allowed, so two keys may share one moment.
        if (k > 0 && time < previous) tc.Fail("key times must not go backwards");
        previous = time;
        for (int c = 0; c < components; ++c) perComponent[c].push_back({time, numbers[c + 1]});
      }
      lastTime = std::max(lastTime, previous);
      // The small tolerance absorbs rounding: with length 1, a key at 1.00005 passes and one at
      // 1.001 fails.
      if (explicitLength > 0 && previous > explicitLength + 1e-4f) tc.Fail("a key lies after the clip length");
      // Compared per component, so "localPosition" clashes with an earlier "localPosition.y" on
      // the same path. This runs before the new tracks are added, otherwise they would clash with
      // themselves.
      for (int c = 0; c < components; ++c)
        for (const AnimTrack& other : clip.tracks)
          if (other.path == path && other.property == AnimProperty(int(first) + c)) {
            tc.field = "property";
            tc.Fail("a second track for '" + propName + "' of '" + path + "'");
          }
      for (int c = 0; c < components; ++c) {
        AnimTrack track;
        track.path = path;
        track.property = AnimProperty(int(first) + c);
        track.offset = offset;
        track.curve = AnimationCurve(std::move(perComponent[c]), mode);
        clip.tracks.push_back(std::move(track));
      }
    }
  });

  animjson::Optional(j, "events", ctx, [&](const nlohmann::json& list) {
    if (!list.is_array()) ctx.Fail("expected an array of events");
    for (size_t i = 0; i < list.size(); ++i) {
      ReadContext ec;
      ec.file = file;
      ec.objectPath = (objectPath.empty() ? "" : objectPath + "/") + "events[" + std::to_string(i) + "]";
      const nlohmann::json& e = list[i];
      animjson::CheckObject(e, ec, {"time", "function", "arg"});
      AnimEvent event;
      ec.field = "time";
      if (!e.contains("time")) ec.Fail("missing");
      event.time = animjson::Number(e["time"], ec);
      if (event.time < 0) ec.Fail("event times start at 0");
      // Same tolerance as for keys.
      if (explicitLength > 0 && event.time > explicitLength + 1e-4f) ec.Fail("the event lies after the clip length");
      ec.field = "function";
      if (!e.contains("function")) ec.Fail("missing");
      event.function = animjson::String(e["function"], ec);
      if (event.function.empty()) ec.Fail("an event needs an operation name");
      animjson::Optional(e, "arg", ec, [&](const nlohmann::json& v) { event.arg = ReadArg(v, ec); });
      lastTime = std::max(lastTime, event.time);
      clip.events.push_back(std::move(event));
    }
  });
  // Unlike keys, events may be listed in any order. The stable sort keeps file order among events
  // at the same time.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });

  // With no given length, keys ending at 0.8 and an event at 1.2 make a clip of 1.2 seconds. The
  // next line also lifts a given length that is too short, such as 0.01.
  clip.length = explicitLength > 0 ? explicitLength : std::max(lastTime, kMinLength);
  if (clip.length < kMinLength) clip.length = kMinLength;
  return clip;
}

std::string AnimationClip::FilePath(std::string_view name) {
  return AnimContentRoot::AnimFile("clips/" + std::string(name), ".clip.json");
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
  // Checked before the path is built, so a name containing ".." never reaches the file system.
  if (!AnimContentRoot::IsValidName(name))
    throw ContentError(AnimContentRoot::AnimFile("clips", ""), "", "",
                       "'" + std::string(name) + "' is not a usable clip name");
  const std::string file = FilePath(name);
  auto& cache = Cache();
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  const nlohmann::json j = animjson::ReadFile(file);
  auto clip = std::make_shared<const AnimationClip>(FromJson(j, std::string(name), file, ""));
  // Reached only after a successful parse; a file that failed is read afresh at the next Load.
  cache.emplace(file, clip);
  return clip;
}

// Clips still held through their shared pointers stay alive; later loads read the files again.
void AnimationClip::ClearCache() { Cache().clear(); }

}  // namespace fr

/*
 * Holds the layer names, the matrix of colliding layers and gravity, either built in or read from
 * JSON. Load starts from the built-in values and either returns a complete object or throws, so
 * half-read settings never get out. Current loads physics.json on first use, unless SetCurrent has
 * already filled the slot, and keeps the result. If that load fails, the built-in settings take
 * its place and the error is kept for LoadFailure.
 */
#include "platform/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/content/ContentPaths.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

PhysicsSettings::PhysicsSettings() {
  // All bits set: every layer collides with every other until a pair is switched off.
  collisionMatrix.fill(0xffffffffu);
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them,
  // layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layerNames[size_t(i)] == name) return i;
  return -1;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (collisionMatrix[size_t(a)] >> b) & 1u;
}

// Both rows are written because LayersCollide reads only row a. Switching off 9 and 10 clears bit
// 10 of row 9 and bit 9 of row 10.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (collide) {
    collisionMatrix[size_t(a)] |= 1u << b;
    collisionMatrix[size_t(b)] |= 1u << a;
  } else {
    collisionMatrix[size_t(a)] &= ~(1u << b);
    collisionMatrix[size_t(b)] &= ~(1u << a);
  }
}

PhysicsSettings PhysicsSettings::Load(const std::filesystem::path& file) {
  const std::string shown = ContentPaths::Display(file);
  const std::string text = ContentPaths::ReadText(file);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(shown, "", "", std::string("not valid JSON: ") + e.what());
  }
  if (!j.is_object()) throw ContentError(shown, "", "", "expected an object");
  static const std::set<std::string> kKeys = {"layers", "noCollision", "gravity"};
  for (const auto& [key, value] : j.items())
    if (!kKeys.count(key)) throw ContentError(shown, "", key, "unknown setting");

  PhysicsSettings s;
  // Layers are read before noCollision, whose pairs may use the names set here.
  if (j.contains("layers")) {
    const auto& layers = j["layers"];
    if (!layers.is_object()) throw ContentError(shown, "", "layers", "expected an object of layer name: index");
    const PhysicsSettings builtIn;
    for (const auto& [name, index] : layers.items()) {
      const std::string field = "layers." + name;
      if (!index.is_number_integer()) throw ContentError(shown, "", field, "expected a layer index 0..31");
      ReadContext ctx{shown, "", field, nullptr};
      const int i = detail::ReadInt(index, ctx);
      if (i < 0 || i >= kLayerCount)
        throw ContentError(shown, "", field, "layer index " + std::to_string(i) + " is not 0..31");
      if (name.empty()) throw ContentError(shown, "", field, "a layer needs a name");
      const std::string& current = s.layerNames[size_t(i)];
      // A built-in name may be replaced, but not one this file has given. "Lava": 4 replaces
      // "Water"; a further "Mud": 4 then finds "Lava", which is not the built-in name, and fails.
      if (!current.empty() && current != name && builtIn.layerNames[size_t(i)] != current)
        throw ContentError(shown, "", field, "layer " + std::to_string(i) + " is already named '" + current + "'");
      if (const int other = s.NameToLayer(name); other >= 0 && other != i)
        throw ContentError(shown, "", field, "the name is already used by layer " + std::to_string(other));
      s.layerNames[size_t(i)] = name;
    }
  }
  if (j.contains("noCollision")) {
    const auto& pairs = j["noCollision"];
    if (!pairs.is_array()) throw ContentError(shown, "", "noCollision", "expected a list of [layer, layer] pairs");
    for (size_t k = 0; k < pairs.size(); ++k) {
      const std::string field = "noCollision[" + std::to_string(k) + "]";
      const auto& pair = pairs[k];
      if (!pair.is_array() || pair.size() != 2) throw ContentError(shown, "", field, "expected [layer, layer]");
      int ends[2];
      for (size_t e = 0; e < 2; ++e) {
        if (pair[e].is_string()) {
          ends[e] = s.NameToLayer(pair[e].get<std::string>());
          if (ends[e] < 0) throw ContentError(shown, "", field, "unknown layer '" + pair[e].get<std::string>() + "'");
        } else if (pair[e].is_number_integer() && pair[e].is_number_unsigned() &&
                   pair[e].get<uint64_t>() < kLayerCount) {
          // The parser stores non-negative integers as unsigned, so the tests above have already
          // turned away -1, and the range was checked in 64 bits before this narrowing.
          ends[e] = int(pair[e].get<uint64_t>());
        } else {
          throw ContentError(shown, "", field, "expected a layer name or index 0..31");
        }
      }
      s.SetLayersCollide(ends[0], ends[1], false);
    }
  }
  if (j.contains("gravity")) {
    const auto& g = j["gravity"];
    if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number())
      throw ContentError(shown, "", "gravity", "expected [x, y, z]");
    ReadContext ctx{shown, "", "gravity", nullptr};
    // Fills three floats in a row starting at x, so y and z must follow it directly in Vec3.
    detail::ReadFloats(g, &s.gravity.x, 3, ctx, "[x, y, z]");
  }
  return s;
}

namespace {
std::optional<PhysicsSettings>& CurrentSlot() {
  static std::optional<PhysicsSettings> current;
  return current;
}
std::optional<ContentError>& FailureSlot() {
  static std::optional<ContentError> failure;
  return failure;
}
}  // namespace

const PhysicsSettings& PhysicsSettings::Current() {
  auto& slot = CurrentSlot();
  if (!slot) {
    const std::filesystem::path file = ContentPaths::Root() / "physics.json";
    try {
      slot = Load(file);
    } catch (const ContentError& e) {
      Log::Error(std::string("Physics settings: ") + e.what() + "; using the built-in layers only");
      FailureSlot() = e;
      FailureSlot()->MarkSharedCause();
      // Filling the slot after a failure too means a broken file is read and logged once, not on
      // each call.
      slot = PhysicsSettings();
    }
  }
  return *slot;
}

void PhysicsSettings::SetCurrent(PhysicsSettings settings) {
  CurrentSlot() = std::move(settings);
  // An old load error must not be blamed for names missing from the new settings.
  FailureSlot().reset();
}

// Loads nothing itself, so it is also null before the first Current call. The pointer is good
// until SetCurrent clears the slot.
const ContentError* PhysicsSettings::LoadFailure() { return FailureSlot() ? &*FailureSlot() : nullptr; }

}  // namespace fr

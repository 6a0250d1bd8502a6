/*
 * Turns layer names and numbers into bit masks, looking names up in the current physics settings.
 * The codec settles the outer form of a content value and leaves single layers to ReadLayerBits.
 * Bits are gathered unsigned, so layer 31 can be shifted in, and are stored as int at the end.
 */
#include "platform/physics/LayerMask.h"

#include "platform/physics/PhysicsSettings.h"

namespace fr {

int LayerMask::NameToLayer(std::string_view name) { return PhysicsSettings::Current().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= PhysicsSettings::kLayerCount) return {};
  return PhysicsSettings::Current().layerNames[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (std::string_view n : names)
    if (const int layer = NameToLayer(n); layer >= 0) bits |= 1u << layer;
  return int(bits);
}

namespace {
uint32_t ReadLayerBits(const nlohmann::json& j, ReadContext& ctx) {
  if (j.is_number_integer()) {
    const int layer = detail::ReadInt(j, ctx);
    if (layer < 0 || layer >= PhysicsSettings::kLayerCount)
      ctx.Fail("layer " + std::to_string(layer) + " is not 0..31");
    return 1u << layer;
  }
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    const int layer = LayerMask::NameToLayer(name);
    // NameToLayer has already made the settings load, so LoadFailure is up to date by now.
    if (layer < 0) {
      // With physics.json broken the layer names are the built-in ones: its error is the cause.
      if (const ContentError* cause = PhysicsSettings::LoadFailure()) throw *cause;
      ctx.Fail("unknown layer '" + name + "'");
    }
    return 1u << layer;
  }
  ctx.Fail("expected a layer name or number, got " + std::string(j.type_name()));
}
}  // namespace

// A bare number is the bits, but a number inside a list is a layer index: 9 means layers 0 and 3,
// while [9] gives 1 << 9 = 512. An empty list gives an empty mask.
void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, ReadContext& ctx) {
  if (j.is_number_integer()) {
    out.value = j.get<int>();  // the bits themselves
    return;
  }
  if (j.is_string()) {
    out.value = int(ReadLayerBits(j, ctx));
    return;
  }
  if (!j.is_array())
    ctx.Fail("expected a layer mask (bits, a layer name or a list of layers), got " + std::string(j.type_name()));
  uint32_t bits = 0;
  for (const auto& item : j) bits |= ReadLayerBits(item, ctx);
  out.value = int(bits);
}

}  // namespace fr

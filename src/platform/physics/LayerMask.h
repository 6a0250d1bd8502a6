#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace fr {

/// A set of layers as bits (bit n = layer n), the filter of rays and overlaps. Converts to and
/// from int, so masks combine with | and pass straight to Physics queries. Content may write a
/// mask as its bits (a number), one layer name, or a list of layer names and layer numbers:
/// "Ground", ["Ground", "Obstacle"], [9, 10].
struct LayerMask {
  int value = 0;

  LayerMask() = default;
  LayerMask(int bits) : value(bits) {}
  operator int() const { return value; }

  /// Index of the named layer from the project's physics settings, or -1.
  static int NameToLayer(std::string_view name);
  /// Name of layer 0..31, empty when unnamed.
  static std::string LayerToName(int layer);
  /// Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& out, ReadContext& ctx);
  static void Copy(LayerMask& d, const LayerMask& s, const CloneContext&) { d = s; }
};

}  // namespace fr

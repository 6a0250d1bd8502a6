#pragma once
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

/// A field naming an animation controller in content ("Runner" for
/// content/anim/Runner.controller.json). Reading the field loads the controller, so a scene or
/// prefab that names a missing or broken controller fails its own load; copies share it.
struct AnimatorControllerAsset {
  std::string name;
  std::shared_ptr<const AnimatorController> controller;

  explicit operator bool() const { return controller != nullptr; }
};

/// Content gives the controller's name as a string ("" or null: none).
template <>
struct FieldCodec<AnimatorControllerAsset> {
  static void Read(const nlohmann::json& j, AnimatorControllerAsset& out, ReadContext& ctx);
  static void Copy(AnimatorControllerAsset& d, const AnimatorControllerAsset& s, const CloneContext&) { d = s; }
};

}  // namespace fr

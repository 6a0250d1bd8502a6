/*
 * Turns a controller name from content into a loaded, shared controller, reporting unusable values
 * through the read context.
 */
#include "platform/anim/AnimatorControllerAsset.h"

#include "platform/anim/AnimContentRoot.h"

namespace fr {

void FieldCodec<AnimatorControllerAsset>::Read(const nlohmann::json& j, AnimatorControllerAsset& out,
                                               ReadContext& ctx) {
  // Cleared first, so null or "" drops any controller `out` held before.
  out = {};
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("expected an animation controller name, got " + std::string(j.type_name()));
  const std::string name = j.get<std::string>();
  if (name.empty()) return;
  if (!AnimContentRoot::IsValidName(name)) ctx.Fail("'" + name + "' is not a usable controller name");
  // Load throws for a missing file too; asking first reports it through `ctx`, with the path.
  if (!AnimatorController::Exists(name))
    ctx.Fail("no animation controller '" + name + "' (" + AnimatorController::FilePath(name) + ")");
  out.name = name;
  out.controller = AnimatorController::Load(name);  // a broken controller file names itself
}

}  // namespace fr

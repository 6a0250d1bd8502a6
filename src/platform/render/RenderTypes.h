#pragma once

namespace fr {

/// Registers the drawing components with the type registry: "Camera", "Light",
/// "MeshRenderer" and "SceneRenderSettings" with their fields (code names as in the headers).
/// Safe to call more than once.
void RegisterRenderTypes();

}  // namespace fr

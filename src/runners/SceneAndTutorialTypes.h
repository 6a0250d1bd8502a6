#pragma once

namespace fr {

/// Registers the scene look (camera and fog colour, light, quality, placeholder meshes) and
/// the input and tutorial components: swipe recogniser, tutorial volumes, hint and help
/// panels, debug overlay. (The rival and the giant register with the runners, RunnerTypes.)
void RegisterSceneAndTutorialTypes();

}  // namespace fr

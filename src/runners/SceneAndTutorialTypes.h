#pragma once

namespace fr {

/// Registers the scene look (camera and fog colour, light, quality, placeholder meshes) and
/// the input and tutorial components: swipe recogniser, tutorial volumes, hint and help
/// panels, debug overlay. (The rival and the giant themselves register with the runners.)
void RegisterRivalTypes();

}  // namespace fr

#pragma once

namespace fr {

/// Registers the advertising and remote-configuration component types (and the video player
/// they use) so the first scene and the pages can name them.
void RegisterAdsTypes();

}  // namespace fr

#pragma once
#include "ads/AdsEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class RawImage;
class VideoPlayer;

/// A looping mini cross-promotion video tile on a page (menu, complete or fail). Each time it is
/// shown it checks its gates (a downloaded video; on the complete and fail pages not before
/// MiniAdStartFrmTime seconds of the first session; on the menu not before session
/// MiniAdStartFrmSession) and plays the next downloaded video, looping; otherwise it hides.
class MiniVideoAdController : public Component {
 public:
  static inline Ref<MiniVideoAdController> _instance;
  Ref<RawImage> m_rawImage;  ///< the tile's picture, showing the video
  Ref<VideoPlayer> m_videoPlayer;
  PageType currentPageType = PageType::Menu;  ///< the page the tile sits on: Menu, LC or LF
  int MiniGameAdIndexToShow = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Advertisementgamesbuttonclicked();
};

}  // namespace fr

#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class CanvasImage;
class RawImage;

/// The full-screen menu ad: an image with a link, opened by the ad manager on chosen pages.
class MenuAdPageHandler : public Component {
 public:
  Ref<RawImage> MenuAdImg;     ///< faded in when the page shows (usually the picture itself)
  Ref<RawImage> MenuAdImgNew;  ///< the picture showing the menu-ad image
  Ref<GameObject> CloseBtn;
  static inline Ref<MenuAdPageHandler> instance;
  int OpenedMenuAdIndex = -1;
  /// The picture on `MenuAdImgNew` (set by the ad manager before Open).
  std::shared_ptr<CanvasImage> menuAdPicture;

  /// Puts `picture` on the page's picture object (the menu ad to show next).
  void SetPicture(std::shared_ptr<CanvasImage> picture);

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void showMenuAd();
  void Close();
  void MenuAdClick();
};

}  // namespace fr

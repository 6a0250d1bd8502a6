#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace fr {

class CanvasImage;

/// A downloaded picture shown on an interface object (menu-ad image, more-games tile, video
/// frame): the object's Image draws it when one is set.
class AdPicture : public Component {
 public:
  std::shared_ptr<CanvasImage> picture;

  /// The object's AdPicture, added when it has none.
  static AdPicture& On(GameObject& object);
};

}  // namespace fr

#pragma once
#include <string>
#include <vector>

#include "ads/AdsEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class RawImage;

/// An image tile showing one more-games entry (when the configuration switches them on and its
/// picture has arrived; otherwise it hides). A tap opens the entry's store link.
class Internaladvertisement : public Component {
 public:
  Ref<RawImage> Gameimage;
  Games Advertisementgames = Games::Game1;  ///< which more-games entry this tile shows
  std::vector<std::string> Gamenavigationlinks{5};
  int Gameindexvalue = 0;

  void OnEnable() override;
  void Advertisementgamesbuttonclicked();
};

}  // namespace fr

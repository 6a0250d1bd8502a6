#pragma once
#include <string>

#include "platform/core/Component.h"

namespace fr {

/// A bare start page: play loads the loading scene (build position 2); PP opens the privacy
/// policy document in the system browser.
class playmenu : public Component {
 public:
  /// Address of the privacy-policy document (a setting of the content).
  std::string privacyPolicyDocument;

  void play();
  void PP();
};

}  // namespace fr

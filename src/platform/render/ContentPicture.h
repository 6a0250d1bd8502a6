#pragma once
#include <string>

#include "platform/core/Component.h"

namespace fr {

/// Puts a picture of the content folder (a PNG, `file` relative to the content root, e.g.
/// "icons/flockrun-512.png") into the RawImage of its object when it wakes: the game's own art
/// on a page (the splash's mark). A missing or unreadable file is logged as an error and the
/// picture stays empty.
class ContentPicture : public Component {
 public:
  std::string file;

  void Awake() override;
  /// Reads `file` into the RawImage now; false (and an error line) when it cannot.
  bool Load();
};

}  // namespace fr

#pragma once
#include "platform/core/Component.h"

namespace fr {

/// Picks the engine's quality level from the device's graphics memory when it starts.
class QualitySettingsInGame : public Component {
 public:
  void Start() override;
  /// The level for `megabytes` of graphics memory: 0 up to 1024, 1 up to 2048, 2 above.
  static int LevelForMemory(int megabytes);
};

}  // namespace fr

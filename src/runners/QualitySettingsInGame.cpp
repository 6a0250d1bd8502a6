/*
 * Chooses one of three quality levels once, at start; both limits belong to the lower level, so
 * 2048 MB gives 1 and 2049 gives 2.
 */
#include "runners/QualitySettingsInGame.h"

#include "platform/render/Graphics.h"
#include "platform/render/Quality.h"

namespace fr {

int QualitySettingsInGame::LevelForMemory(int megabytes) {
  if (megabytes <= 1024) return 0;
  if (megabytes > 2048) return 2;
  return 1;
}

void QualitySettingsInGame::Start() { Quality::SetLevel(LevelForMemory(Graphics::MemorySizeMB())); }

}  // namespace fr

/*
 * Runs the wait as a coroutine, so Start returns at once instead of blocking.
 */
#include "level/LoadingHandler.h"

#include "platform/content/SceneManager.h"

namespace fr {

void LoadingHandler::Start() { StartCoroutine(OpenGameScene()); }

Routine LoadingHandler::OpenGameScene() {
  co_await Seconds(1.0f);
  SceneManager::LoadScene("InGameFinal");
}

}  // namespace fr

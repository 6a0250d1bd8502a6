#include "level/UIManager.h"

namespace fr {

bool UIManager::GameStarted() { return Instance && Instance->IsGameStarted; }

void UIManager::Awake() { Instance = this; }

}  // namespace fr

/*
 * Two button handlers that pass straight to the scene manager and the platform.
 */
#include "menus/playmenu.h"

#include "platform/content/SceneManager.h"
#include "platform/services/Application.h"

namespace fr {

void playmenu::play() { SceneManager::LoadScene(2); }

void playmenu::PP() { Application::OpenURL(privacyPolicyDocument); }

}  // namespace fr

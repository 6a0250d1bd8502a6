#pragma once
// The in-level interface of the game scene and the settings page prefab, for gen_content.
#include <nlohmann/json.hpp>

namespace gen {

using J = nlohmann::ordered_json;

/// The game scene's "UI" object: the play-area canvases (level number, counter, "+N", star
/// bar and icons, help boxes, joystick, start, skip, retry, settings and pause controls), the
/// pause menu with its confirmation pop-up, the target pop-up, the skip notice, the end view,
/// and the UIManager that binds them.
J InGameUi();

/// resources/UI/SettingsPage.json: the settings page on its own canvas, with the six switch
/// indicators and its buttons bound to the SettingsPageHandler on the prefab's root.
J SettingsPagePrefab();

/// The loading scene: a "LOADING" canvas and the LoadingHandler that opens the game scene.
J LoadingScene();

}  // namespace gen

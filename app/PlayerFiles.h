#pragma once
#include <filesystem>
#include <optional>

#include "platform/render/Window.h"

namespace fr {

class RenderBackend;

/// The desktop's own files in the data folder, beside (never inside) the game's progress store:
///   window.json           the window's place, size and full-screen state, restored next run
///   screenshots/*.png     what F12 wrote
/// The window file is read loosely: a missing, unreadable or odd file just means "no saved
/// window" (the defaults apply), as a player editing it by hand would expect.
std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& dataDir);
/// Writes window.json; false (logged) when it cannot.
bool SaveWindowPlacement(const std::filesystem::path& dataDir, const WindowPlacement& placement);

/// Writes the frame just drawn to screenshots/flockrun-YYYYMMDD-HHMMSS[-N].png in the data
/// folder and returns the file, or nothing (logged) when it cannot.
std::optional<std::filesystem::path> WriteScreenshot(RenderBackend& backend, const std::filesystem::path& dataDir);

}  // namespace fr

#pragma once

namespace fr {

/// Registers the components of saved progress and sound ("SoundManager",
/// "SettingsPageHandler") and, until the level code has its own, the in-level interface
/// ("UIManager"). Safe to call more than once.
void RegisterProgressTypes();

}  // namespace fr

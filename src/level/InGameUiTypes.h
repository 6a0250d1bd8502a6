#pragma once

namespace fr {

/// Registers the in-level interface's own small components (the loading scene's handler).
void RegisterInGameUiTypes();

}  // namespace fr

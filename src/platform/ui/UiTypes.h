#pragma once

namespace fr {

/// Registers the interface widget types (Text, Image) with the type registry.
void RegisterUiTypes();

}  // namespace fr

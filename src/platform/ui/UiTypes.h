#pragma once

namespace fr {

/// Registers the interface widget types (Text, Image, RawImage, Button, Canvas) with the type registry.
void RegisterUiTypes();

}  // namespace fr

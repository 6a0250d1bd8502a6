/*
 * Registers LoadingHandler with the type registry under its own name.
 */
#include "level/InGameUiTypes.h"

#include "level/LoadingHandler.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

void RegisterInGameUiTypes() { Reflect<LoadingHandler>("LoadingHandler"); }

}  // namespace fr

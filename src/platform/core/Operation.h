#pragma once
#include <string>
#include <variant>

namespace fr {

/// The optional argument of an operation called by name (button bindings, animation events,
/// delayed calls): nothing, an int, a float, a bool or a string.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace fr

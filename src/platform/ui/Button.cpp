/*
 * Carries out a click: shows the listed objects, then sends the named operation with an argument
 * parsed from text according to its kind.
 */
#include "platform/ui/Button.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fr {

OpArg Button::Argument() const {
  if (argKind.empty()) return {};
  if (argKind == "string") return argument;
  if (argKind == "bool" && (argument == "true" || argument == "false")) return argument == "true";
  const char* begin = argument.c_str();
  char* end = nullptr;
  if (argKind == "int") {
    long v = std::strtol(begin, &end, 10);
    // An empty text leaves `end` at `begin`, and "12px" stops at the p; both fall through to the
    // error and yield an empty argument.
    if (end != begin && *end == 0) return static_cast<int>(v);
  } else if (argKind == "float") {
    float v = std::strtof(begin, &end);
    if (end != begin && *end == 0) return v;
  }
  Log::Error(
      "Button '" + gameObject().Path() + "': argument '" + argument + "' is not a " +
      (argKind == "int" || argKind == "float" || argKind == "bool" ? argKind : "known kind ('" + argKind + "')"));
  return {};
}

void Button::Click() {
  if (!interactable) return;
  // Runs before the `onClick` check, so a button without an operation can still reveal objects.
  for (const Ref<GameObject>& o : showOnClick)
    if (GameObject* g = o.Get()) g->SetActive(true);
  if (onClick.empty()) return;
  GameObject* t = target ? target.Get() : &gameObject();
  if (!t->SendMessage(onClick, Argument()))
    Log::Error("Button '" + gameObject().Path() + "': no operation '" + onClick + "'");
}

}  // namespace fr

#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fr {

void Button::Click() {
  if (!interactable || onClick.empty()) return;
  GameObject* t = target ? target.Get() : &gameObject();
  if (!t->SendMessage(onClick)) Log::Error("Button '" + gameObject().Path() + "': no operation '" + onClick + "'");
}

}  // namespace fr

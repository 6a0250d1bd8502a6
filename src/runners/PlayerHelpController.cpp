/*
 * Registers the panel for global access and then hides it. Setting the text and showing the panel
 * are separate steps, so callers need both.
 */
#include "runners/PlayerHelpController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace fr {

void PlayerHelpController::Awake() {
  Instance = this;
  gameObject().SetActive(false);
}

void PlayerHelpController::OnDestroy() {
  // Another panel may have registered since; its entry must survive this one's removal.
  if (Instance.Get() == this) Instance.Reset();
}

void PlayerHelpController::SetHelpText(const std::string& desc) {
  if (Text* t = HelpDesc.Get()) t->text = desc;
}

void PlayerHelpController::ActivateHelpText() { gameObject().SetActive(true); }

void PlayerHelpController::HideHelpText() { gameObject().SetActive(false); }

}  // namespace fr

/*
 * Publishes the hint panel and finds its animator and text on waking.
 */
#include "runners/HintController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace fr {

void HintController::Awake() {
  Instance = this;
  textAnimator = GetComponent<Animator>();
  const auto& kids = gameObject().children();
  if (kids.size() >= 2) text = kids[1]->GetComponent<Text>();
  if (!text) Log::Error("HintController: '" + gameObject().Path() + "' needs a text on its second child");
}

void HintController::OnDestroy() {
  // Clears the shared reference only if it still points here, so a newer panel's registration
  // survives.
  if (Instance.Get() == this) Instance.Reset();
}

}  // namespace fr

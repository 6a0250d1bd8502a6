/*
 * Swaps an intact pane for its shatter effect by toggling two linked objects, either of which may
 * be unset.
 */
#include "runners/BreakableGlass.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace fr {

void BreakableGlass::Awake() {
  if (GameObject* fx = _effect.Get()) fx->SetActive(false);
}

void BreakableGlass::OnTriggerEnter(Collider&) {
  if (GameObject* fx = _effect.Get()) fx->SetActive(true);
  if (MeshRenderer* pane = _renderer.Get()) pane->SetEnabled(false);
}

}  // namespace fr

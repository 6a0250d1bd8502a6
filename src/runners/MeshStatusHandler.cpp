/*
 * Hides the object's own mesh at start, if it has one.
 */
#include "runners/MeshStatusHandler.h"

#include "platform/render/MeshRenderer.h"

namespace fr {

void MeshStatusHandler::Start() {
  if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

}  // namespace fr

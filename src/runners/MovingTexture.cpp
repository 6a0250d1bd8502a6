/*
 * Looks up the renderer once at start and adds the same offset to its material every frame,
 * skipping the step while there is no renderer.
 */
#include "runners/MovingTexture.h"

#include "platform/render/MeshRenderer.h"

namespace fr {

void MovingTexture::Start() { rendererer = GetComponent<MeshRenderer>(); }

void MovingTexture::Update() {
  if (MeshRenderer* r = rendererer.Get()) r->materialOffset += moveDirection;
}

}  // namespace fr

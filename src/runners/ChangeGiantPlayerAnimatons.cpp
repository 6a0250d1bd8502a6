#include "runners/ChangeGiantPlayerAnimatons.h"

#include "runners/GiantPlayerScript.h"

namespace fr {

void ChangeGiantPlayerAnimatons::Start() { GiantPlayerScriptRef = GetComponentInParent<GiantPlayerScript>(); }

void ChangeGiantPlayerAnimatons::AnimEnd() {
  if (GiantPlayerScript* g = GiantPlayerScriptRef.Get()) g->ChangeAnimation();
}

}  // namespace fr

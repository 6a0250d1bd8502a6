/*
 * Passes animation ends from a giant's model to the GiantPlayerScript that Start finds through the
 * parents; without one, both calls do nothing.
 */
#include "runners/ChangeGiantPlayerAnimatons.h"

#include "runners/GiantPlayerScript.h"

namespace fr {

void ChangeGiantPlayerAnimatons::Start() { GiantPlayerScriptRef = GetComponentInParent<GiantPlayerScript>(); }

void ChangeGiantPlayerAnimatons::AnimEnd() {
  if (GiantPlayerScript* g = GiantPlayerScriptRef.Get()) g->ChangeAnimation();
}

void ChangeGiantPlayerAnimatons::GiantIdelFinish() {
  if (GiantPlayerScript* giant = GiantPlayerScriptRef.Get()) giant->GiantIdelFinish();
}

}  // namespace fr

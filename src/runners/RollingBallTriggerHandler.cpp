/*
 * Releases the linked ball by setting the flag its physics step waits for, then retires the
 * volume. The volume is spent even when no ball is linked.
 */
#include "runners/RollingBallTriggerHandler.h"

#include "platform/physics/Collider.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerScript.h"
#include "runners/RollingBallHandler.h"

namespace fr {

void RollingBallTriggerHandler::Start() { IsReadyToCollide = true; }

void RollingBallTriggerHandler::OnTriggerEnter(Collider& other) {
  if (!IsReadyToCollide) return;
  PlayerScript* runner = PlayerAttachTrigger::LiveCrowdRunner(other.gameObject());
  if (!runner) return;
  player = runner;
  // Cleared only for a live crowd runner, so rivals and dead runners passing through do not use up
  // the release.
  IsReadyToCollide = false;
  if (RollingBallHandler* ball = RollingBallHandlerRef.Get()) ball->canMove = true;
  gameObject().SetActive(false);
}

}  // namespace fr

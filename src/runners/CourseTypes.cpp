/*
 * Binds course component classes to the text names under which the type registry knows them. One
 * function holds a chain per class: Reflect names the class, Field pairs a string with a data
 * member, and Op pairs a string with a method. The strings are independent of the C++ identifiers,
 * so the compiler does not notice when the two drift apart. Taking a member's address needs the
 * full class, which is why each component's header is included here.
 */
#include "runners/CourseTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "runners/BombHandler.h"
#include "runners/BoxUpHandler.h"
#include "runners/Box_Blast_Handler.h"
#include "runners/Box_Destroy_Handler.h"
#include "runners/BreakableGlass.h"
#include "runners/CoinsPackController.h"
#include "runners/CoinsPackStatusTrigger.h"
#include "runners/EdgeWall.h"
#include "runners/GiantPlayerBlastTrigger.h"
#include "runners/LeftCollideHandler.h"
#include "runners/MovingTexture.h"
#include "runners/Obstacles.h"
#include "runners/PingPongMove.h"
#include "runners/PlayerBlastTrigger.h"
#include "runners/PlayerDestroyObj.h"
#include "runners/PlayerDieTrigger.h"
#include "runners/PlayerScript.h"
#include "runners/RightCollideHandler.h"
#include "runners/RollingBallHandler.h"
#include "runners/RollingBallTriggerHandler.h"
#include "runners/RotateCoin.h"
#include "runners/RotateStar.h"
#include "runners/Rotator.h"
#include "runners/SideFall.h"

namespace fr {

// Adding a component takes its include above and a chain here; adding a field takes one more Field
// call. Members left out of a chain, such as the private occupants of LeftCollideHandler, stay
// unknown to the registry.
void RegisterCourseTypes() {
  Reflect<Obstacles>("Obstacles").Field("player", &Obstacles::player).Field("obstaclesType", &Obstacles::obstaclesType);
  // The two side volumes register a bare name, which is enough to make the type known when it has
  // no fields to expose.
  Reflect<LeftCollideHandler>("LeftCollideHandler");
  Reflect<RightCollideHandler>("RightCollideHandler");
  Reflect<SideFall>("SideFall").Field("player", &SideFall::player);
  Reflect<EdgeWall>("EdgeWall").Field("player", &EdgeWall::player);

  // resetTime goes in through Op because it is a method; the two box handlers below do the same.
  Reflect<BombHandler>("BombHandler")
      .Field("player", &BombHandler::player)
      .Field("layerToBlast", &BombHandler::layerToBlast)
      .Op("resetTime", &BombHandler::resetTime);
  Reflect<Box_Blast_Handler>("Box_Blast_Handler")
      .Field("player", &Box_Blast_Handler::player)
      .Field("layerToBlast", &Box_Blast_Handler::layerToBlast)
      .Field("IsReadyToCollide", &Box_Blast_Handler::IsReadyToCollide)
      .Field("forceDirection", &Box_Blast_Handler::forceDirection)
      .Op("resetTime", &Box_Blast_Handler::resetTime);
  // Carries the same strings as Box_Blast_Handler. They do not clash because each chain belongs to
  // its own class, but every pointer must name this class, so take care when copying a block.
  Reflect<Box_Destroy_Handler>("Box_Destroy_Handler")
      .Field("player", &Box_Destroy_Handler::player)
      .Field("layerToBlast", &Box_Destroy_Handler::layerToBlast)
      .Field("IsReadyToCollide", &Box_Destroy_Handler::IsReadyToCollide)
      .Field("forceDirection", &Box_Destroy_Handler::forceDirection)
      .Op("resetTime", &Box_Destroy_Handler::resetTime);
  // Differs from the two box chains above: it has MainObj, but no layerToBlast and no resetTime.
  Reflect<BoxUpHandler>("BoxUpHandler")
      .Field("player", &BoxUpHandler::player)
      .Field("IsReadyToCollide", &BoxUpHandler::IsReadyToCollide)
      .Field("forceDirection", &BoxUpHandler::forceDirection)
      .Field("MainObj", &BoxUpHandler::MainObj);

  Reflect<RollingBallHandler>("RollingBallHandler")
      .Field("canMove", &RollingBallHandler::canMove)
      .Field("MoveSpeed", &RollingBallHandler::MoveSpeed)
      .Field("BallRotateSpeed", &RollingBallHandler::BallRotateSpeed)
      .Field("VisibleBall", &RollingBallHandler::VisibleBall);
  // RollingBallHandlerRef is the link from the trigger to a ball, while the ball's own settings
  // are registered separately on RollingBallHandler.
  Reflect<RollingBallTriggerHandler>("RollingBallTriggerHandler")
      .Field("player", &RollingBallTriggerHandler::player)
      .Field("IsReadyToCollide", &RollingBallTriggerHandler::IsReadyToCollide)
      .Field("forceDirection", &RollingBallTriggerHandler::forceDirection)
      .Field("RollingBallHandlerRef", &RollingBallTriggerHandler::RollingBallHandlerRef);
  Reflect<BreakableGlass>("BreakableGlass")
      .Field("_effect", &BreakableGlass::_effect)
      .Field("_renderer", &BreakableGlass::_renderer);

  Reflect<RotateCoin>("RotateCoin")
      .Field("delayTime", &RotateCoin::delayTime)
      .Field("startRotate", &RotateCoin::startRotate)
      .Field("CoinParticleEffect", &RotateCoin::CoinParticleEffect)
      .Op("StartAnim", &RotateCoin::StartAnim);
  // Repeats the RotateCoin names and adds StartInitialEffect and speed, so a change to the shared
  // names has to be made in both chains.
  Reflect<RotateStar>("RotateStar")
      .Field("delayTime", &RotateStar::delayTime)
      .Field("startRotate", &RotateStar::startRotate)
      .Field("CoinParticleEffect", &RotateStar::CoinParticleEffect)
      .Field("StartInitialEffect", &RotateStar::StartInitialEffect)
      .Field("speed", &RotateStar::speed)
      .Op("StartAnim", &RotateStar::StartAnim);
  // The two operations are the same methods CoinsPackStatusTrigger calls directly in C++, so
  // changing their signatures affects both routes.
  Reflect<CoinsPackController>("CoinsPackController")
      .Field("coinsList", &CoinsPackController::coinsList)
      .Op("EnableCoins", &CoinsPackController::EnableCoins)
      .Op("DisableCoins", &CoinsPackController::DisableCoins);
  Reflect<CoinsPackStatusTrigger>("CoinsPackStatusTrigger")
      .Field("CoinsPackControllerRef", &CoinsPackStatusTrigger::CoinsPackControllerRef)
      .Field("IsActivateTrigger", &CoinsPackStatusTrigger::IsActivateTrigger);

  // The leading underscore in _enabled is part of the registered string, as it is for _dir,
  // _effect and _renderer.
  Reflect<Rotator>("Rotator")
      .Field("rotationSpeed", &Rotator::rotationSpeed)
      .Field("gameDepended", &Rotator::gameDepended)
      .Field("Axis", &Rotator::Axis)
      .Field("beginDelay", &Rotator::beginDelay)
      .Field("delay", &Rotator::delay)
      .Field("_enabled", &Rotator::_enabled);
  Reflect<PingPongMove>("PingPongMove")
      .Field("duration", &PingPongMove::duration)
      .Field("endPosVal", &PingPongMove::endPosVal)
      .Field("_dir", &PingPongMove::_dir);
  // The string "rendererer" matches the member's spelling letter for letter; respelling one does
  // not change the other.
  Reflect<MovingTexture>("MovingTexture")
      .Field("moveDirection", &MovingTexture::moveDirection)
      .Field("rendererer", &MovingTexture::rendererer);

  Reflect<PlayerBlastTrigger>("PlayerBlastTrigger").Field("player", &PlayerBlastTrigger::player);
  // GiantPlayerBlastTrigger::Start overwrites player with the runner found among its parents, so a
  // value set through this field before then does not last.
  Reflect<GiantPlayerBlastTrigger>("GiantPlayerBlastTrigger").Field("player", &GiantPlayerBlastTrigger::player);
  Reflect<PlayerDieTrigger>("PlayerDieTrigger").Field("player", &PlayerDieTrigger::player);
  Reflect<PlayerDestroyObj>("PlayerDestroyObj").Field("IsReadyToCollide", &PlayerDestroyObj::IsReadyToCollide);
}

}  // namespace fr

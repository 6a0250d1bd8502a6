/*
 * Binds string names to the fields and methods of the menu animations and prompts, one Reflect
 * chain per component type, so that they can be reached by name. Field takes a data member and Op
 * takes a method, both as member pointers, so no component is created or touched here. The
 * components do their work later, in their own lifecycle methods and tap handlers. A string and
 * its member are separate: renaming the member leaves the string as it was, while changing the
 * string breaks whatever looks it up.
 */
#include "menus/PromptTypes.h"

#include "menus/ButtonAnimation.h"
#include "menus/ExitPopHandler.h"
#include "menus/FBLikeNewHandler.h"
#include "menus/FadeEffectHandler.h"
#include "menus/LoopScaleTweenAnim.h"
#include "menus/MoveTweenAnim.h"
#include "menus/RateBtnHandler.h"
#include "menus/RatePopHandler.h"
#include "menus/ReviewManagerHandler.h"
#include "menus/ScaleTweenAnim.h"
#include "menus/SharePopHandler.h"
#include "menus/StartAnim.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

void RegisterPromptTypes() {
  // The flag is set before the first Reflect, so a repeated call, even one made while registration
  // is still running, returns without registering a type twice.
  static bool done = false;
  if (done) return;
  done = true;

  Reflect<MoveTweenAnim>("MoveTweenAnim")
      .Field("_moveMode", &MoveTweenAnim::_moveMode)
      .Field("moveTime", &MoveTweenAnim::moveTime)
      .Field("moveDelay", &MoveTweenAnim::moveDelay)
      .Field("defaultValue", &MoveTweenAnim::defaultValue)
      .Field("_InitialPosition", &MoveTweenAnim::_InitialPosition)
      .Field("tweenType", &MoveTweenAnim::tweenType);
  // Animcount is bound as well as counted at run time. With IsAnimOncePerSceneActive on, a
  // component whose Animcount is already 1 when it is enabled skips its pop, because OnEnable
  // returns for a count above 0.
  Reflect<ScaleTweenAnim>("ScaleTweenAnim")
      .Field("AnimTime", &ScaleTweenAnim::AnimTime)
      .Field("AnimDelay", &ScaleTweenAnim::AnimDelay)
      .Field("DefaultScaleValue", &ScaleTweenAnim::DefaultScaleValue)
      .Field("tweenType", &ScaleTweenAnim::tweenType)
      .Field("IsAnimOncePerSceneActive", &ScaleTweenAnim::IsAnimOncePerSceneActive)
      .Field("Animcount", &ScaleTweenAnim::Animcount);
  // The op "StartAnim" is a method of this type and has nothing to do with the separate component
  // type StartAnim registered next.
  Reflect<LoopScaleTweenAnim>("LoopScaleTweenAnim")
      .Field("_xx", &LoopScaleTweenAnim::_xx)
      .Field("_yy", &LoopScaleTweenAnim::_yy)
      .Field("_time", &LoopScaleTweenAnim::_time)
      .Field("_delay", &LoopScaleTweenAnim::_delay)
      .Field("_easetype", &LoopScaleTweenAnim::_easetype)
      .Field("_looptype", &LoopScaleTweenAnim::_looptype)
      .Op("StartAnim", &LoopScaleTweenAnim::StartAnim);
  Reflect<StartAnim>("StartAnim")
      .Field("TargetObj", &StartAnim::TargetObj)
      .Field("speed", &StartAnim::speed)
      .Field("StartMovement", &StartAnim::StartMovement);
  // The casts pick the overloads of OnPointerDown and OnPointerUp that take no argument; a bare
  // member pointer to an overloaded method would not tell the compiler which one to bind.
  Reflect<ButtonAnimation>("ButtonAnimation")
      .Field("effectType", &ButtonAnimation::effectType)
      .Field("Direction", &ButtonAnimation::Direction)
      .Field("_pressed", &ButtonAnimation::_pressed)
      .Field("mb_btnDown", &ButtonAnimation::mb_btnDown)
      .Field("valueX", &ButtonAnimation::valueX)
      .Field("valueY", &ButtonAnimation::valueY)
      .Field("timeValue", &ButtonAnimation::timeValue)
      .Op("OnPointerDown", static_cast<void (ButtonAnimation::*)()>(&ButtonAnimation::OnPointerDown))
      .Op("OnPointerUp", static_cast<void (ButtonAnimation::*)()>(&ButtonAnimation::OnPointerUp));
  Reflect<FadeEffectHandler>("FadeEffectHandler")
      .Field("_fademode", &FadeEffectHandler::_fademode)
      .Field("fadeAmount", &FadeEffectHandler::fadeAmount)
      .Field("fadeTime", &FadeEffectHandler::fadeTime)
      .Field("fadeDelay", &FadeEffectHandler::fadeDelay)
      .Op("SetToDefaultValue", &FadeEffectHandler::SetToDefaultValue)
      .Op("OnUpdateProcess", &FadeEffectHandler::OnUpdateProcess);

  // StarClick takes the number of stars as an int, unlike the other four ops, so its caller has to
  // supply that argument. The statics instance and RateSuccessCallBack belong to no single object
  // and are not bound.
  Reflect<RatePopHandler>("RatePopHandler")
      .Field("PopUp", &RatePopHandler::PopUp)
      .Field("FillStars", &RatePopHandler::FillStars)
      .Field("RateBtn", &RatePopHandler::RateBtn)
      .Field("ThankYouBtn", &RatePopHandler::ThankYouBtn)
      .Field("Desc", &RatePopHandler::Desc)
      .Op("Open", &RatePopHandler::Open)
      .Op("Close", &RatePopHandler::Close)
      .Op("StarClick", &RatePopHandler::StarClick)
      .Op("ThankYouClick", &RatePopHandler::ThankYouClick)
      .Op("RateClick", &RatePopHandler::RateClick);
  // The service handle and the ticket are left out because OpenReviewPage fills them while it
  // runs. That op returns a Routine, which OpenReivew passes to StartCoroutine.
  Reflect<ReviewManagerHandler>("ReviewManagerHandler")
      .Op("OpenReivew", &ReviewManagerHandler::OpenReivew)
      .Op("OpenReviewPage", &ReviewManagerHandler::OpenReviewPage);
  // "RateClicked" must match the text RateBtnHandler::Start writes into its button's onClick.
  Reflect<RateBtnHandler>("RateBtnHandler")
      .Op("RateClicked", &RateBtnHandler::RateClicked)
      .Op("SuccessCallBack", &RateBtnHandler::SuccessCallBack)
      .Op("FailCallBack", &RateBtnHandler::FailCallBack);
  Reflect<SharePopHandler>("SharePopHandler")
      .Field("PopUp", &SharePopHandler::PopUp)
      .Field("CloseBtn", &SharePopHandler::CloseBtn)
      .Field("Desc", &SharePopHandler::Desc)
      .Op("Open", &SharePopHandler::Open)
      .Op("Close", &SharePopHandler::Close)
      .Op("ShareClick", &SharePopHandler::ShareClick);
  Reflect<FBLikeNewHandler>("FBLikeNewHandler").Op("LikeBtnClick", &FBLikeNewHandler::LikeBtnClick);
  // The strings repeat the members' spelling exactly, as in isNativeExtiOpened, so a lookup has to
  // use that spelling too.
  Reflect<ExitPopHandler>("ExitPopHandler")
      .Field("ExitInNoNet", &ExitPopHandler::ExitInNoNet)
      .Field("PopUp", &ExitPopHandler::PopUp)
      .Field("YesBtn", &ExitPopHandler::YesBtn)
      .Field("NoBtn", &ExitPopHandler::NoBtn)
      .Field("isNativeExtiOpened", &ExitPopHandler::isNativeExtiOpened)
      .Op("NoClick", &ExitPopHandler::NoClick)
      .Op("YesClick", &ExitPopHandler::YesClick);
}

}  // namespace fr

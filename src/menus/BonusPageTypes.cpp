/*
 * Makes members of the two bonus pages reachable by name through the type registry. One function
 * holds two independent chains, one per page class, each starting with Reflect and then adding
 * data with Field and methods with Op. It handles member pointers and touches no page object, so
 * it does not need either page to exist when it runs.
 */
#include "menus/BonusPageTypes.h"

#include "menus/MagicBoxHandler.h"
#include "menus/NewSkinUnlockPageHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fr {

void RegisterBonusPageTypes() {
  using NS = NewSkinUnlockPageHandler;
  // NS only shortens the member pointers. The registered type name is the full text, so the alias
  // can be renamed without changing what is registered.
  Reflect<NS>("NewSkinUnlockPageHandler")
      .Field("MainPage", &NS::MainPage)
      .Field("B_Claim", &NS::B_Claim)
      .Field("B_NoThans", &NS::B_NoThans)
      .Field("B_GetFree", &NS::B_GetFree)
      .Field("Players", &NS::Players)
      .Field("T_CharacterName", &NS::T_CharacterName)
      .Field("CharacterNames", &NS::CharacterNames)
      .Field("LockedPlayerIndex", &NS::LockedPlayerIndex)
      .Op("Open", &NS::Open)
      .Op("Close", &NS::Close)
      .Op("ClaimBtnClick", &NS::ClaimBtnClick)
      .Op("FreeClaimBtnClick", &NS::FreeClaimBtnClick)
      .Op("NoThanksBtnClick", &NS::NoThanksBtnClick);

  using MB = MagicBoxHandler;
  // The texts repeat the members' spelling letter for letter, as in destinatioPoint. A different
  // spelling in a text still compiles, but registers the member under another name.
  Reflect<MB>("MagicBoxHandler")
      .Field("MagicBoxObj", &MB::MagicBoxObj)
      .Field("MagicBoxAnimator", &MB::MagicBoxAnimator)
      .Field("ClaimBtn", &MB::ClaimBtn)
      .Field("NoThanksBtn", &MB::NoThanksBtn)
      .Field("StarsCount", &MB::StarsCount)
      .Field("CoinsCountTxt", &MB::CoinsCountTxt)
      .Field("HelpHandImg", &MB::HelpHandImg)
      .Field("G_TapToGetBonus", &MB::G_TapToGetBonus)
      .Field("G_GetMoreStars", &MB::G_GetMoreStars)
      .Field("MagicBoxClickTriggerButton", &MB::MagicBoxClickTriggerButton)
      .Field("BonusTypes", &MB::BonusTypes)
      .Field("TreasureParticleEffect", &MB::TreasureParticleEffect)
      .Field("StarOutAnimObj", &MB::StarOutAnimObj)
      .Field("StarMinusCountObj", &MB::StarMinusCountObj)
      .Field("GetMoreKeysPossibleCount", &MB::GetMoreKeysPossibleCount)
      .Field("coinRef", &MB::coinRef)
      .Field("starRef", &MB::starRef)
      .Field("destinatioPoint", &MB::destinatioPoint)
      .Field("creationPoint", &MB::creationPoint)
      .Field("StarDestinationPoint", &MB::StarDestinationPoint)
      .Op("Open", &MB::Open)
      .Op("BoxClick", &MB::BoxClick)
      .Op("ClaimBtnClick", &MB::ClaimBtnClick)
      .Op("NoThanksBtnClick", &MB::NoThanksBtnClick)
      .Op("Close", &MB::Close)
      .Op("EnableHelpHandAndTriggerBtn", &MB::EnableHelpHandAndTriggerBtn)
      .Op("DisableHelpHandAndTriggerBtn", &MB::DisableHelpHandAndTriggerBtn)
      .Op("OpenGetMoreKeysPage", &MB::OpenGetMoreKeysPage)
      .Op("CollectCoinAnimation", &MB::CollectCoinAnimation)
      .Op("CollectStarAnimation", &MB::CollectStarAnimation);
}

}  // namespace fr

/*
 * Registers the two end-of-level pages with the type registry under string names. One call
 * describes both pages: Field entries pair a name with a data member, and Op entries pair a name
 * with a method taking part in the page's flow.
 */
#include "level/EndPageTypes.h"

#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fr {

// The two registrations are independent of each other, so their order does not matter; the local
// aliases only shorten the member pointers.
void RegisterEndPageTypes() {
  using LC = LevelCompleteHandler;
  // Each string repeats its member's spelling exactly, destinatioPoint included, so renaming a
  // member leaves its registered name behind unless both are changed. GameManager schedules this
  // page by the string "Open".
  Reflect<LC>("LevelCompleteHandler")
      .Field("LCObj", &LC::LCObj)
      .Field("StarsCount", &LC::StarsCount)
      .Field("ChestBoxFillImg", &LC::ChestBoxFillImg)
      .Field("LCUpgradeSetup", &LC::LCUpgradeSetup)
      .Field("stars", &LC::stars)
      .Field("starsEffects", &LC::starsEffects)
      .Field("StarInAnimObj", &LC::StarInAnimObj)
      .Field("T_LevelNo", &LC::T_LevelNo)
      .Field("NextBtn", &LC::NextBtn)
      .Field("T_CoinsCount", &LC::T_CoinsCount)
      .Field("WatchNGetBtn", &LC::WatchNGetBtn)
      .Field("heldControls", &LC::heldControls)
      .Field("coinRef", &LC::coinRef)
      .Field("destinatioPoint", &LC::destinatioPoint)
      .Field("creationPoint", &LC::creationPoint)
      .Field("coinSpread", &LC::coinSpread)
      .Op("Open", &LC::Open)
      .Op("CheckNFillChestBox", &LC::CheckNFillChestBox)
      .Op("FillStarBar", &LC::FillStarBar)
      .Op("CheckBonusPagesToDisplay", &LC::CheckBonusPagesToDisplay)
      .Op("ActivateMagicBoxPage", &LC::ActivateMagicBoxPage)
      .Op("ResetStarCount", &LC::ResetStarCount)
      .Op("CollectCoinAnimation", &LC::CollectCoinAnimation)
      .Op("NextBtnClick", &LC::NextBtnClick)
      .Op("RetryBtnClick", &LC::RetryBtnClick)
      .Op("WatchNGetButtonClick", &LC::WatchNGetButtonClick)
      .Op("LikeBtnClick", &LC::LikeBtnClick);

  using LF = LevelFailHandler;
  // Both pages register some of the same names, such as Open and T_CoinsCount; each set belongs to
  // its own type.
  Reflect<LF>("LevelFailHandler")
      .Field("LFObj", &LF::LFObj)
      .Field("WatchNGetBtn", &LF::WatchNGetBtn)
      .Field("T_CoinsCount", &LF::T_CoinsCount)
      .Field("CoinsObj", &LF::CoinsObj)
      .Field("SkipLevelPop", &LF::SkipLevelPop)
      .Op("Open", &LF::Open)
      .Op("RetryBtnClick", &LF::RetryBtnClick)
      .Op("SkipBtnClick", &LF::SkipBtnClick)
      .Op("LoadNextLevel", &LF::LoadNextLevel)
      .Op("WatchNGetButtonClick", &LF::WatchNGetButtonClick)
      .Op("LikeBtnClick", &LF::LikeBtnClick);
}

}  // namespace fr

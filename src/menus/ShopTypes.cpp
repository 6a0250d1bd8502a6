/*
 * Binds names to the members of the three shop components: the controller holding the character
 * lists, the cards that show one character each, and the video upgrade popup. Only member pointers
 * are stored; the shop's state lives in the components and in StaticVariables.
 */
#include "menus/ShopTypes.h"

#include "menus/UpgradeBtnsController.h"
#include "menus/UpgradeController.h"
#include "menus/Watchvideoupgradescript.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fr {

void RegisterShopTypes() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a repeated call finds it true and returns at once.
  done = true;

  using U = UpgradeController;
  // The two index lists decide how a locked card is offered: UpgradeBtnsController::SetBtnStatus
  // looks in BuyPlayerIndexList first, then in WatchToGetPlayerIndexList. The cards take the price
  // they show and charge from StaticVariables::PlayerCost.
  Reflect<U>("UpgradeController")
      .Field("WatchToGetPlayerIndexList", &U::WatchToGetPlayerIndexList)
      .Field("BuyPlayerIndexList", &U::BuyPlayerIndexList)
      .Field("PlayerPriceList", &U::PlayerPriceList)
      .Field("UpgradePlayersBtnsList", &U::UpgradePlayersBtnsList)
      .Field("G_NextBtn", &U::G_NextBtn)
      .Field("G_PrevBtn", &U::G_PrevBtn)
      .Field("PlayerSets", &U::PlayerSets)
      .Field("TotalSets", &U::TotalSets)
      .Field("CurrentSet", &U::CurrentSet)
      .Field("T_CoinsCount", &U::T_CoinsCount)
      .Op("RecheckAllPlayerBtnStatus", &U::RecheckAllPlayerBtnStatus)
      .Op("NextBtnClick", &U::NextBtnClick)
      .Op("PrevBtnClick", &U::PrevBtnClick);

  using B = UpgradeBtnsController;
  // Index ties a card to its character and must lie from 0 to CharacterCount - 1, otherwise the
  // card shows just its lock. BackPatchSprites is read by position: 0 for owned and buyable
  // characters, 1 for those earned by video.
  Reflect<B>("UpgradeBtnsController")
      .Field("SelectBtn", &B::SelectBtn)
      .Field("WatchToGetBtn", &B::WatchToGetBtn)
      .Field("BuyBtn", &B::BuyBtn)
      .Field("SelectedTxtObj", &B::SelectedTxtObj)
      .Field("Index", &B::Index)
      .Field("LockImg", &B::LockImg)
      .Field("BackPatch", &B::BackPatch)
      .Field("BackPatchSprites", &B::BackPatchSprites)
      .Op("SetBtnStatus", &B::SetBtnStatus)
      .Op("SelectBtnClick", &B::SelectBtnClick)
      .Op("WatchToGetBtnClick", &B::WatchToGetBtnClick)
      .Op("BuyBtnClick", &B::BuyBtnClick);

  using W = Watchvideoupgradescript;
  Reflect<W>("Watchvideoupgradescript")
      .Field("Popuptype", &W::Popuptype)
      .Field("Rewardpopuptypes", &W::Rewardpopuptypes)
      .Field("Allclaimsbuttons", &W::Allclaimsbuttons)
      .Field("Popupopened", &W::Popupopened)
      .Field("timervalue", &W::timervalue)
      .Field("Allweaponsimgs", &W::Allweaponsimgs)
      .Field("Allgunimagesinpopup", &W::Allgunimagesinpopup)
      .Field("Currentpopuptype", &W::Currentpopuptype)
      .Field("Sessioncount", &W::Sessioncount)
      .Field("Upgradeindex", &W::Upgradeindex)
      .Op("EnableWatchvideoupgradepopup", &W::EnableWatchvideoupgradepopup)  // content opens it so; Open answers a bool
      .Op("Closebuttonfunction", &W::Closebuttonfunction)
      .Op("WatchvideoUpgradebuttonfunction", &W::WatchvideoUpgradebuttonfunction);
}

}  // namespace fr

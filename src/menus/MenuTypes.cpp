/*
 * Publishes the menu components to the type registry, so that their members can be reached by the
 * names given as strings. One call to RegisterMenuTypes goes through the classes in turn: Reflect
 * names the class, Field ties a name to a data member and Op ties one to a method. The strings are
 * separate from the C++ identifiers, so renaming a member does not rename its entry, and odd
 * spellings are part of the names.
 */
#include "menus/MenuTypes.h"

#include "menus/CoinReward.h"
#include "menus/CoinsClaimPopHandler.h"
#include "menus/MainMenu.h"
#include "menus/MenuPageHandler.h"
#include "menus/NotificationRewardHandlerNew.h"
#include "menus/Notifynow.h"
#include "menus/WelcomePageHandler.h"
#include "menus/playmenu.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "runners/ChangeAnimator.h"

namespace fr {

void RegisterMenuTypes() {
  // The flag is set before the work starts, so a repeated call, even one made while registration
  // is running, neither registers a type twice nor installs the coin reward again.
  static bool done = false;
  if (done) return;
  done = true;
  InstallCoinReward();

  // LoopScale is also the text that MenuPageHandler::Start hands to Invoke; change the two strings
  // together.
  Reflect<MenuPageHandler>("MenuPageHandler")
      .Field("Title", &MenuPageHandler::Title)
      .Field("PlayBtn", &MenuPageHandler::PlayBtn)
      .Op("LoopScale", &MenuPageHandler::LoopScale)
      .Op("PlayBtnClick", &MenuPageHandler::PlayBtnClick);

  Reflect<playmenu>("playmenu")
      .Field("privacyPolicyDocument", &playmenu::privacyPolicyDocument)
      .Op("play", &playmenu::play)
      .Op("PP", &playmenu::PP);

  // The field list is a selection: loadingDone, shownCoins_, shownLevel_ and the static Instance
  // are left out. Methods of different shapes go through the same Op: InitializeUI returns a
  // Routine, AddGold and RemoveGold take an int, and the others take and return nothing. The
  // seventeen ChangeTo entries match the ModelIDs values one for one, so a new model needs an
  // entry here besides its enum value, name, unlock key and message.
  Reflect<MainMenu>("MainMenu")
      .Field("spawnLocation", &MainMenu::spawnLocation)
      .Field("modelsToSpawn", &MainMenu::modelsToSpawn)
      .Field("pedestal", &MainMenu::pedestal)
      .Field("playedModels", &MainMenu::playedModels)
      .Field("T_Coins", &MainMenu::T_Coins)
      .Field("T_NextLevel", &MainMenu::T_NextLevel)
      .Field("CharacterSelectionWindow", &MainMenu::CharacterSelectionWindow)
      .Field("mainMenuWindow", &MainMenu::mainMenuWindow)
      .Field("tempInt", &MainMenu::tempInt)
      .Field("unlockButton", &MainMenu::unlockButton)
      .Field("currentlySelectedModel", &MainMenu::currentlySelectedModel)
      .Field("allModels", &MainMenu::allModels)
      .Field("acknowledgementAnimator", &MainMenu::acknowledgementAnimator)
      .Field("acknowledgementGameObject", &MainMenu::acknowledgementGameObject)
      .Field("popUpMessage", &MainMenu::popUpMessage)
      .Field("popUpMessageText", &MainMenu::popUpMessageText)
      .Field("popUpMessage2", &MainMenu::popUpMessage2)
      .Field("popUpMessage2Text", &MainMenu::popUpMessage2Text)
      .Field("coinInfo", &MainMenu::coinInfo)
      .Field("unlockInfo", &MainMenu::unlockInfo)
      .Field("privacyPolicyUrl", &MainMenu::privacyPolicyUrl)
      .Op("ResertLevelProgression", &MainMenu::ResertLevelProgression)
      .Op("EnableCharacterSelectionWindow", &MainMenu::EnableCharacterSelectionWindow)
      .Op("GoBackToMainMenu", &MainMenu::GoBackToMainMenu)
      .Op("LoadLevel", &MainMenu::LoadLevel)
      .Op("QuitGame", &MainMenu::QuitGame)
      .Op("ChangeToAmazon", &MainMenu::ChangeToAmazon)
      .Op("ChangeToBaseball", &MainMenu::ChangeToBaseball)
      .Op("ChangeToBioHaz", &MainMenu::ChangeToBioHaz)
      .Op("ChangeToBoxer", &MainMenu::ChangeToBoxer)
      .Op("ChangeToClown", &MainMenu::ChangeToClown)
      .Op("ChangeToFlatyBoss", &MainMenu::ChangeToFlatyBoss)
      .Op("ChangeToFootballer", &MainMenu::ChangeToFootballer)
      .Op("ChangeToGoalKeeper", &MainMenu::ChangeToGoalKeeper)
      .Op("ChangeToHero", &MainMenu::ChangeToHero)
      .Op("ChangeToHockey", &MainMenu::ChangeToHockey)
      .Op("ChangeToKarate", &MainMenu::ChangeToKarate)
      .Op("ChangeToRepairer", &MainMenu::ChangeToRepairer)
      .Op("ChangeToRoller", &MainMenu::ChangeToRoller)
      .Op("ChangeToSkater", &MainMenu::ChangeToSkater)
      .Op("ChangeToSkier", &MainMenu::ChangeToSkier)
      .Op("ChangeToTennis", &MainMenu::ChangeToTennis)
      .Op("ChangeToVolleyBall", &MainMenu::ChangeToVolleyBall)
      .Op("ToggleAcknowledgement", &MainMenu::ToggleAcknowledgement)
      .Op("Unlock", &MainMenu::Unlock)
      .Op("PopUpClose", &MainMenu::PopUpClose)
      .Op("InitializeUI", &MainMenu::InitializeUI)
      .Op("AddGold", &MainMenu::AddGold)
      .Op("RemoveGold", &MainMenu::RemoveGold)
      .Op("PP", &MainMenu::PP);

  // Awake passes the text OpenRewardPage to Invoke, so keep the two alike. Allnotificaiontexts and
  // AllTimervalueinhrs are parallel lists: a slot needs an entry in both, or Awake skips it. Awake
  // overwrites content, Timervalueinhrs and Notificationindexvalue for each slot it plans, so
  // values given to them beforehand do not reach those notifications.
  Reflect<Notifynow>("Notifynow")
      .Field("title", &Notifynow::title)
      .Field("content", &Notifynow::content)
      .Field("Allnotificaiontexts", &Notifynow::Allnotificaiontexts)
      .Field("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs)
      .Field("Timervalueinhrs", &Notifynow::Timervalueinhrs)
      .Field("Notificationindexvalue", &Notifynow::Notificationindexvalue)
      .Op("OpenRewardPage", &Notifynow::OpenRewardPage)
      .Op("SetNotifications", &Notifynow::SetNotifications);

  // Open passes EnableHelpHandAndTriggerBtn to Invoke and ClaimClick passes it to CancelInvoke, so
  // all three strings must agree. ActivateBonusObj overwrites BonusObj and BonusCount on each
  // claim, so setting them beforehand does not change what a claim pays.
  Reflect<NotificationRewardHandlerNew>("NotificationRewardHandlerNew")
      .Field("MagicBoxAnimator", &NotificationRewardHandlerNew::MagicBoxAnimator)
      .Field("ClaimBtn", &NotificationRewardHandlerNew::ClaimBtn)
      .Field("ContinueBtn", &NotificationRewardHandlerNew::ContinueBtn)
      .Field("CoinsCountTxt", &NotificationRewardHandlerNew::CoinsCountTxt)
      .Field("HelpHandImg", &NotificationRewardHandlerNew::HelpHandImg)
      .Field("BonusTypes", &NotificationRewardHandlerNew::BonusTypes)
      .Field("BonusObj", &NotificationRewardHandlerNew::BonusObj)
      .Field("TreasureParticleEffect", &NotificationRewardHandlerNew::TreasureParticleEffect)
      .Field("BonusCount", &NotificationRewardHandlerNew::BonusCount)
      .Field("BonusStarCount", &NotificationRewardHandlerNew::BonusStarCount)
      .Field("coinRef", &NotificationRewardHandlerNew::coinRef)
      .Field("destinatioPoint", &NotificationRewardHandlerNew::destinatioPoint)
      .Field("creationPoint", &NotificationRewardHandlerNew::creationPoint)
      .Op("Open", &NotificationRewardHandlerNew::Open)
      .Op("Close", &NotificationRewardHandlerNew::Close)
      .Op("ClaimClick", &NotificationRewardHandlerNew::ClaimClick)
      .Op("ContinueBtnClick", &NotificationRewardHandlerNew::ContinueBtnClick)
      .Op("EnableHelpHandAndTriggerBtn", &NotificationRewardHandlerNew::EnableHelpHandAndTriggerBtn)
      .Op("DisableHelpHandAndTriggerBtn", &NotificationRewardHandlerNew::DisableHelpHandAndTriggerBtn)
      .Op("AddCoins", &NotificationRewardHandlerNew::AddCoins);

  // Mind the case of claimBtnClick: it starts with a small letter, while the field ClaimBtn starts
  // with a capital.
  Reflect<WelcomePageHandler>("WelcomePageHandler")
      .Field("PopUp", &WelcomePageHandler::PopUp)
      .Field("ClaimBtn", &WelcomePageHandler::ClaimBtn)
      .Field("Desc", &WelcomePageHandler::Desc)
      .Op("Open", &WelcomePageHandler::Open)
      .Op("Close", &WelcomePageHandler::Close)
      .Op("claimBtnClick", &WelcomePageHandler::claimBtnClick)
      .Op("Acceptbuttonclicked", &WelcomePageHandler::Acceptbuttonclicked)
      .Op("Closeappclicked", &WelcomePageHandler::Closeappclicked)
      .Op("Termsbuttonclicked", &WelcomePageHandler::Termsbuttonclicked)
      .Op("Privacypolicyclicked", &WelcomePageHandler::Privacypolicyclicked);

  // PopUp, Desc and Close also appear under WelcomePageHandler; these entries point at this
  // class's own members.
  Reflect<CoinsClaimPopHandler>("CoinsClaimPopHandler")
      .Field("PopUp", &CoinsClaimPopHandler::PopUp)
      .Field("CloseBtn", &CoinsClaimPopHandler::CloseBtn)
      .Field("Desc", &CoinsClaimPopHandler::Desc)
      .Field("RewardDesc", &CoinsClaimPopHandler::RewardDesc)
      .Op("Close", &CoinsClaimPopHandler::Close)
      .Op("WatchVideoClick", &CoinsClaimPopHandler::WatchVideoClick);
}

}  // namespace fr

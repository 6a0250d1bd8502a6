/*
 * Shows the page after a lost level and handles its buttons for retry, skip and video coins. A
 * retry reloads the scene with the stored level untouched, while a skip goes through HandOver,
 * which shows the notice and loads the game scene once SkipNoticeSeconds have passed. Both share
 * the leaving_ flag, so whichever gets under way first shuts out the other.
 */
#include "level/LevelFailHandler.h"

#include <string>

#include "ads/AdManager.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
void GrowIn(const Ref<GameObject>& o, float delay) {
  GameObject* g = o.Get();
  if (!g) return;
  Tween::Stop(*g);
  // Full scale is restored first, so a panel interrupted halfway through an earlier growth still
  // ends at its normal size.
  g->transform().localScale = Vec3(1);
  Tween::ScaleFrom(*g, TweenAxes{.x = 0.0f, .y = 0.0f},
                   TweenArgs{.time = 0.5f, .delay = delay, .ease = Ease::spring, .isLocal = true});
}
}  // namespace

void LevelFailHandler::Awake() {
  if (!Instance) Instance = this;
  SetActive(LFObj, false);
}

void LevelFailHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void LevelFailHandler::ShowBalance() {
  if (Text* t = T_CoinsCount.Get()) t->text = std::to_string(int(StaticVariables::StoreCoins));
}

void LevelFailHandler::Open() {
  IsOpen = true;
  ++OpenCount;
  OpenedAt = Time::time;
  Log::Info("level fail page: open");
  SetActive(SkipLevelPop, false);
  if (UIManager* ui = UIManager::Instance.Get()) ui->AdjustUIObjs_LC();
  SetActive(LFObj, true);
  GrowIn(WatchNGetBtn, 1.0f);
  GrowIn(CoinsObj, 1.3f);
  ShowBalance();
  if (AdManager* ads = AdManager::instance.Get()) ads->RunActions(PageType::LFPage, GameManager::PlayingLevel(), 0);
}

void LevelFailHandler::RetryBtnClick() {
  SoundManager::PlayButtonSound();
  if (leaving_) return;
  leaving_ = true;
  const std::string& active = SceneManager::ActiveSceneName();
  SceneManager::LoadScene(active.empty() ? std::string("InGameFinal") : active);
  if (AdManager* ads = AdManager::instance.Get()) ads->RunActions(PageType::LF, GameManager::PlayingLevel(), 0);
}

void LevelFailHandler::HandOver() {
  SetActive(SkipLevelPop, true);
  // Called by name, so this string must match the method's name.
  Invoke("LoadNextLevel", SkipNoticeSeconds);
}

void LevelFailHandler::SkipBtnClick() {
  SoundManager::PlayButtonSound();
  if (leaving_) return;
  AdManager* ads = AdManager::instance.Get();
  if (!ads) {
    leaving_ = true;
    HandOver();
    return;
  }
  Ref<LevelFailHandler> self(this);
  // leaving_ stays false until the video ends, so a retry pressed meanwhile wins and this callback
  // then does nothing.
  ads->ShowRewardVideoWithCallback([self](bool) {
    LevelFailHandler* page = self.Get();
    // One skip per failed level: a second video ending during the notice moves on no further.
    if (!page || page->leaving_) return;
    page->leaving_ = true;
    // Must come before the delayed load, as the new scene takes its level from the store.
    StaticVariables::AdvanceLevel();
    page->HandOver();
  });
}

void LevelFailHandler::LoadNextLevel() { SceneManager::LoadScene("InGameFinal"); }

void LevelFailHandler::WatchNGetButtonClick() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) {
    StaticVariables::StoreCoins += VideoCoins;
    ShowBalance();
    return;
  }
  Ref<LevelFailHandler> self(this);
  ads->ShowRewardVideoWithCallback([self](bool rewarded) {
    if (!rewarded) return;
    // Paid even when the page no longer exists; the Ref guards only the text update.
    StaticVariables::StoreCoins += VideoCoins;
    if (LevelFailHandler* page = self.Get()) page->ShowBalance();
  });
}

void LevelFailHandler::LikeBtnClick() {}

}  // namespace fr

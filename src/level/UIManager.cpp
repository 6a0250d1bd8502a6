#include "level/UIManager.h"

#include "ads/AdManager.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "progress/SettingsPageHandler.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"
#include "runners/ChangeAnimator.h"
#include "runners/PlayerScript.h"

namespace fr {

bool UIManager::GameStarted() { return Instance && Instance->IsGameStarted; }

void UIManager::ButtonSound() { SoundManager::PlayButtonSound(); }

void UIManager::Awake() {
  IsGameStarted = false;
  if (!Instance) {
    Instance = this;
    GameHooks::LevelStarted.Bind(this, [this] { return IsGameStarted; });
    GameHooks::Joystick.Bind(this, [this] { return joystick.Get(); });
  }
  StaticVariables::SetPlayerUnlocked(0, true);
  SetActive(SkipBtn, false);
  SetActive(RetryBtn, false);
  SetActive(SkipLevelPop, false);
  AdjustUIObjs_PlayArea();
}

void UIManager::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
  GameHooks::LevelStarted.Unbind(this);
  GameHooks::Joystick.Unbind(this);
}

void UIManager::Start() {
  if (Text* t = T_CollectCount.Get()) t->gameObject().SetActive(false);
  PlayersCollectedCountTemp = 0;
  StarFillAmount = 0;
  if (Image* bar = StarFillBar.Get()) bar->fillAmount = 0;
  goldAtStart = PlayerPrefs::GetInt("Gold", 0);
  ShowTarget();
}

void UIManager::AdjustUIObjs_PlayArea() {
  SetActive(EndUIBG, false);
  SetActive(EndUICamera, false);
  SetActive(PlayAreaControlsCanvas, true);
  SetActive(PlayAreaUI_Canvas, true);
}

void UIManager::AdjustUIObjs_LC() {
  SetActive(EndUIBG, true);
  SetActive(EndUICamera, true);
  SetActive(PlayAreaControlsCanvas, false);
  SetActive(PlayAreaUI_Canvas, false);
}

namespace {
/// Whether the picture of `o` takes taps (a pop-up on its way out lets them through).
void TakeTaps(const Ref<GameObject>& o, bool take) {
  if (GameObject* g = o.Get())
    if (Image* image = g->GetComponent<Image>()) image->raycastTarget = take;
}
}  // namespace

void UIManager::ShowTarget() {
  TakeTaps(G_TargetDisplayTouchRestrictObj, true);
  TakeTaps(G_TargetPopBox, true);
  SetActive(G_TargetDisplayObj, true);
  SetActive(G_TargetDisplayTouchRestrictObj, true);
  GameManager* gm = GameManager::Instance.Get();
  GameObject* box = G_TargetPopBox.Get();
  if (gm && box) {
    const int selected = StaticVariables::_iSelectedPlayer;
    if (selected >= 0 && selected < int(gm->availableModels.size()))
      if (GameObject* model = gm->availableModels[size_t(selected)].Get()) {
        GameObject* copy = Engine::Get().Instantiate(*model, box);
        copy->transform().localScale = Vec3(80);
        copy->transform().localPosition = Vec3(-180, -80, -20);
        // Models under a canvas face away from the viewer until turned about y.
        copy->transform().SetLocalEulerAngles(Vec3(0, 180, 0));
        if (auto* ca = copy->GetComponent<ChangeAnimator>()) ca->IsUpgradePage = true;
      }
  }
  if (box) {
    Tween::Stop(*box);
    box->transform().localPosition = Vec3(0);
    Tween::MoveFrom(*box, TweenAxes{.y = 1000.0f},
                    TweenArgs{.time = 1, .delay = 0.2f, .ease = Ease::spring, .isLocal = true});
  }
  if (GameObject* cont = G_Continue.Get()) {
    cont->SetActive(true);
    Tween::Stop(*cont);
    cont->transform().localScale = Vec3(1);
    Tween::ScaleFrom(*cont, TweenAxes{.x = 0.0f, .y = 0.0f},
                     TweenArgs{.time = 0.4f, .delay = 1.2f, .ease = Ease::spring});
  }
}

void UIManager::MoveTargetPop() {
  // From this tap on the pop-up is leaving: its dim fades away and neither it nor the box
  // keeps taps any more, so TAP TO START, in plain sight below, answers the next tap.
  TakeTaps(G_TargetDisplayTouchRestrictObj, false);
  TakeTaps(G_TargetPopBox, false);
  if (GameObject* blocker = G_TargetDisplayTouchRestrictObj.Get()) {
    const Image* dim = blocker->GetComponent<Image>();
    Tween::Stop(*blocker);
    Tween::FadeTo(*blocker, 0, TweenArgs{.time = 0.5f, .ease = Ease::linear}, dim ? dim->color.a : 0.5f);
  }
  if (GameObject* cont = G_Continue.Get()) {
    Tween::Stop(*cont);
    Tween::ScaleTo(*cont, TweenAxes{.x = 0.0f, .y = 0.0f}, TweenArgs{.time = 0.5f, .ease = Ease::easeInBack});
  }
  if (GameObject* box = G_TargetPopBox.Get())
    Tween::MoveTo(*box, TweenAxes{.y = 1500.0f},
                  TweenArgs{.time = 0.5f, .delay = 0.5f, .ease = Ease::easeInBack, .isLocal = true});
  Invoke("DisableTargetDisplayPop", 1.0f);
}

void UIManager::DisableTargetDisplayPop() {
  SetActive(G_TargetDisplayObj, false);
  SetActive(G_TargetDisplayTouchRestrictObj, false);
  SetActive(G_Continue, false);
  SetActive(SkipBtn, true);
  SetActive(RetryBtn, true);
}

void UIManager::StartGamePressed() {
  IsGameStarted = true;
  SetActive(handUI, false);
  SetActive(gameStartButton, false);
  if (GameManager* gm = GameManager::Instance.Get()) gm->StartGame();
}

void UIManager::StarCollectBarAnim() {
  GameManager* gm = GameManager::Instance.Get();
  const float from = StarFillAmount;
  const int k = gm ? gm->CollectedStarsCount : 0;
  if (k == 1)
    StarFillAmount = 0.4f;
  else if (k == 2)
    StarFillAmount = 0.68f;
  else if (k == 3)
    StarFillAmount = 1.0f;
  Ref<UIManager> self(this);
  Tween::ValueTo(
      gameObject(), from, StarFillAmount,
      [self](float v) {
        if (self) self->FillStarBar(v);
      },
      TweenArgs{.time = 0.5f, .ease = Ease::linear});
}

void UIManager::FillStarBar(float currentVal) {
  if (Image* bar = StarFillBar.Get()) bar->fillAmount = currentVal;
}

void UIManager::SettingsBtnClick() {
  ButtonSound();
  if (IsGameStarted) Time::timeScale = 0;
  if (SettingsPageHandler* page = SettingsPageHandler::Instance.Get()) page->Open();
}

void UIManager::ShowPopUp() {
  ButtonSound();
  if (GameObject* w = popUpMessageWindow.Get()) {
    w->SetActive(true);
    if (auto* a = w->GetComponent<Animator>()) a->SetTrigger("In");
  }
  if (Text* t = popUpText.Get()) t->text = "You Will Lose Any Unsaved Progress!";
}

void UIManager::ClosePopUp() {
  ButtonSound();
  StartCoroutine(DisableWindow(popUpMessageWindow));
}

void UIManager::ClosePauseMenu() {
  ButtonSound();
  StartCoroutine(DisableWindow(pauseMenu));
}

void UIManager::ResumeGame() {
  ClosePauseMenu();
  if (GameObject* w = popUpMessageWindow.Get(); w && w->activeSelf()) StartCoroutine(DisableWindow(popUpMessageWindow));
  // Only a level that is running is set going again: one that has ended stays frozen for its
  // end page, and one not yet started keeps its runners waiting for the start control.
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->gamePaused || gm->gameEnded) return;
  gm->ResumeGame();
  if (!gm->gameStarted)
    for (auto& r : gm->player)
      if (PlayerScript* p = r.Get()) p->canMove = false;
}

Routine UIManager::DisableWindow(Ref<GameObject> window) {
  if (!window) co_return;
  if (auto* a = window->GetComponent<Animator>()) a->SetTrigger("Out");
  co_await Seconds(0.2f);
  if (GameObject* w = window.Get()) w->SetActive(false);
}

void UIManager::GoToMainMenu() {
  ButtonSound();
  // The first scene opens the menu once per run, at start-up; when the ad manager has done so
  // already, a second visit would stay on the splash, so the menu scene is opened directly.
  const AdManager* ads = AdManager::instance.Get();
  SceneManager::LoadScene(ads && ads->IsMenuLoaded ? 1 : 0);
}

void UIManager::PlayAreaRetryBtnClick() {
  ButtonSound();
  SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void UIManager::PlayAreaSkipBtnClick() {
  ButtonSound();
  // One skip per level: a second tap while the next level is on its way would skip two.
  if (skipping_) return;
  // The skip is paid for with a rewarded video; whatever the video's result the level
  // advances. With no ad manager in the scene (opened directly) the advance comes at once.
  if (AdManager* ads = AdManager::instance.Get()) {
    Ref<UIManager> self(this);
    ads->ShowRewardVideoWithCallback([self](bool) {
      if (UIManager* ui = self.Get()) ui->AfterSkipVideo();
    });
    return;
  }
  AfterSkipVideo();
}

void UIManager::AfterSkipVideo() {
  if (skipping_) return;
  skipping_ = true;
  StaticVariables::AdvanceLevel();
  SetActive(SkipLevelPop, true);
  Invoke("LoadNextLevel", 2.0f);
}

void UIManager::LoadNextLevel() { SceneManager::LoadScene("InGameFinal"); }

void UIManager::LoadLevel() {
  ButtonSound();
  // One load per press: a second press while the scene loads would start a second load (and a
  // second ad).
  if (loadingLevel_) return;
  loadingLevel_ = true;
  const int gold = SaturatingAdd(goldAtStart, goldEarned);  // a stored balance near the top stays there
  if (PlayerPrefs::GetInt("Gold", 0) != gold) PlayerPrefs::SetInt("Gold", gold);
  StartCoroutine(LoadProgressionScene());
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowAd();
}

Routine UIManager::LoadProgressionScene() {
  auto op = SceneManager::LoadSceneAsync(PlayerPrefs::GetInt("LevelProgression", 2));
  op->allowSceneActivation = true;
  while (!op->isDone) co_await NextFrame();
}

void UIManager::AddGold(int amount) {
  PlayerPrefs::SetInt("Gold", SaturatingAdd(PlayerPrefs::GetInt("Gold", 0), amount));
}

}  // namespace fr

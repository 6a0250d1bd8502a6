/*
 * Runs the page after a won level as two chains of timed steps that Open starts side by side. One
 * reveals the stars, showers the coins and pays them out; the other fills the chest bar and then
 * checks for a bonus page. Both work on the page's fields and on the counts in StaticVariables, so
 * Open books the stars before either begins. Bonus pages are opened through GameHooks, and their
 * closing hooks bring the shop block, Next and the other controls back.
 */
#include "level/LevelCompleteHandler.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "menus/ScaleTweenAnim.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
// Scale 0 hides an object while leaving it active, which is how the shop block is covered and
// shown again.
void SetScale(const Ref<GameObject>& o, float s) {
  if (GameObject* g = o.Get()) g->transform().localScale = Vec3(s);
}
void Play(int index) {
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(index);
}
int ChestTarget() { return int(StaticVariables::MagicBoxTargetCount); }
}  // namespace

void LevelCompleteHandler::Awake() {
  // The first handler to wake takes Instance and binds the hooks; a later one just hides its own
  // page.
  if (!Instance) {
    Instance = this;
    // A bonus page that closes hands the screen back: the shop block shows again and Next
    // comes back; the magic box also takes its star burst away and the counts are shown anew.
    GameHooks::NewCharacterPageClosed.Bind(this, [this] {
      SetScale(LCUpgradeSetup, 1);
      HoldNext(false);
    });
    GameHooks::MagicBoxClosed.Bind(this, [this] {
      SetActive(StarInAnimObj, false);
      SetScale(LCUpgradeSetup, 1);
      ResetStarCount();
      HoldNext(false);
    });
  }
  SetActive(LCObj, false);
}

void LevelCompleteHandler::OnDestroy() {
  // The check keeps a second handler from clearing an Instance that belongs to another.
  if (Instance.Get() == this) Instance.Reset();
  GameHooks::NewCharacterPageClosed.Unbind(this);
  GameHooks::MagicBoxClosed.Unbind(this);
}

int LevelCompleteHandler::CollectedStars() const {
  GameManager* gm = GameManager::Instance.Get();
  return gm ? gm->CollectedStarsCount : 0;
}

void LevelCompleteHandler::ShowBalance() {
  if (Text* t = T_CoinsCount.Get()) t->text = std::to_string(int(StaticVariables::StoreCoins));
}

void LevelCompleteHandler::ShowStarCount() {
  if (Text* t = StarsCount.Get())
    t->text = std::to_string(int(StaticVariables::_iStarsCollected)) + "/" + std::to_string(ChestTarget());
}

void LevelCompleteHandler::Open() {
  IsOpen = true;
  ++OpenCount;
  OpenedAt = Time::time;
  Log::Info("level complete page: open");
  Play(12);

  // A race pays by rank (1st, 2nd, 3rd: 3, 2, 1 stars) in place of the stars picked up.
  GameManager* gm = GameManager::Instance.Get();
  // RacePosition must be set before this runs. Rank 2 gives 4 - 2 = 2 stars; the clamp turns rank
  // 0 into 3 stars and rank 5 into 0. The result is written back to the manager because the star
  // reveal reads the count from there again.
  if (gm && gm->levelTypeRef == LevelType::Race) gm->CollectedStarsCount = std::clamp(4 - RacePosition, 0, 3);
  const int n = CollectedStars();
  // _iStarsPrevCollected keeps the old count until CheckNFillChestBox, so the bar can move from
  // the old fill to the new one.
  StaticVariables::_iStarsCollected += n;

  SetActive(StarInAnimObj, false);
  if (UIManager* ui = UIManager::Instance.Get()) ui->AdjustUIObjs_LC();
  for (size_t i = 0; i < stars.size(); ++i) {
    SetActive(stars[i], false);
    if (i < starsEffects.size()) SetActive(starsEffects[i], false);
    SetActive(stars[i], int(i) < n);
  }
  StartCoroutine(ActivateStarEffects(0.5f));

  if (GameObject* video = WatchNGetBtn.Get()) {
    // An earlier tween is stopped and full scale restored first, so that a page opened again
    // doesn't grow toward a scale left halfway.
    Tween::Stop(*video);
    video->transform().localScale = Vec3(1);
    Tween::ScaleFrom(*video, TweenAxes{.x = 0.0f, .y = 0.0f},
                     TweenArgs{.time = 0.5f, .delay = 1.5f, .ease = Ease::spring, .isLocal = true});
  }

  if (UIManager* ui = UIManager::Instance.Get())
    if (FloatingJoystick* stick = ui->joystick.Get()) stick->gameObject().SetActive(false);
  SetActive(LCObj, true);

  ShowBalance();
  // Locked until CheckBonusPagesToDisplay calls LiveNext, 2 + 1.5 = 3.5 s after opening.
  if (Button* next = NextBtn.Get()) next->interactable = false;
  if (Text* t = T_LevelNo.Get()) t->text = "LEVEL " + std::to_string(GameManager::PlayingLevel());
  SetScale(LCUpgradeSetup, 1);

  const float target = StaticVariables::MagicBoxTargetCount;
  // With a target of 18, going from 12 to 15 stars moves the bar from about 0.67 to 0.83. Both
  // fills are capped at 1 below, while the text still shows the true count, such as 20/18.
  prevFillAmount = float(StaticVariables::_iStarsPrevCollected) / target;
  FillStarBar(std::min(prevFillAmount, 1.0f));
  chestBoxFillAmount = float(StaticVariables::_iStarsCollected) / target;
  ShowStarCount();
  prevFillAmount = std::min(prevFillAmount, 1.0f);
  chestBoxFillAmount = std::min(chestBoxFillAmount, 1.0f);

  // Called by name, so renaming the method means changing this string too.
  Invoke("CheckNFillChestBox", 2);
  if (AdManager* ads = AdManager::instance.Get()) ads->RunActions(PageType::LCPage, GameManager::PlayingLevel(), 0);
}

Routine LevelCompleteHandler::ActivateStarEffects(float waitTime) {
  // Read before the first wait, so a later change of the count doesn't alter a reveal already
  // under way.
  const int n = CollectedStars();
  co_await Seconds(waitTime);
  if (n >= 1) {
    if (!starsEffects.empty()) SetActive(starsEffects[0], true);
    Play(13);
  }
  // The waits run whatever the star count, so the coin shower starts at 0.5 + 0.3 + 0.6 = 1.4 s
  // even when no star was earned.
  co_await Seconds(0.3f);
  if (n >= 2) {
    if (starsEffects.size() > 1) SetActive(starsEffects[1], true);
    Play(14);
  }
  co_await Seconds(0.6f);
  // More than three stars picked up on a course still earn the third burst.
  if (n >= 3) {
    if (starsEffects.size() > 2) SetActive(starsEffects[2], true);
    Play(15);
  }
  CollectCoinAnimation();
}

Routine LevelCompleteHandler::ChimeAfter(Ref<GameObject> coin, float seconds) {
  co_await Seconds(seconds);
  // Looked up after the wait, because the coin may have been destroyed in the meantime.
  if (GameObject* c = coin.Get())
    if (AudioSource* chime = c->GetComponent<AudioSource>()) chime->Play();
}

void LevelCompleteHandler::CollectCoinAnimation() {
  GameObject* ref = coinRef.Get();
  GameObject* from = creationPoint.Get();
  GameObject* to = destinatioPoint.Get();
  if (ref && from && to) {
    Engine& engine = Engine::Get();
    for (int k = 0; k < 20; ++k) {
      GameObject* coin = engine.Instantiate(*ref, ref->parent());
      coin->SetActive(true);
      // Each coin starts at a random point within coinSpread of the creation point, so the twenty
      // don't lie on top of each other.
      coin->transform().SetPosition(from->transform().position() + Vec3(Random::InsideUnitSphere()) * coinSpread);
      Tween::ScaleFromZero(*coin, TweenArgs{.time = Random::Range(0.25f, 0.6f)});
      Tween::MoveTo(*coin, to->transform().position(),
                    TweenArgs{.time = 1, .delay = 0.5f + Random::Range(0.4f, 0.8f), .ease = Ease::easeInBack});
      // They fade only once they reach the balance (the last lands 2.3 s after the shower
      // starts), so the player sees them arrive.
      Tween::FadeTo(*coin, 0, TweenArgs{.time = 0.8f, .delay = 2.0f, .ease = Ease::linear});
      // Coins live 3 s, so only the first ten reach their chime.
      StartCoroutine(ChimeAfter(Ref<GameObject>(coin), 2 + 0.1f * float(k)));
      engine.Destroy(coin, 3);
    }
  } else {
    Log::Error("level complete page: the coin shower needs coinRef, creationPoint and destinatioPoint");
  }
  // Started outside the branch, so the course coins are paid even when the shower can't be shown.
  StartCoroutine(AddCoins());
}

Routine LevelCompleteHandler::AddCoins() {
  co_await Seconds(2);
  GameManager* gm = GameManager::Instance.Get();
  const int coins = gm ? gm->CollectedCoinsCount : 0;
  // Seven coins picked up pay 7 * 25 = 175. The course counter isn't cleared here, so each run of
  // this routine pays the full amount again.
  StaticVariables::StoreCoins += coins * CoinValue;
  ShowBalance();
}

void LevelCompleteHandler::CheckNFillChestBox() {
  if (chestBoxFillAmount > prevFillAmount) {
    Ref<LevelCompleteHandler> self(this);
    Tween::ValueTo(
        gameObject(), prevFillAmount, chestBoxFillAmount,
        [self](float v) {
          if (self) self->FillStarBar(v);
        },
        TweenArgs{.time = 0.5f, .ease = Ease::linear});
  } else {
    // No new stars: the bar shows the count as it stands (full only when the chest is).
    FillStarBar(chestBoxFillAmount);
  }
  Invoke("CheckBonusPagesToDisplay", 1.5f);
  // Brought up to date only now that the tween has its start value; the next page then animates
  // just the stars gained after this one.
  StaticVariables::_iStarsPrevCollected = StaticVariables::_iStarsCollected;
}

void LevelCompleteHandler::FillStarBar(float currentVal) {
  if (Image* bar = ChestBoxFillImg.Get()) bar->fillAmount = currentVal;
}

void LevelCompleteHandler::CheckBonusPagesToDisplay() {
  // The entrance animator is switched off before the pulse starts, since it could otherwise keep
  // writing over what the page's tweens set.
  if (GameObject* page = LCObj.Get())
    if (Animator* entrance = page->GetComponent<Animator>()) entrance->SetEnabled(false);
  LiveNext();

  const int level = GameManager::PlayingLevel();
  // The level is remembered once its page is offered, so finishing level 20 twice in a row offers
  // it the first time only, and the second finish goes on to the chest check. Once inside this
  // branch every path returns, so the magic box isn't considered on the same pass.
  if (level % 10 == 0 && level != StaticVariables::_iLastPlayedLevel) {
    if (IsAllCharactersUnlocked()) return;
    if (!GameHooks::OpenNewCharacterPage.Bound()) {
      Log::Error("level complete page: the scene has no new-character page");
      return;
    }
    StaticVariables::_iLastPlayedLevel = level;
    SetScale(LCUpgradeSetup, 0);
    HoldNext(true);
    GameHooks::OpenNewCharacterPage();
    return;
  }
  if (StaticVariables::_iStarsCollected >= ChestTarget()) {
    SetActive(StarInAnimObj, true);
    HoldNext(true);  // the magic box is on its way: Next waits for it
    Invoke("ActivateMagicBoxPage", 0.5f);
  }
}

void LevelCompleteHandler::LiveNext() {
  Button* next = NextBtn.Get();
  if (!next) return;
  next->interactable = true;
  GameObject& o = next->gameObject();
  // The old pulse or pop-in is ended and the scale reset, so the new pulse swings between 1 and
  // 1.05 and not from a scale caught midway.
  Tween::Stop(o);
  o.transform().localScale = Vec3(1);
  Tween::ScaleTo(o, TweenAxes{.x = 1.05f, .y = 1.05f},
                 TweenArgs{.time = 0.5f, .ease = Ease::linear, .loop = LoopType::pingPong});
}

// Holding records only the controls it hides itself, and releasing shows just those. A second hold
// before the release adds no duplicates, because the controls are inactive by then and are
// skipped.
void LevelCompleteHandler::HoldNext(bool held) {
  if (held) {
    for (const Ref<GameObject>& c : heldControls) {
      GameObject* o = c.Get();
      if (!o || !o->activeSelf()) continue;  // hidden for its own reasons: it stays hidden
      o->SetActive(false);
      held_.push_back(c);
    }
  } else {
    for (const Ref<GameObject>& c : held_) {
      GameObject* o = c.Get();
      if (!o) continue;
      o->SetActive(true);
      // Shown again, its pop-in would start over (with the page's delay): it comes back at rest.
      Tween::Stop(*o);
      const ScaleTweenAnim* pop = o->GetComponent<ScaleTweenAnim>();
      o->transform().localScale = pop ? pop->DefaultScaleValue : Vec3(1);
    }
    held_.clear();
  }
  Button* next = NextBtn.Get();
  if (!next) return;
  if (held) {
    next->gameObject().SetActive(false);
    return;
  }
  // Next was never taken off, so its running pulse is left undisturbed.
  if (next->gameObject().activeSelf()) return;
  next->gameObject().SetActive(true);
  // Once the reveal is over Next comes back live and pulsing.
  if (next->interactable) LiveNext();
}

bool LevelCompleteHandler::IsAllCharactersUnlocked() const {
  for (int i = 0; i < StaticVariables::CharacterCount; ++i)
    if (!StaticVariables::IsPlayerUnlocked(i)) return false;
  return true;
}

void LevelCompleteHandler::ActivateMagicBoxPage() {
  if (!GameHooks::OpenMagicBox.Bound()) {
    Log::Error("level complete page: the scene has no magic box");
    return;
  }
  SetScale(LCUpgradeSetup, 0);
  GameHooks::OpenMagicBox();
}

void LevelCompleteHandler::ResetStarCount() {
  // Computed afresh because the magic box may have changed the collected count while it was open.
  chestBoxFillAmount = std::min(float(StaticVariables::_iStarsCollected) / StaticVariables::MagicBoxTargetCount, 1.0f);
  ShowStarCount();
  FillStarBar(chestBoxFillAmount);
  ShowBalance();
}

void LevelCompleteHandler::NextBtnClick() {
  SoundManager::PlayButtonSound();
  if (leaving_) return;
  // Set on the first press, so further presses while the ad manager's popup is pending can't
  // advance the level twice.
  leaving_ = true;
  // The level is advanced before the load, because the new scene reads the selected level from the
  // store when it builds its course.
  auto advance = [] {
    StaticVariables::AdvanceLevel();
    SceneManager::LoadScene("InGameFinal");
  };
  const int played = GameManager::PlayingLevel();
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->CheckUpgradeUnlockPopup(played, [advance, played] {
      advance();
      // The level just played, also on the last level (where the store stays on it).
      if (AdManager* a = AdManager::instance.Get()) a->RunActions(PageType::LC, played, 0);
    });
    return;
  }
  advance();
}

void LevelCompleteHandler::RetryBtnClick() {
  SoundManager::PlayButtonSound();
  if (leaving_) return;
  leaving_ = true;
  // The store isn't advanced, so reloading the scene plays the same level again; an empty scene
  // name falls back to the game scene.
  const std::string& active = SceneManager::ActiveSceneName();
  SceneManager::LoadScene(active.empty() ? std::string("InGameFinal") : active);
  if (AdManager* ads = AdManager::instance.Get()) ads->RunActions(PageType::LC, GameManager::PlayingLevel(), 0);
}

void LevelCompleteHandler::WatchNGetButtonClick() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) {
    StaticVariables::StoreCoins += VideoCoins;
    ShowBalance();
    return;
  }
  Ref<LevelCompleteHandler> self(this);
  ads->ShowRewardVideoWithCallback([self](bool rewarded) {
    if (!rewarded) return;
    // The reward is booked even if the page has gone by the time the video ends; only the balance
    // text needs the page.
    StaticVariables::StoreCoins += VideoCoins;
    if (LevelCompleteHandler* page = self.Get()) page->ShowBalance();
  });
}

void LevelCompleteHandler::LikeBtnClick() { SoundManager::PlayButtonSound(); }

}  // namespace fr

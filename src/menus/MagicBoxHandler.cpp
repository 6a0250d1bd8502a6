/*
 * Runs a chain of timed steps around one shared counter, RecievedGiftCount. Open resets the state;
 * BoxClick hides the tap button and starts ActivateBonusObj, which takes the stars, draws a bonus,
 * launches the flying pictures and gives the button back about 3.2 s after the tap. The third tap
 * leads to the offer page instead, where a claim goes through Refill to a new set and a refusal
 * goes to Close. The balances live in StaticVariables, so the labels are rewritten after each
 * change made here.
 */
#include "menus/MagicBoxHandler.h"

#include <string>

#include "ads/AdManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
int ChestTarget() { return int(StaticVariables::MagicBoxTargetCount); }
}  // namespace

void MagicBoxHandler::Awake() {
  // Only the first box claims the instance and binds the opening hook; a later one just hides its
  // own objects.
  if (!Instance) {
    Instance = this;
    GameHooks::OpenMagicBox.Bind(this, [this] { Open(); });
  }
  SetActive(MagicBoxObj, false);
  SetActive(StarMinusCountObj, false);
}

void MagicBoxHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
  GameHooks::OpenMagicBox.Unbind(this);
}

std::string MagicBoxHandler::StarText() {
  return std::to_string(int(StaticVariables::_iStarsCollected)) + "/" + std::to_string(ChestTarget());
}

void MagicBoxHandler::ShowStars() {
  if (Text* t = StarsCount.Get()) t->text = StarText();
}

void MagicBoxHandler::ShowCoins() {
  if (Text* t = CoinsCountTxt.Get()) t->text = std::to_string(int(StaticVariables::StoreCoins));
}

void MagicBoxHandler::Open() {
  // Set to 3 because OpenGetMoreKeysPage lowers it before testing it: the offers see 2, 1 and 0
  // and are live, and the fourth sees -1 and is dead.
  GetMoreKeysPossibleCount = 3;
  RecievedGiftCount = 0;
  SetActive(TreasureParticleEffect, false);
  SetActive(MagicBoxObj, true);
  SetActive(StarOutAnimObj, true);
  SetActive(ClaimBtn, false);
  SetActive(G_GetMoreStars, false);
  SetActive(NoThanksBtn, false);
  if (Animator* box = MagicBoxAnimator.Get()) box->SetTrigger("boxmoveup");
  ShowStars();
  ShowCoins();
  EnableHelpHandAndTriggerBtn();
}

void MagicBoxHandler::EnableHelpHandAndTriggerBtn() {
  SetActive(HelpHandImg, true);
  if (Button* b = MagicBoxClickTriggerButton.Get()) b->gameObject().SetActive(true);
  SetActive(G_TapToGetBonus, true);
}

void MagicBoxHandler::DisableHelpHandAndTriggerBtn() {
  SetActive(HelpHandImg, false);
  if (Button* b = MagicBoxClickTriggerButton.Get()) b->gameObject().SetActive(false);
  SetActive(G_TapToGetBonus, false);
}

void MagicBoxHandler::BoxClick() {
  // Hidden before anything else, so a second tap cannot start another bonus while this one is
  // still being paid and shown.
  DisableHelpHandAndTriggerBtn();
  Animator* box = MagicBoxAnimator.Get();
  // The count still holds the taps paid before this one, since ActivateBonusObj raises it half a
  // second later: 0 opens the lid, 1 and 2 shake the open chest, and 3 pays nothing.
  if (RecievedGiftCount == 0) {
    SetActive(TreasureParticleEffect, true);
    if (box) box->SetTrigger("boxcapopen");
  } else if (RecievedGiftCount < TapsPerSet) {
    if (box) box->SetTrigger("boxtapeffect");
  } else {
    return;
  }
  // Switching an object on when it is already on changes nothing, so it goes off first to make the
  // effect start again.
  SetActive(StarMinusCountObj, false);
  SetActive(StarMinusCountObj, true);
  StartCoroutine(ActivateBonusObj(0.5f));
}

Routine MagicBoxHandler::ActivateBonusObj(float delayTime) {
  co_await Seconds(delayTime);
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(18);
  ++RecievedGiftCount;
  // Integer division: a target of 18 takes 6 stars per tap, and a target that is not a multiple of
  // 3 loses the remainder, so 20 also takes 6.
  StaticVariables::_iStarsCollected -= ChestTarget() / TapsPerSet;
  ShowStars();
  // Copied after the cost but before any star bonus, which AddStars adds later to _iStarsCollected
  // alone.
  StaticVariables::_iStarsPrevCollected = StaticVariables::_iStarsCollected;

  const int r = Random::Range(0, 9);
  for (const auto& b : BonusTypes) SetActive(b, false);
  const bool coins = r <= 6;
  const size_t kind = coins ? 0 : 1;
  // A list too short for the drawn kind leaves BonusObj empty; the amount is still paid below,
  // just without a picture.
  BonusObj = kind < BonusTypes.size() ? BonusTypes[kind] : Ref<GameObject>();
  // Counts steps for coins and single stars for stars: a draw of 3 shows and pays "+150" coins or
  // "+3" stars.
  BonusCount = coins ? Random::Range(1, 5) : Random::Range(1, 3);
  if (GameObject* bonus = BonusObj.Get()) {
    bonus->SetActive(true);
    if (!bonus->children().empty())
      if (Text* amount = bonus->children()[0]->GetComponent<Text>())
        amount->text = "+" + std::to_string(coins ? CoinsPerStep * BonusCount : BonusCount);
    // The last showing left this object raised to y 260, perhaps with a tween attached, so its
    // scale and position are put back before the new entrance starts from them.
    Tween::Stop(*bonus);
    bonus->transform().localScale = Vec3(1);
    bonus->transform().localPosition = Vec3(0, -160, 0);
  } else {
    Log::Error("magic box: no bonus object for the draw");
  }
  if (coins)
    CollectCoinAnimation();
  else
    CollectStarAnimation();
  if (GameObject* bonus = BonusObj.Get()) {
    Tween::ScaleFrom(*bonus, TweenAxes{.x = 0.2f, .y = 0.2f},
                     TweenArgs{.time = 0.7f, .ease = Ease::spring, .isLocal = true});
    Tween::MoveTo(*bonus, TweenAxes{.y = 260.0f}, TweenArgs{.time = 0.7f, .ease = Ease::spring, .isLocal = true});
  }

  // Longer than the 2 s that AddCoins and AddStars wait, so the bonus is in the balance before the
  // next tap or the offer page is allowed.
  co_await Seconds(2.7f);
  for (const auto& b : BonusTypes) SetActive(b, false);
  if (RecievedGiftCount == TapsPerSet)
    OpenGetMoreKeysPage();
  else
    EnableHelpHandAndTriggerBtn();
}

Routine MagicBoxHandler::ChimeAfter(Ref<GameObject> picture, float seconds) {
  co_await Seconds(seconds);
  // The picture is destroyed on its own timer, so it is looked up again after the wait.
  if (GameObject* p = picture.Get())
    if (AudioSource* chime = p->GetComponent<AudioSource>()) chime->Play();
}

void MagicBoxHandler::FlyPictures(GameObject& ref, GameObject& parent, int count, GameObject& to, bool star) {
  Engine& engine = Engine::Get();
  // Without a creation point the pictures start from where the template itself stands.
  const Vec3 from = creationPoint ? creationPoint->transform().position() : ref.transform().position();
  // Stars leave together, each coin on its own delay.
  const float starDelay = Random::Range(0.9f, 1.3f);
  for (int k = 0; k < count; ++k) {
    GameObject* p = engine.Instantiate(ref, &parent);
    p->SetActive(true);
    // Scatters the pictures up to half a unit around the start so they do not lie exactly on top
    // of each other.
    p->transform().SetPosition(from + Vec3(Random::InsideUnitSphere()) * 0.5f);
    if (star) {
      Tween::MoveTo(*p, to.transform().position(), TweenArgs{.time = 1, .delay = starDelay, .ease = Ease::easeInBack});
      Tween::ScaleTo(*p, Vec3(30), TweenArgs{.time = 1, .delay = starDelay, .ease = Ease::easeInBack});
    } else {
      Tween::ScaleFromZero(*p, TweenArgs{.time = Random::Range(0.25f, 0.6f)});
      Tween::MoveTo(*p, to.transform().position(),
                    TweenArgs{.time = 1, .delay = 0.5f + Random::Range(0.4f, 0.8f), .ease = Ease::easeInBack});
    }
    // Gone from sight at 2 s, the moment the balance label changes.
    Tween::FadeTo(*p, 0, TweenArgs{.time = 1, .delay = 1});
    // The chimes follow each other 0.1 s apart. For ten coins the last one comes at 2.9 s, just
    // before the picture is destroyed at 3 s, so a larger count would need a longer life here.
    StartCoroutine(ChimeAfter(Ref<GameObject>(p), 2 + 0.1f * float(k)));
    engine.Destroy(p, 3);
  }
}

void MagicBoxHandler::CollectCoinAnimation() {
  GameObject* ref = coinRef.Get();
  GameObject* parent = BonusTypes.empty() ? nullptr : BonusTypes[0].Get();
  GameObject* to = destinatioPoint.Get();
  // Ten coins fly whatever the amount; the sum paid comes from BonusCount alone, and is paid even
  // when a picture object is missing.
  if (ref && parent && to) FlyPictures(*ref, *parent, 10, *to, false);
  StartCoroutine(AddCoins(CoinsPerStep * BonusCount));
}

void MagicBoxHandler::CollectStarAnimation() {
  GameObject* ref = starRef.Get();
  GameObject* parent = BonusTypes.size() > 1 ? BonusTypes[1].Get() : nullptr;
  GameObject* to = StarDestinationPoint.Get();
  if (BonusCount > 0 && ref && parent && to) FlyPictures(*ref, *parent, BonusCount, *to, true);
  StartCoroutine(AddStars(BonusCount));
}

Routine MagicBoxHandler::AddCoins(int coins) {
  co_await Seconds(2);
  StaticVariables::StoreCoins += coins;
  ShowCoins();
}

Routine MagicBoxHandler::AddStars(int count) {
  co_await Seconds(2);
  StaticVariables::_iStarsCollected += count;
  ShowStars();
}

void MagicBoxHandler::OpenGetMoreKeysPage() {
  if (Animator* box = MagicBoxAnimator.Get()) box->SetTrigger("boxcapclose");
  SetActive(TreasureParticleEffect, false);
  SetActive(ClaimBtn, true);
  // Fetched once and switched back on here, because an earlier dead offer may have left it
  // disabled.
  Button* claim = ClaimBtn ? ClaimBtn->GetComponent<Button>() : nullptr;
  if (claim) claim->interactable = true;
  SetActive(NoThanksBtn, true);
  SetActive(G_GetMoreStars, true);
  --GetMoreKeysPossibleCount;
  if (GetMoreKeysPossibleCount < 0) {
    if (claim) claim->interactable = false;
    SetActive(G_GetMoreStars, false);
  }
}

void MagicBoxHandler::Refill() {
  // Adds a whole target, which covers the three taps to come: 18 stars at 6 a tap.
  StaticVariables::_iStarsCollected += ChestTarget();
  ShowStars();
  StaticVariables::_iStarsPrevCollected = StaticVariables::_iStarsCollected;
  // Back to 0 so that the next tap opens the lid again, which OpenGetMoreKeysPage has closed.
  RecievedGiftCount = 0;
  SetActive(ClaimBtn, false);
  SetActive(G_GetMoreStars, false);
  SetActive(NoThanksBtn, false);
  EnableHelpHandAndTriggerBtn();
}

void MagicBoxHandler::ClaimBtnClick() {
  SoundManager::PlayButtonSound();
  // A dead offer grants nothing, however it is reached.
  if (GetMoreKeysPossibleCount < 0) return;
  AdManager* ads = AdManager::instance.Get();
  if (!ads) {
    Refill();
    return;
  }
  // The video can outlast this page, so the callback holds a Ref and does nothing if the box is
  // gone by then.
  Ref<MagicBoxHandler> self(this);
  ads->ShowRewardVideoWithCallback([self](bool) {
    if (MagicBoxHandler* box = self.Get()) box->Refill();
  });
}

void MagicBoxHandler::NoThanksBtnClick() {
  SoundManager::PlayButtonSound();
  Close();
}

void MagicBoxHandler::Close() {
  SetActive(MagicBoxObj, false);
  GameHooks::MagicBoxClosed.TryCall();
}

}  // namespace fr

#include "runners/TutorialLevels.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "runners/HintController.h"
#include "runners/PlayerHelpController.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr float kSlowTimeScale = 0.3f;
constexpr float kTimeScaleEase = 0.005f;  ///< share of the way to the target per frame

// The help panel goes 0.2 s after the message's time for the timed ones.
constexpr std::array<TutorialLevels::Message, 14> kMessages{{
    {"Swipe Up To Jump", true, 1.5f, 0.8f, 1.5f + 0.2f},
    {"Auto Roll", true, 1.5f, 0, 1.7f},
    {"Auto Jump Over", true, 1.0f, 0, 1.2f},
    {"Auto Vault", false, 0, 0, 0},
    {"Auto Wall Run", false, 0, 0, 0},
    {"Auto Climb", false, 0, 0, 0},
    {"Wall Jump", false, 0, 0, 0},
    {"Collect Same Type Players", true, 1.0f, 0.6f, 1.0f + 0.2f},
    {"Avoid Other Color Players", true, 1.0f, 0, 1.4f},
    {"Auto Wall Climb", true, 1.0f, 0, 2.0f},
    {"Escape From Giant Enemies", false, 0, 0, 0},
    {"Escape From Obstacles", false, 0, 0, 0},
    {"Swipe Up To Jump", true, 1.5f, 0, 1.7f},
    {"Be Careful With Obstacles", true, 1.5f, 0, 1.7f},
}};
}  // namespace

const TutorialLevels::Message* TutorialLevels::MessageFor(int tutorialNo) {
  if (tutorialNo < 0 || tutorialNo >= int(kMessages.size())) return nullptr;
  return &kMessages[size_t(tutorialNo)];
}

void TutorialLevels::Start() {
  if (HintController* hint = HintController::Instance.Get()) {
    textAnimator = hint->textAnimator;
    text = hint->text;
  }
}

void TutorialLevels::Update() {
  if (slowdown) Time::timeScale = Lerp(Time::timeScale, kSlowTimeScale, kTimeScaleEase);
  if (speedup) Time::timeScale = Lerp(Time::timeScale, 1.0f, kTimeScaleEase);
}

void TutorialLevels::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  PlayerScript* runner = other.GetComponent<PlayerScript>();
  if (!runner || !runner->IsMainPlayer) return;  // the lesson is for the lead only
  if (const Message* m = MessageFor(tutorialNo)) Show(*m);
}

void TutorialLevels::Show(const Message& m) {
  // One message at a time: this one takes the screen from the one before, whose own hide
  // (still pending on its volume) then leaves this one alone.
  if (TutorialLevels* before = shownBy_.Get(); before && before != this) before->CancelInvoke("HideHint");
  shownBy_ = this;
  PlayerHelpController* help = PlayerHelpController::Instance.Get();
  Text* hint = text.Get();
  if (!m.help) {
    if (hint) {
      hint->text = std::string(m.text);
      hint->gameObject().SetActive(true);
    }
    if (help) help->HideHelpText();
    CancelInvoke("RemoveSlowMotion");
    Invoke("HideHint", kHintSeconds);
    return;
  }
  HelpTxt = std::string(m.text);
  if (hint) {
    // The hint line holds the message too, but the help panel is what shows it: the same
    // words twice on screen read as two messages.
    hint->text = HelpTxt;
    if (help) hint->gameObject().SetActive(false);
  }
  if (help) {
    help->SetHelpText(HelpTxt);
    help->ActivateHelpText();
  }
  CancelInvoke("HideHint");
  GameActiveTime = m.activeTime;
  if (m.logAfter > 0) Invoke("SetGamePause", m.logAfter);
  if (m.hideAfter > 0) Invoke("RemoveSlowMotion", m.hideAfter);
}

bool TutorialLevels::Showing() const { return shownBy_.Get() == this; }

void TutorialLevels::RemoveSlowMotion() {
  if (shownBy_.Get() && !Showing()) return;  // a later message has the screen
  if (PlayerHelpController* help = PlayerHelpController::Instance.Get()) help->HideHelpText();
  HideHint();
}

void TutorialLevels::HideHint() {
  if (shownBy_.Get() && !Showing()) return;
  if (Text* hint = text.Get()) {
    hint->text.clear();
    hint->gameObject().SetActive(true);  // empty, so nothing shows; ready for the next message
  }
  shownBy_.Reset();
}

void TutorialLevels::SetGamePause() { Log::Info("SetGamePause 11111"); }

void TutorialLevels::SetGameContinue() {
  Log::Info("SetGameContinue 11111");
  GameHooks::ResumeLevel.TryCall();
}

void TutorialLevels::ResetTimeScale() { Time::timeScale = 1; }

}  // namespace fr

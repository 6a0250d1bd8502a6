#include "play/SessionRunner.h"

#include <algorithm>
#include <cstdio>

#include "ads/GameAdController.h"
#include "ads/MenuAdPageHandler.h"
#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "level/UIManager.h"
#include "menus/CoinsClaimPopHandler.h"
#include "menus/ExitPopHandler.h"
#include "menus/MagicBoxHandler.h"
#include "menus/MenuPageHandler.h"
#include "menus/NewSkinUnlockPageHandler.h"
#include "menus/NotificationRewardHandlerNew.h"
#include "menus/RatePopHandler.h"
#include "menus/SharePopHandler.h"
#include "menus/UpgradeBtnsController.h"
#include "menus/WelcomePageHandler.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CanvasViewport.h"
#include "platform/services/Application.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "play/Autopilot.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLookFrames = 5;  // frames between two looks at the screen when nothing is pressed
constexpr float kRetapSeconds = 4;
constexpr float kLookAtPageSeconds = 1;  // the complete page is looked at this long before Next
constexpr float kLookAtMenuSeconds =
    1.5f;  // and the menu's start page before Play  // a press that got no answer is tried again after this long

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

/// The first button under `root` (itself included) bound to `operation` (and `argument`, when
/// given) whose object is switched on.
GameObject* ButtonFor(GameObject* root, const std::string& operation, const std::string& argument = "") {
  if (!Shown(root)) return nullptr;
  for (Button* b : root->GetComponentsInChildren<Button>())
    if (b->onClick == operation && (argument.empty() || b->argument == argument)) return &b->gameObject();
  return nullptr;
}

}  // namespace

SessionRunner::SessionRunner(Engine& engine, Options options)
    : engine_(engine),
      options_(std::move(options)),
      finger_(engine, [this](int frames) { Frames(frames); }),
      wasInteractive_(TestAdSystem::interactive()) {
  options_.untilLevel = std::clamp(options_.untilLevel, 1, StaticVariables::TotalLevels);
}

SessionRunner::~SessionRunner() { TestAdSystem::SetInteractive(wasInteractive_); }

std::string SessionRunner::Begin() {
  // The test ads wait for their close control to be tapped, as on a phone.
  TestAdSystem::SetInteractive(true);
  InputSystem* input = engine_.GetSystem<InputSystem>();
  if (!input) input = &InputSystem::Install(engine_);
  input->AddSource(std::make_unique<Autopilot>(options_.autopilot == 2));
  SceneManager::TakeLoadError();  // a failure of an earlier run is not this session's
  try {
    SceneManager::LoadSceneNow("0");
  } catch (const ContentError& e) {
    result_.error = e.what();
    over_ = true;
    return result_.error;
  }
  Frames(1);
  return "";
}

SessionRunner::Result SessionRunner::Run() {
  // A quit (the exit prompt's Yes, a quit signal) ends the session where it is.
  if (Begin().empty())
    while (!Application::quitRequested() && Step()) {
    }
  return result_;
}

void SessionRunner::Say(const std::string& line, bool page) {
  if (page) result_.pages.push_back(line);
  if (options_.print) {
    options_.print(line);
  } else {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
}

void SessionRunner::Finish(const std::string& line, bool goal) {
  result_.reachedGoal = goal;
  result_.stopped = line;
  over_ = true;
  Say(line, false);
}

void SessionRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    engine_.Frame(kFrame);
    if (!TestAdSystem::Showing()) ++quietFrames_;
  }
  result_.frames += n;
}

bool SessionRunner::AdShowing(Choice& choice) {
  TestAdSlot* ad = TestAdSystem::Showing();
  if (!ad) return false;
  const std::string kind = ad->kind() == AdKind::Rewarded ? "rewarded" : "interstitial";
  choice.page = kind + " ad";
  if (ad->closeControlShown()) {
    // The close control sits in the top-right corner of the ad: canvas point (980, 1820).
    const Vec2 p = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()).ToScreen(Vec2(980, 1820));
    Say("ad=" + kind + " network=" + ad->network() + " action=close", true);
    finger_.TapAt(p);
    choice.action = "tapped";
  }
  return true;
}

std::string SessionRunner::CurrentPage() { return Peek().page; }

SessionRunner::Choice SessionRunner::Peek() {
  Choice c;
  if (TestAdSlot* ad = TestAdSystem::Showing()) {
    c.page = ad->kind() == AdKind::Rewarded ? "rewarded ad" : "interstitial ad";
    return c;
  }
  return Decide();
}

bool SessionRunner::OnScreen(GameObject* page, const std::string& name) {
  if (!Shown(page)) {
    std::erase_if(undrawn_, [&](const Ref<GameObject>& o) { return !o || o.Get() == page; });
    return false;
  }
  if (page->GetComponentInParent<Canvas>()) return true;
  // Open but on no canvas: nothing of it is drawn, so a player never sees it and plays on.
  if (std::none_of(undrawn_.begin(), undrawn_.end(), [&](const Ref<GameObject>& o) { return o.Get() == page; })) {
    undrawn_.emplace_back(page);
    Say("page=" + name + " action=none (open but not drawn on any canvas)", true);
  }
  return false;
}

SessionRunner::Choice SessionRunner::Decide() {
  Choice c;
  if (GameAdController* video = GameAdController::Instance.Get();
      video && OnScreen(&video->gameObject(), "cross-promotion video")) {
    c.page = "cross-promotion video";
    c.control = video->CloseBtn ? &video->CloseBtn->gameObject() : nullptr;
    c.action = "close";
    return c;
  }
  if (MenuAdPageHandler* menuAd = MenuAdPageHandler::instance.Get();
      menuAd && OnScreen(&menuAd->gameObject(), "menu ad")) {
    c.page = "menu ad";
    c.control = menuAd->CloseBtn.Get();
    c.action = "close";
    return c;
  }
  if (CoinsClaimPopHandler* claim = CoinsClaimPopHandler::instance.Get(); claim && claim->IsOpen) {
    c.page = "coins-claim";
    c.control = claim->CloseBtn.Get();
    c.action = "close";
    return c;
  }
  if (RatePopHandler* rate = RatePopHandler::instance.Get(); rate && Shown(rate->PopUp.Get())) {
    c.page = "rate";
    if (Shown(rate->RateBtn.Get())) {
      c.control = rate->RateBtn.Get();
      c.action = "rate stars=5";
    } else {
      c.control = ButtonFor(rate->PopUp.Get(), "StarClick", "5");
      c.action = "stars";
    }
    return c;
  }
  if (SharePopHandler* share = SharePopHandler::instance.Get(); share && Shown(share->PopUp.Get())) {
    c.page = "share";
    c.control = ButtonFor(share->PopUp.Get(), "ShareClick");
    c.action = "share";
    return c;
  }
  if (ExitPopHandler* exit = ExitPopHandler::instance.Get(); exit && exit->isNativeExtiOpened) {
    c.page = "exit";
    c.control = exit->NoBtn.Get();
    c.action = "no";
    return c;
  }
  if (WelcomePageHandler* welcome = WelcomePageHandler::instance.Get(); welcome && welcome->IsShowing()) {
    c.page = "welcome";
    if (finger_.WhereTappable(welcome->ClaimBtn.Get())) {
      c.control = welcome->ClaimBtn.Get();
      c.action = "claim";
    } else {
      c.control = ButtonFor(&welcome->gameObject(), "Acceptbuttonclicked");
      c.action = "accept";
    }
    return c;
  }
  if (NotificationRewardHandlerNew* reward = NotificationRewardHandlerNew::Instance.Get(); reward && reward->IsOpen) {
    c.page = "notification-reward";
    if (finger_.WhereTappable(reward->ContinueBtn.Get())) {
      c.control = reward->ContinueBtn.Get();
      c.action = "continue";
    } else {
      c.control = reward->ClaimBtn.Get();
      c.action = "claim";
    }
    return c;
  }
  if (GameManager::Instance) return DecideGameScene();
  for (MenuPageHandler* menu : engine_.FindObjectsOfType<MenuPageHandler>()) {
    c.page = "menu";
    // A player takes in the start page before Play (a reward page may still come up over it).
    if (waitingOn_.rfind("menu page", 0) != 0 || float(waitedFrames_) * kFrame < kLookAtMenuSeconds) return c;
    c.control = menu->PlayBtn.Get();
    c.action = "play";
    return c;
  }
  c.page = "scene";
  return c;
}

SessionRunner::Choice SessionRunner::DecideGameScene() {
  Choice c;
  if (NewSkinUnlockPageHandler* skin = NewSkinUnlockPageHandler::Instance.Get(); skin && Shown(skin->MainPage.Get())) {
    c.page = "new-character";
    if (finger_.WhereTappable(skin->B_GetFree.Get())) {
      c.control = skin->B_GetFree.Get();
      c.action = "get-free character=" + std::to_string(skin->LockedPlayerIndex);
    } else {
      c.control = skin->B_Claim.Get();
      c.action = "claim character=" + std::to_string(skin->LockedPlayerIndex);
    }
    return c;
  }
  if (MagicBoxHandler* box = MagicBoxHandler::Instance.Get(); box && Shown(box->MagicBoxObj.Get())) {
    c.page = "magic-box";
    GameObject* trigger = box->MagicBoxClickTriggerButton ? &box->MagicBoxClickTriggerButton->gameObject() : nullptr;
    if (finger_.WhereTappable(trigger)) {
      c.control = trigger;
      c.action = "tap";
    } else if (box->GetMoreKeysPossibleCount == 2 && finger_.WhereTappable(box->ClaimBtn.Get())) {
      // The first offer of three more taps for a video in this opening, as a keen player takes it.
      c.control = box->ClaimBtn.Get();
      c.action = "refill";
    } else {
      c.control = box->NoThanksBtn.Get();
      c.action = "no-thanks";
    }
    return c;
  }
  LevelCompleteHandler* complete = LevelCompleteHandler::Instance.Get();
  if (complete && complete->IsOpen) {
    c.page = "complete";
    Button* next = complete->NextBtn.Get();
    if (!next || !next->interactable) return c;  // the page's sequence is still running
    // A player looks at the finished page for a moment (a bonus page may still come up).
    if (nextReadyAt_ < 0) nextReadyAt_ = result_.frames;
    if (float(result_.frames - nextReadyAt_) * kFrame < kLookAtPageSeconds) return c;
    if (options_.buyCharacters && !bought_) {
      // The dearest character on the cards in view that the balance pays for.
      GameObject* best = nullptr;
      int bestIndex = 0;
      for (UpgradeBtnsController* card : engine_.FindObjectsOfType<UpgradeBtnsController>()) {
        const int price = StaticVariables::PlayerCost[size_t(std::clamp(card->Index, 0, 17))];
        if (price <= StaticVariables::StoreCoins && card->Index > bestIndex &&
            finger_.WhereTappable(card->BuyBtn.Get())) {
          best = card->BuyBtn.Get();
          bestIndex = card->Index;
        }
      }
      if (best) {
        c.page = "shop";
        c.control = best;
        c.action = "buy character=" + std::to_string(bestIndex) +
                   " price=" + std::to_string(StaticVariables::PlayerCost[size_t(bestIndex)]);
        return c;
      }
    }
    c.control = &next->gameObject();
    c.action = "next";
    return c;
  }
  LevelFailHandler* fail = LevelFailHandler::Instance.Get();
  if (fail && fail->IsOpen) {
    c.page = "fail";
    if (lastFailedLevel_ == level_) {
      c.control = ButtonFor(fail->LFObj.Get(), "SkipBtnClick");
      c.action = "skip";
    } else {
      c.control = ButtonFor(fail->LFObj.Get(), "RetryBtnClick");
      c.action = "retry";
    }
    return c;
  }
  UIManager* ui = UIManager::Instance.Get();
  if (ui && !continued_) {
    c.page = "target";
    c.control = ui->G_Continue.Get();
    c.action = "continue";
    return c;
  }
  if (ui && !started_) {
    c.page = "start";
    c.control = ui->gameStartButton.Get();
    c.action = "start";
    return c;
  }
  c.page = "level";
  return c;
}

void SessionRunner::CheckLevelEnd() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !started_ || reported_) return;
  const bool complete = LevelCompleteHandler::Instance && LevelCompleteHandler::Instance->IsOpen;
  const bool fail = LevelFailHandler::Instance && LevelFailHandler::Instance->IsOpen;
  const float seconds = Time::time - levelStart_;
  if (!complete && !fail && seconds < options_.levelTimeLimit) return;
  LevelRunResult r;
  r.level = gm->CurrentLevel;
  r.kind = EnumNames<LevelType>::names[size_t(gm->levelTypeRef)];
  r.target = gm->CurrentTarget();
  r.collected = gm->PlayersCollectedCount;
  r.stars = gm->CollectedStarsCount;
  r.coins = gm->CollectedCoinsCount;
  r.seconds = seconds;
  r.outcome = complete ? LevelOutcome::Complete : fail ? LevelOutcome::Fail : LevelOutcome::Timeout;
  reported_ = true;
  result_.levels.push_back(r);
  Say(r.Line(), false);
  if (r.outcome == LevelOutcome::Timeout) Finish("session: level " + std::to_string(r.level) + " timed out", false);
}

bool SessionRunner::Step() {
  if (over_) return false;
  // A scene that did not load leaves the old one running: nothing a player could press helps.
  if (std::string error = SceneManager::TakeLoadError(); !error.empty()) {
    result_.error = error;
    over_ = true;
    return false;
  }
  // A new load of the game scene is a new level: its pages start afresh.
  if (GameManager* gm = GameManager::Instance.Get(); gm && gm != levelScene_) {
    levelScene_ = gm;
    if (!gm->courseError.empty()) {
      // A level whose course did not load has nothing to play: the session stops on it.
      result_.error = gm->courseError;
      over_ = true;
      return false;
    }
    level_ = gm->CurrentLevel;
    continued_ = started_ = reported_ = bought_ = false;
    nextReadyAt_ = -1;
    if (level_ > options_.untilLevel) {
      Finish("session: played to level " + std::to_string(options_.untilLevel) + "; level " +
                 std::to_string(gm->CurrentLevel) + " is next",
             true);
      return false;
    }
  }
  CheckLevelEnd();
  if (over_) return false;

  Choice c;
  if (!AdShowing(c)) {
    c = Decide();
    // A control pressed is left alone while its press is answered (its page leaving, a video
    // coming); a player presses it again only when nothing has happened for a few seconds
    // (a video that was not ready). The magic box takes tap after tap.
    std::erase_if(tapped_, [&](const std::pair<Ref<GameObject>, long>& t) {
      return !Shown(t.first.Get()) || float(quietFrames_ - t.second) * kFrame > kRetapSeconds;
    });
    const bool repeatable = c.page == "magic-box" && c.action == "tap";
    if (!repeatable && std::any_of(tapped_.begin(), tapped_.end(), [&](const std::pair<Ref<GameObject>, long>& t) {
          return t.first.Get() == c.control;
        })) {
      c.control = nullptr;
      c.action.clear();
    }
    // A control is tapped once it has held still for a look: one still moving in (a page's
    // entrance tween) would slide away between the press and the release.
    const std::optional<Vec2> point = finger_.WhereTappable(c.control);
    const bool still =
        point && c.control == lastControl_.Get() && lastPoint_ && glm::length(*point - *lastPoint_) < 0.5f;
    lastControl_ = Ref<GameObject>(point ? c.control : nullptr);
    lastPoint_ = point;
    if (still) {
      tapped_.emplace_back(Ref<GameObject>(c.control), quietFrames_);
      lastControl_.Reset();
      lastPoint_.reset();
      c.action.insert(0, "action=");
      Say("page=" + c.page + " " + c.action, true);
      finger_.TapAt(*point);
      if (c.page == "target") continued_ = true;
      if (c.page == "start") {
        started_ = true;
        levelStart_ = Time::time;
      }
      if (c.page == "shop") bought_ = true;
      if (c.page == "fail") lastFailedLevel_ = level_;
      const bool passed = c.page == "complete" || (c.page == "fail" && c.action == "action=skip");
      if (passed && level_ >= StaticVariables::TotalLevels) {
        // The last level: Next or Skip loads the same level again, so the goal is met here.
        Frames(kLookFrames);
        Finish("session: played to level " + std::to_string(options_.untilLevel), true);
        return false;
      }
      c.action = "tapped";
    }
  }

  const std::string where = c.page + " page in scene '" + SceneManager::ActiveSceneName() + "'";
  // Every page gets the same budget, taps included: presses that change nothing end too.
  if (where != waitingOn_) {
    waitingOn_ = where;
    waitedFrames_ = 0;
    tapsOnPage_ = 0;
  }
  const long before = result_.frames;
  if (c.action == "tapped")
    ++tapsOnPage_;
  else
    Frames(kLookFrames);
  waitedFrames_ += result_.frames - before;
  // Play has its own limit (the level's timeout); every other page gets the page budget.
  const float budget = c.page == "level" ? options_.levelTimeLimit + options_.pageBudget : options_.pageBudget;
  if (float(waitedFrames_) * kFrame > budget) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", float(waitedFrames_) * kFrame);
    Finish("session: stuck on the " + where + " after " + seconds + " s " +
               (tapsOnPage_ > 0 ? "(" + std::to_string(tapsOnPage_) + " presses changed nothing)"
                                : "with nothing to press"),
           false);
  } else if (options_.maxFrames > 0 && result_.frames >= options_.maxFrames) {
    Finish("session: frame budget of " + std::to_string(options_.maxFrames) + " frames spent on the " + where, false);
  }
  return !over_;
}

}  // namespace fr

#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progress/StaticVariables.h"

namespace fr {

class Enemy;
class FloatingJoystick;
class GameObject;
class GiantPlayerScript;
class PlayerScript;

/// One typed entry into a page or controller of another module, so a caller need not include
/// it nor look it up by its type name. The target binds the entry when it wakes and unbinds it
/// when it is destroyed; the entry is tied to the target's handle, so it reads as unbound once
/// the target is gone even if nothing unbound it. Unbind by another object leaves it alone (a
/// copy that steps aside does not cut off the live one).
///   void RatePopHandler::Awake()     { GameHooks::OpenRatePrompt.Bind(this, [this] { Open(); }); }
///   void RatePopHandler::OnDestroy() { GameHooks::OpenRatePrompt.Unbind(this); }
///   GameHooks::OpenRatePrompt();     // nothing bound: logs "------ no RatePopHandler in the scene"
template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  /// `target` names what binds the entry (the component's type), for the log line.
  explicit Hook(const char* target) : target_(target) {}
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

  void Bind(const Object* owner, std::function<R(Args...)> fn) {
    owner_ = owner->Handle();
    fn_ = std::move(fn);
  }
  void Unbind(const Object* owner) {
    if (owner_ != owner->Handle()) return;
    owner_ = {};
    fn_ = nullptr;
  }
  /// True while a live target is bound.
  bool Bound() const { return fn_ && Object::Resolve(owner_); }
  const char* Target() const { return target_; }

  /// Calls the target. With none bound it logs "------ no <target> in the scene", does nothing
  /// else and answers false.
  bool operator()(Args... args) const
    requires std::is_void_v<R>
  {
    if (TryCall(std::forward<Args>(args)...)) return true;
    Log::Info(std::string("------ no ") + target_ + " in the scene");
    return false;
  }
  /// Calls the target when one is bound; false, quietly, when none is (for callers to whom a
  /// missing target is an ordinary case with its own way on).
  bool TryCall(Args... args) const
    requires std::is_void_v<R>
  {
    if (!Bound()) return false;
    fn_(std::forward<Args>(args)...);
    return true;
  }
  /// The target's answer, or `fallback` when none is bound.
  template <class Answer = R>
    requires(!std::is_void_v<Answer>)
  R Ask(std::type_identity_t<Answer> fallback, Args... args) const {
    return Bound() ? fn_(std::forward<Args>(args)...) : fallback;
  }

 private:
  const char* target_;
  ObjectHandle owner_;
  std::function<R(Args...)> fn_;
};

/// What the runners read from the level controller on every step, as plain pointers into the
/// controller's own fields, so a read costs one handle check and a load (no call through an
/// entry per runner per step). GameManager points it at itself when it wakes and clears it when
/// it is destroyed; like an entry it reads as unbound once its owner is gone.
///   if (const LevelView* lv = GameHooks::Level.Live()) if (lv->Started()) ...
struct LevelView {
  const bool* started = nullptr;                          ///< GameManager::gameStarted
  const bool* ended = nullptr;                            ///< GameManager::gameEnded
  const bool* canMoveLeft = nullptr;                      ///< GameManager::CanMoveLeft
  const bool* canMoveRight = nullptr;                     ///< GameManager::CanMoveRight
  const int* maxRowsShown = nullptr;                      ///< GameManager::MaxPlayerRowsAvailableToShow
  const int* level = nullptr;                             ///< GameManager::CurrentLevel
  const std::vector<Ref<PlayerScript>>* crowd = nullptr;  ///< GameManager::player, entry 0 the lead
  Ref<GiantPlayerScript>* giantEnd = nullptr;             ///< GameManager::GiantEndPlayerRef

  void Bind(const Object* owner, const LevelView& fields) {
    *this = fields;
    this->owner = owner->Handle();
  }
  void Unbind(const Object* owner) {
    if (this->owner == owner->Handle()) *this = LevelView{};
  }
  /// This view while its level controller lives; null outside a level.
  const LevelView* Live() const { return Object::Resolve(owner) ? this : nullptr; }

  bool Started() const { return *started; }
  bool Ended() const { return *ended; }
  /// The crowd's lead (GameManager::Lead), null before the first runner joins.
  /// (A template only so that this header needs no PlayerScript definition.)
  template <class Runner = PlayerScript>
  Runner* Lead() const {
    return crowd->empty() ? nullptr : static_cast<Runner*>(Object::Resolve(crowd->front().Handle()));
  }

  /// The level controller the fields belong to; set by Bind (a plain member so that the
  /// controller can name its fields by designated initializers).
  ObjectHandle owner;
};

/// The calls that cross from one game module into a page or controller of another (a lower
/// module calling a higher one, or two modules calling each other). Each entry says who binds
/// it and who calls it. Operations by name stay for what content binds (buttons, clip events,
/// delayed calls); code calls code through these.
struct GameHooks {
  // --- the first scene's pages (menus), called by the ad manager and the loader (ads) ----------
  /// WelcomePageHandler::Open. Called by AdManager::LoadFirstScene until the gift is taken.
  static inline Hook<void()> OpenWelcomePage{"WelcomePageHandler"};
  /// True while the welcome page's object is active in the hierarchy (the loader waits for it).
  static inline Hook<bool()> WelcomePageShowing{"WelcomePageHandler"};
  /// RatePopHandler::Open, at once (AdManager::ShowRatePopUp).
  static inline Hook<void()> OpenRatePrompt{"RatePopHandler"};
  /// RatePopHandler::Open after `delay` seconds, a delayed call on the prompt (after-level prompts).
  static inline Hook<void(float delay)> OpenRatePromptAfter{"RatePopHandler"};
  /// Closes the rate prompt when it sits on `popup` and answers true; false when it does not
  /// (AdManager::CloseAllactivepopups switches other popups off).
  static inline Hook<bool(GameObject& popup)> CloseRatePromptOn{"RatePopHandler"};
  /// SharePopHandler::Open, at once (AdManager::ShowSharePopUp).
  static inline Hook<void()> OpenSharePrompt{"SharePopHandler"};
  /// SharePopHandler::Open after `delay` seconds, a delayed call on the prompt.
  static inline Hook<void(float delay)> OpenSharePromptAfter{"SharePopHandler"};

  // --- the level-complete page (level) and its bonus pages and shop (menus) --------------------
  /// NewSkinUnlockPageHandler::Open(false): the new-character page, opened by the complete page
  /// on a tenth level.
  static inline Hook<void()> OpenNewCharacterPage{"NewSkinUnlockPageHandler"};
  /// MagicBoxHandler::Open: the magic box, opened by the complete page on a full chest.
  static inline Hook<void()> OpenMagicBox{"MagicBoxHandler"};
  /// The new-character page has closed: the complete page shows its shop block again and
  /// gives Next back (LevelCompleteHandler).
  static inline Hook<void()> NewCharacterPageClosed{"LevelCompleteHandler"};
  /// The magic box has closed: the complete page hides its star burst, shows its shop block,
  /// the new star and coin counts, and gives Next back (LevelCompleteHandler).
  static inline Hook<void()> MagicBoxClosed{"LevelCompleteHandler"};
  /// The level controller's character models, one per character index (GameManager's
  /// availableModels), for the shop cards; null outside a level.
  static inline Hook<const std::vector<Ref<GameObject>>*()> CharacterModels{"GameManager"};

  // --- the level controller (level), called by the course pieces and the settings page --------
  // A course piece with no level controller in its scene does nothing (TryCall, Ask), as the
  // pieces placed on their own in tests and tools expect.
  /// The whole crowd is blown up (GameManager::ExplodeAllPlayer).
  static inline Hook<void()> CrowdExplodes{"GameManager"};
  /// One follower is blown up (GameManager::ExplodePlayer(runner, false)).
  static inline Hook<void(PlayerScript*)> RunnerExplodes{"GameManager"};
  /// The giant crushes the whole crowd (ExplodeAllPlayer_Giant) or one follower (ExplodePlayer_Giant).
  static inline Hook<void()> GiantCrushesCrowd{"GameManager"};
  static inline Hook<void(PlayerScript*)> GiantCrushesRunner{"GameManager"};
  /// A runner fell off the ground: the controller's PlayerDestroy(runner, 0, false) routine.
  static inline Hook<void(Ref<PlayerScript>)> RunnerFalls{"GameManager"};
  /// A rival's own blast takes it after `delay` s: the controller's ExplodeEnemyPlayer routine.
  static inline Hook<void(Ref<PlayerScript>, float delay)> RivalBlowsUp{"GameManager"};
  /// An idle runner joins the crowd (the controller's JoinPlayer(runner, 0) routine) ...
  static inline Hook<void(Ref<PlayerScript>)> RunnerJoins{"GameManager"};
  /// ... and the crowd's count goes up (AddPlayerCollectCount).
  static inline Hook<void()> CrowdCounted{"GameManager"};
  /// The lead was lost: the level ends as lost after `delay` s ("MainPlayerDestroy_EndGame").
  static inline Hook<void(float delay)> LeadLost{"GameManager"};
  /// A course star or coin was picked up: the level's count goes up (a star also lights its
  /// icon on the in-level interface).
  static inline Hook<void()> StarCollected{"GameManager"};
  static inline Hook<void()> CoinCollected{"GameManager"};
  /// The tutorial hands the level back to the player (GameManager::ResumeGame).
  static inline Hook<void()> ResumeLevel{"GameManager"};
  /// True while the level is paused (GameManager::gamePaused).
  static inline Hook<bool()> LevelPaused{"GameManager"};
  /// The level's light amount (GameManager::GetLightAmount).
  static inline Hook<float()> LightAmount{"GameManager"};
  /// The crowd's lead (GameManager::Lead).
  static inline Hook<PlayerScript*()> Lead{"GameManager"};
  /// The blast a bomb leaves, and the one a rival's blast leaves (the controller holds both).
  static inline Hook<GameObject*()> BombBlastEffect{"GameManager"};
  static inline Hook<GameObject*()> PlayerBlastEffect{"GameManager"};
  /// The controller's flag that the crowd may move right (true) or left (false); the side
  /// walls' occupants clear and set it.
  static inline Hook<bool*(bool right)> SideFree{"GameManager"};
  /// True when the scene has an in-level interface and its level has started (UIManager).
  static inline Hook<bool()> LevelStarted{"UIManager"};
  /// The in-level interface's joystick the runners steer by (UIManager::joystick); null when
  /// the scene has none.
  static inline Hook<FloatingJoystick*()> Joystick{"UIManager"};

  // --- the level controller (level), called by the runners (runners) --------------------------
  /// The level controller's fields the runners read every step.
  static inline LevelView Level;
  /// The level being played: the level controller's CurrentLevel, or the store's selected
  /// level in a scene with no level controller (GameManager::PlayingLevel, for lower modules).
  static int PlayingLevel() {
    const LevelView* lv = Level.Live();
    return lv ? *lv->level : StaticVariables::_iSelectedLevel;
  }
  /// A crowd runner joins the level's runners (GameManager::AddPlayer: its model, the lead).
  static inline Hook<void(PlayerScript*)> RunnerEnters{"GameManager"};
  /// A runner placed already down gets its model (GameManager::AddPlayerAnimations).
  static inline Hook<void(PlayerScript*, bool giant)> DownRunnerDressed{"GameManager"};
  /// A giant becomes the level's giant (GameManager::GiantEndPlayerRef) and gets its model,
  /// the end fight's when `endGiant` (GameManager::AddGiantPlayerAnimations).
  static inline Hook<void(GiantPlayerScript*, bool giant, bool endGiant)> GiantDressed{"GameManager"};
  /// A rival joins the level's rivals (GameManager::AddEnemyPlayer: its model).
  static inline Hook<void(Enemy*)> RivalEnters{"GameManager"};
};

}  // namespace fr

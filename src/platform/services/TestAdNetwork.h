#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/render/CanvasTypes.h"

namespace fr {

class GameObject;

/// The two kinds of full-screen ad the game shows.
enum class AdKind { Interstitial, Rewarded };

/// How the desktop stand-in of one ad network behaves for one kind of ad. Tests set these per
/// network ("AdMob", "Vantel", "AudienceNetwork") to get fill, failures, delays and early
/// closes; the defaults fill every request after half a second.
struct TestAdBehaviour {
  bool fill = true;  ///< a load succeeds (false: it fails with `failMessage`)
  std::string failMessage = "No fill";
  float latency = 0.5f;  ///< real seconds from a load to its loaded / failed event
  float length = 5;      ///< seconds a shown ad plays; a rewarded one rewards at its end
  float closeDelay = 3;  ///< seconds before the close control shows (both kinds)
  /// When the player closes the ad, in seconds after it opened; below 0 the ad closes itself
  /// (headless runs, the autopilot): an interstitial as soon as its close control shows, a
  /// rewarded video once it has played to its end. In an interactive window (SetInteractive)
  /// the player's tap on the close control (or the back key) closes it instead; a rewarded
  /// video closed before its end is not rewarded.
  float closeAfter = -1;
};

/// One ad of a network: loaded once, shown once. The three SDK stand-ins wrap it. Events run on
/// the main thread at frame start; an ad dropped by its owner drops its pending events.
///
/// A shown ad is drawn by the game over everything else, as the SDK's own activity would be:
/// a full-screen canvas (sorting order kSortingOrder) saying "TEST AD", the network and the
/// kind ("Interstitial" or "Rewarded video"); a rewarded one has a progress bar and the time
/// left to its reward; the close control (an X in the top-right corner) shows after the
/// behaviour's closeDelay.
class TestAdSlot {
 public:
  TestAdSlot(std::string network, AdKind kind, std::string unitId);
  ~TestAdSlot();

  const std::string& network() const { return network_; }
  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }

  /// Asks for an ad; `onLoaded` or `onFailed` follows after the behaviour's latency.
  void Load();
  bool IsLoading() const { return state_ == State::Loading; }
  bool IsLoaded() const { return state_ == State::Loaded; }
  bool IsShowing() const { return state_ == State::Showing; }
  /// Shows a loaded ad full screen (onOpened, then onStarted). False when none is loaded or
  /// another ad is on screen.
  bool Show();
  /// The player closes the ad now: a rewarded one that has not played to its end is not
  /// rewarded. onClosed(rewarded) follows.
  void Close();
  /// Seconds the ad has been on screen.
  float shownFor() const { return shownFor_; }
  /// True once the close control shows.
  bool closeControlShown() const;
  /// The full-screen ad's object (a canvas root), while the ad shows.
  GameObject* overlay() const;

  /// The canvas sorting order of a shown ad: above every page of the game.
  static constexpr int kSortingOrder = 30000;
  /// Where the close control is drawn, in canvas pixels (its tap area is a little larger).
  static CanvasRect CloseControlRect();
  /// The network's name as the ad shows it ("AdMob", "Vantel Ads", "Audience Network").
  static std::string DisplayName(const std::string& network);

  std::function<void()> onLoaded, onOpened, onStarted, onImpression, onRewarded;
  std::function<void(const std::string&)> onFailed;
  std::function<void(bool rewarded)> onClosed;

 private:
  friend class TestAdSystem;
  enum class State { Idle, Loading, Loaded, Showing, Done };
  void Tick(float dt);
  bool AutoCloseDue() const;
  bool PlayerClosed() const;
  void BuildOverlay();
  void UpdateOverlay();
  void DropOverlay();

  std::string network_;
  AdKind kind_;
  std::string unitId_;
  State state_ = State::Idle;
  float loadLeft_ = 0;
  bool loadFills_ = true;
  std::string loadMessage_;
  float shownFor_ = 0;
  bool rewarded_ = false;
  TestAdBehaviour shownWith_;
  Ref<GameObject> overlay_;
};

/// The desktop ad networks: per-network behaviour, the ad on screen, and the engine system that
/// advances loads and shown ads on the real (unscaled) clock, so ads still run while the game is
/// paused at time scale 0.
class TestAdSystem : public EngineSystem {
 public:
  void OnFrameStart() override;

  /// The behaviour of `network` for `kind` (created with defaults on first use).
  static TestAdBehaviour& Behaviour(const std::string& network, AdKind kind);
  /// Puts every network back on the defaults.
  static void ResetBehaviours();
  /// Interactive window: ads wait for the player's tap on the close control (or the back key).
  static void SetInteractive(bool on);
  static bool interactive();
  /// The ad on screen, if any.
  static TestAdSlot* Showing();

  /// Registers a slot (null: none) and makes sure the running engine has the system.
  static void Track(TestAdSlot* slot);
  static void Untrack(TestAdSlot* slot);
};

}  // namespace fr

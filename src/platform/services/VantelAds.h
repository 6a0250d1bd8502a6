#pragma once
#include <functional>
#include <string>

namespace fr {

/// The Vantel ad network's SDK as the game uses it: supported?, initialise with the game
/// identifier, ready?, show the default placement ("video", an interstitial) or a named one
/// ("rewardedVideo") with a result callback. The SDK keeps an ad of each placement loaded by
/// itself after initialising and after every show. On desktop the ads are the game's own test
/// ads (TestAdNetwork, network name "Vantel"). Results arrive on the main thread.
class VantelAds {
 public:
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
  using ResultCallback = std::function<void(ShowResult)>;

  static constexpr const char* DefaultPlacement = "video";

  static bool IsSupported();
  static void Initialize(const std::string& gameId, bool testMode = false);
  static bool IsInitialized();
  /// True when the placement ("" for the default one) has an ad ready.
  static bool IsReady(const std::string& placement = "");
  /// Shows the default placement; the callback gets the result when the ad ends (Failed at
  /// the next frame when none is ready).
  static void Show(ResultCallback callback);
  static void Show(const std::string& placement, ResultCallback callback);
  /// Drops the SDK's state (tests, engine restarts).
  static void Reset();
};

}  // namespace fr

#pragma once
#include <functional>
#include <memory>
#include <string>

namespace fr {

class TestAdSlot;

/// The AdMob SDK as the game uses it: initialise, an empty ad request, interstitials and the
/// shared rewarded-video object with their events. On desktop the ads are the game's own test
/// ads (TestAdNetwork, network name "AdMob"). Events run on the main thread.
namespace admob {

/// An ad request; the game sends empty ones.
struct AdRequest {};

class MobileAds {
 public:
  static void Initialize(const std::string& appId);
  static bool initialized();
};

/// One interstitial for a unit identifier: load, ask, show, destroy.
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  /// Releases the ad; no event comes after this.
  void Destroy();

 private:
  std::unique_ptr<TestAdSlot> slot_;
};

/// The SDK's one rewarded-video object.
class RewardBasedVideoAd {
 public:
  static RewardBasedVideoAd& Instance();

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdStarted;
  std::function<void(double amount, const std::string& type)> OnAdRewarded;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  void Show();
  /// Drops the loaded or showing video and every handler (tests, engine restarts).
  void Reset();

 private:
  RewardBasedVideoAd() = default;
  std::unique_ptr<TestAdSlot> slot_;
};

}  // namespace admob
}  // namespace fr

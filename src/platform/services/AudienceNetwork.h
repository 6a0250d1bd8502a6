#pragma once
#include <functional>
#include <memory>
#include <string>

namespace fr {

class GameObject;
class TestAdSlot;

/// The Audience Network SDK as the game uses it: initialise; interstitials and rewarded videos
/// for a placement identifier, registered with the handler's object, with their callbacks;
/// load, show, dispose. On desktop the ads are the game's own test ads (TestAdNetwork,
/// network name "AudienceNetwork"). Callbacks run on the main thread.
namespace audience {

class AudienceNetworkAds {
 public:
  static void Initialize();
  static bool IsInitialized();
};

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string placementId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  /// Ties the ad's callbacks to the object's life (kept for the SDK's shape).
  void Register(GameObject& owner);
  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  std::function<void()> InterstitialAdDidClick;
  std::function<void()> InterstitialAdDidClose;

  void LoadAd();
  bool IsValid() const;
  /// False when nothing is loaded.
  bool Show();
  void Dispose();

 private:
  std::unique_ptr<TestAdSlot> slot_;
};

/// Who is rewarded and with what, for the server-side reward check.
struct RewardData {
  std::string UserId;
  std::string Currency;
};

class RewardedVideoAd {
 public:
  RewardedVideoAd(std::string placementId, RewardData reward);
  ~RewardedVideoAd();
  RewardedVideoAd(const RewardedVideoAd&) = delete;
  RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

  void Register(GameObject& owner);
  std::function<void()> RewardedVideoAdDidLoad;
  std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
  std::function<void()> RewardedVideoAdWillLogImpression;
  std::function<void()> RewardedVideoAdDidClick;
  std::function<void()> RewardedVideoAdDidClose;
  /// The server validated the reward (the video played to its end).
  std::function<void()> RewardedVideoAdDidSucceed;
  /// The server did not validate the reward (closed early).
  std::function<void()> RewardedVideoAdDidFail;

  void LoadAd();
  bool IsValid() const;
  bool Show();
  void Dispose();
  const RewardData& reward() const { return reward_; }

 private:
  std::unique_ptr<TestAdSlot> slot_;
  RewardData reward_;
};

}  // namespace audience
}  // namespace fr

#pragma once
#include <optional>

namespace fr {

/// How the device reaches the internet (the usual three answers of a phone).
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,  ///< mobile data
  ReachableViaLocalAreaNetwork     ///< Wi-Fi or cable
};

/// The reachability test. On desktop the real check asks the operating system whether a
/// network interface other than loopback is up with an address; a host or a test may force the
/// answer (a local configuration server on 127.0.0.1 counts as a network for the game).
class Net {
 public:
  /// The forced answer when one is set, else the real check (refreshed at most once a second).
  static NetworkReachability Reachability();
  /// True unless Reachability() is NotReachable.
  static bool IsReachable();
  /// Forces the answer; std::nullopt goes back to the real check.
  static void SetReachabilityOverride(std::optional<NetworkReachability> forced);
  /// The operating system's answer, ignoring any override.
  static NetworkReachability CheckSystem();
};

}  // namespace fr

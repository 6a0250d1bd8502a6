/*
 * Answers network reachability by scanning the system's interfaces, and keeps the latest scan in
 * file-level variables shared by all callers. A forced answer is consulted first and bypasses both
 * scan and cache. CheckSystem itself touches neither, so calling it directly does not refresh the
 * cache.
 */
#include "platform/net/Net.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>

namespace fr {

namespace {
std::optional<NetworkReachability> forcedAnswer;
NetworkReachability cached = NetworkReachability::NotReachable;
std::chrono::steady_clock::time_point checkedAt{};
bool everChecked = false;
}  // namespace

NetworkReachability Net::CheckSystem() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability answer = NetworkReachability::NotReachable;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // The system may list an interface with no address, so this test must come before the family
    // is read.
    if (!a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
      answer = NetworkReachability::ReachableViaLocalAreaNetwork;
      break;
    }
  }
  freeifaddrs(list);
  return answer;
}

NetworkReachability Net::Reachability() {
  if (forcedAnswer) return *forcedAnswer;
  const auto now = std::chrono::steady_clock::now();
  // The flag forces the first scan, as the clock's epoch could lie within a second of now.
  if (!everChecked || now - checkedAt > std::chrono::seconds(1)) {
    cached = CheckSystem();
    checkedAt = now;
    everChecked = true;
  }
  return cached;
}

bool Net::IsReachable() { return Reachability() != NetworkReachability::NotReachable; }

void Net::SetReachabilityOverride(std::optional<NetworkReachability> forced) { forcedAnswer = forced; }

}  // namespace fr

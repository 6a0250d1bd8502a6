#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace fr {

/// What a subscriber of the rate prompt's success is called with: nothing.
using RateSuccessCheck = std::function<void()>;

/// A multicast list of RateSuccessCheck callbacks: subscribers add themselves and get a token,
/// remove themselves with it, and Invoke calls every callback subscribed when it began (a
/// callback may subscribe or unsubscribe others; one unsubscribed meanwhile is not called).
class RateSuccessEvent {
 public:
  using Token = uint64_t;

  /// Adds `callback`; returns the token that removes it (never 0).
  Token Subscribe(RateSuccessCheck callback);
  /// Removes the callback of `token`; an unknown or 0 token does nothing.
  void Unsubscribe(Token token);
  /// True when nobody is subscribed.
  bool empty() const { return entries_.empty(); }
  int size() const { return int(entries_.size()); }
  /// Calls every subscriber, oldest first.
  void Invoke();
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Token token;
    RateSuccessCheck callback;
  };
  std::vector<Entry> entries_;
  Token next_ = 1;
};

}  // namespace fr

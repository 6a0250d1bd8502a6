#pragma once
#include <string>

namespace fr {

/// One int of the preference store seen as a variable: every read asks the store (the key's
/// default when absent), every write goes to the store at once. So
///   StaticVariables::StoreCoins = StaticVariables::StoreCoins + 25;
/// is a read, an add and a write, and nothing is cached between calls.
class IntPref {
 public:
  constexpr IntPref(const char* key, int defaultValue) : key_(key), default_(defaultValue) {}
  IntPref(const IntPref&) = delete;

  /// The stored value, or the default when the key is absent.
  int Get() const;
  /// Stores `value` under the key.
  void Set(int value) const;

  operator int() const { return Get(); }
  const IntPref& operator=(int value) const {
    Set(value);
    return *this;
  }
  /// Copies the other preference's value, not its key: `_iSelectedLevel = _iUnlockedLevel;`.
  const IntPref& operator=(const IntPref& other) const { return *this = other.Get(); }
  /// Adds and subtracts within int's range: the coin balance and the star count, which all
  /// rewards and prices go through, stop at the range's ends and never wrap.
  const IntPref& operator+=(int delta) const;
  const IntPref& operator-=(int delta) const;

  const char* key() const { return key_; }
  int defaultValue() const { return default_; }

 private:
  const char* key_;
  int default_;
};

}  // namespace fr
